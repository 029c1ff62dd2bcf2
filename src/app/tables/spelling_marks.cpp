/*
 * Turns the words a document does not know into places that Qt text can mark, and makes what is
 * shown for them: the wave, the tip and the menu entries. unknown_word_places converts byte
 * offsets into UTF-16 units, and word_at and the tip read the list it returns. The menu entries
 * act later, once chosen: a suggestion goes to the caller's replace, and a new known word goes
 * through TemplateDocument::edit, so it can be undone.
 */
#include "app/tables/spelling_marks.hpp"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/tables/template_document.hpp"
#include "template/spelling.hpp"

namespace kvilo {

namespace {

// The wave's half period and height, in pixels.
constexpr double WAVE_STEP = 2.0;
constexpr double WAVE_HEIGHT = 2.0;
// Suggestions past these are seldom what the teacher meant, and make a long menu.
constexpr std::size_t MOST_SUGGESTIONS = 8;

// Length in UTF-16 units of the UTF-8 text.
int utf16_length(std::string_view utf8) {
    return static_cast<int>(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).size());
}

}  // namespace

std::vector<WordPlace> unknown_word_places(const TemplateDocument& document, std::string_view text,
                                           TextKind kind) {
    std::vector<WordPlace> places;
    for (const TextWord& word : document.unknown_words(text, kind)) {
        const std::string_view letters = text.substr(word.offset, word.length);
        // A Cyrillic letter is two bytes in UTF-8 but one UTF-16 unit. In "Тя пее" the second word
        // has offset 5 and length 6 in bytes, and gets start 3 and length 3 here.
        places.push_back(
            {utf16_length(text.substr(0, word.offset)), utf16_length(letters),
             QString::fromUtf8(letters.data(), static_cast<qsizetype>(letters.size()))});
    }
    return places;
}

const WordPlace* word_at(const std::vector<WordPlace>& words, int position) {
    const auto at = std::find_if(words.begin(), words.end(), [position](const WordPlace& word) {
        // Both ends count, so a cursor just behind the last letter is still on the word: start 3
        // and length 3 take positions 3 to 6.
        return position >= word.start && position <= word.start + word.length;
    });
    // The pointer leads into the caller's list and holds while that list lives unchanged.
    return at == words.end() ? nullptr : &*at;
}

QString unknown_words_tip(const std::vector<WordPlace>& words) {
    QStringList quoted;
    for (const WordPlace& word : words) {
        quoted << "„" + word.word + "“";
    }
    return (words.size() == 1 ? "Непозната дума: " : "Непознати думи: ") + quoted.join(", ") +
           ". Десен бутон: предложения на речника.";
}

void draw_wave(QPainter& painter, double x1, double x2, double y) {
    QPainterPath wave({x1, y});
    bool up = true;
    // The bound lies a step past x2 and std::min pulls the last point back, so the wave ends at
    // x2: from 0 to 5 the points fall at 2, 4 and 5.
    for (double x = x1 + WAVE_STEP; x < x2 + WAVE_STEP; x += WAVE_STEP, up = !up) {
        wave.lineTo(std::min(x, x2), up ? y - WAVE_HEIGHT : y);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(WAVE_COLOR, 1));
    // drawPath would otherwise fill the bends with the painter's current brush.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wave);
    painter.restore();
}

void add_spelling_actions(QMenu& menu, QAction* before, const QString& word,
                          TemplateDocument& document,
                          const std::function<void(const QString&)>& replace) {
    std::vector<std::string> guesses;
    if (const Dictionary* dictionary = document.dictionary()) {
        guesses = dictionary->suggestions(word.toStdString());
    }
    guesses.resize(std::min(guesses.size(), MOST_SUGGESTIONS));
    QList<QAction*> actions;
    for (const std::string& guess : guesses) {
        auto* action = new QAction(QString::fromStdString(guess), &menu);
        action->setObjectName("spelling_suggestion");
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
        QObject::connect(action, &QAction::triggered, &menu,
                         [replace, guess] { replace(QString::fromStdString(guess)); });
        actions << action;
    }
    if (guesses.empty()) {
        auto* none = new QAction("(речникът няма предложения)", &menu);
        none->setEnabled(false);
        actions << none;
    }
    auto* add = new QAction("Добави към думите на шаблона", &menu);
    add->setObjectName("spelling_add_word");
    add->setToolTip("„" + word + "“ вече не се отбелязва в този шаблон.");
    const Json& tpl = document.json();
    // The word is stored under "meta", so that object has to exist. It is looked up with contains
    // first because [] on a const Json must not be given a missing key.
    add->setEnabled(tpl.is_object() && tpl.contains("meta") && tpl["meta"].is_object());
    QObject::connect(add, &QAction::triggered, &document, [&document, word] {
        // The part is the whole of "meta", which an undo puts back. The inner function may hold
        // word by reference, since edit calls it before returning.
        document.edit("Добавена дума „" + word + "“", place_part({"meta"}),
                      [&word](Json& value) { add_known_word(value, word.toStdString()); });
    });
    auto* separator = new QAction(&menu);
    separator->setSeparator(true);
    actions << separator << add;
    if (before != nullptr) {
        auto* after = new QAction(&menu);
        after->setSeparator(true);
        actions << after;
    }
    menu.insertActions(before, actions);
}

}  // namespace kvilo
