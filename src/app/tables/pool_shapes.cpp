/*
 * Builds the PoolShape for each kind of pool: how its columns read and write a row, what they warn
 * of and what a new row holds. The variants of text_list and pair_list replace the `show` or
 * `warning` of a column by its index, so the order of columns in those two matters. Missing-letter
 * and word-order rows define their own writing, because one edit there remakes several values or
 * the whole row. A warning only marks a cell and does not stop an edit.
 */
#include "app/tables/pool_shapes.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "generator/crossword.hpp"
#include "template/entry_text.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

// Two underscores are enough to count as a blank: "Аз __ вода." passes and "Аз _ вода." is marked.
constexpr std::string_view BLANK_MARK = "__";

// A value of the template and the name it shows by.
struct NamedValue {
    std::string_view value;
    const char* name;
};

constexpr std::array TAG_NAMES = {
    NamedValue{"noun", "съществително"},          NamedValue{"adj_m", "прилагателно, м. р."},
    NamedValue{"adj_f", "прилагателно, ж. р."},   NamedValue{"adj_n", "прилагателно, ср. р."},
    NamedValue{"adj_pl", "прилагателно, мн. ч."},
};

constexpr std::array GENDER_NAMES = {
    NamedValue{"m", "мъжки"},
    NamedValue{"f", "женски"},
    NamedValue{"n", "среден"},
};

// The vowels that make a syllable, in small letters.
const QString VOWELS = "аъоуеиюя";
constexpr char SYLLABLE_MARK = '-';

// The entry of `names` for `value`, or nothing.
template <std::size_t N>
const NamedValue* named(const std::array<NamedValue, N>& names, const std::string& value) {
    // A hit is a pointer into `names`, valid as long as that array is; the arrays used here last
    // for the whole run.
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const NamedValue& known) { return known.value == value; });
    return found != names.end() ? &*found : nullptr;
}

// The name `value` shows by, or the value itself where it has none.
template <std::size_t N>
QString name_of(const std::array<NamedValue, N>& names, const std::string& value) {
    const NamedValue* found = named(names, value);
    return found != nullptr ? QString(found->name) : QString::fromStdString(value);
}

template <std::size_t N>
std::vector<Choice> choices_of(const std::array<NamedValue, N>& names) {
    std::vector<Choice> choices;
    for (const auto& [value, name] : names) {
        choices.push_back(
            {name, QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()))});
    }
    return choices;
}

// `column` is captured by value because the functions outlive this call. It is also kept as the
// column's `value`, which PoolModel reads for VALUE_ROLE and for the spelling kind.
PoolColumn value_column(const QString& title, int column) {
    return {title,
            [column](const Json& row) { return element_text(row, column); },
            [column](Json& row, const std::string& text) { set_element_text(row, column, text); },
            {},
            column};
}

// The empty `write` is what makes the column read-only: PoolModel adds no editable flag to its
// cells and refuses to set them.
PoolColumn shown_column(const QString& title, int column) {
    return {title, [column](const Json& row) { return element_text(row, column); }, {}, {}, column};
}

// Marks a text without a blank: the pupil would have nowhere to write.
std::function<QString(const Json&)> needs_blank(int column) {
    return [column](const Json& row) {
        return element_text(row, column).find(BLANK_MARK) == std::string::npos
                   ? QString("Няма празно място (__________).")
                   : QString();
    };
}

Json blank_pair() {
    return Json::array({"", ""});
}

// Marks a row whose whole text `fails`, with `why`.
std::function<QString(const Json&)> marks_text(const std::function<bool(const QString&)>& fails,
                                               const QString& why) {
    // The text is trimmed first, so a space after the end mark or before the first letter does not
    // count against the sentence.
    return [fails, why](const Json& row) {
        return fails(QString::fromStdString(element_text(row, WHOLE_ROW)).trimmed()) ? why
                                                                                     : QString();
    };
}

// Why a word split by hyphens is no word of syllables: its first syllable without exactly one
// vowel, or nothing.
QString syllable_fault(const Json& row) {
    const QString word = QString::fromStdString(element_text(row, WHOLE_ROW)).trimmed();
    // "у-чи-ли-ще" splits into four parts with one vowel each and passes; "учи-ли-ще" stops at
    // "учи", which has two. An empty row, or a hyphen at either end, leaves an empty part without
    // a vowel and is marked too.
    for (const QString& syllable : word.split(QChar(SYLLABLE_MARK))) {
        const auto vowels = std::count_if(syllable.begin(), syllable.end(),
                                          [](QChar c) { return VOWELS.contains(c.toLower()); });
        if (vowels != 1) {
            return QString(
                       "Сричката „%1“ трябва да има точно една гласна (а, ъ, о, у, е, и, ю, я).")
                .arg(syllable);
        }
    }
    return {};
}

// Characters that are not letters are skipped, so an opening quotation mark or a dash does no
// harm; a text with no letter at all counts as not starting with a capital.
bool starts_with_capital(const QString& text) {
    const auto letter =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    return letter != text.end() && letter->isUpper();
}

}  // namespace

QString tag_name(const std::string& tag) {
    return name_of(TAG_NAMES, tag);
}

std::vector<Choice> tag_choices(const Json& tpl) {
    std::vector<std::string> used = match_tags(tpl);
    // A row added but not yet given its kind has an empty tag: no kind to offer.
    std::erase(used, std::string());
    // Checked after the erase, so a template whose only tag is the empty one still gets the known
    // tags.
    if (used.empty()) {
        return choices_of(TAG_NAMES);
    }
    std::vector<Choice> choices;
    for (const std::string& tag : used) {
        choices.push_back({tag_name(tag), QString::fromStdString(tag)});
    }
    return choices;
}

std::vector<Choice> gender_choices() {
    return choices_of(GENDER_NAMES);
}

PoolShape text_list(Place place, const QString& title) {
    return {std::move(place), {value_column(title, WHOLE_ROW)}, ""};
}

PoolShape pair_list(Place place, const QString& first, const QString& second) {
    return {std::move(place), {value_column(first, 0), value_column(second, 1)}, blank_pair()};
}

PoolShape sentence_list(Place place, const QString& title) {
    PoolShape shape = text_list(std::move(place), title);
    shape.columns[0].warning = needs_blank(WHOLE_ROW);
    return shape;
}

PoolShape verb_sentence_list(Place place) {
    PoolShape shape = pair_list(std::move(place), "Глагол", "Изречение с празно място");
    // The first 1 picks the table's column, the second the value in the row; pair_list makes them
    // the same.
    shape.columns[1].warning = needs_blank(1);
    return shape;
}

PoolShape match_list(Place place) {
    PoolShape shape = pair_list(std::move(place), "Дума", "Вид");
    // Only `show` is replaced: `write` still stores what it is given, so a caller must set the tag
    // "noun" and not the name it shows by.
    shape.columns[1].show = [](const Json& row) {
        return tag_name(element_text(row, 1)).toStdString();
    };
    return shape;
}

PoolShape crossword_list(Place place) {
    PoolShape shape = pair_list(std::move(place), "Дума", "Описание");
    shape.columns[0].warning = [](const Json& row) {
        // Letters are counted as code points, since a Cyrillic letter takes two bytes in UTF-8:
        // "котка" counts as 5, not 10. A word exactly as long as the grid's size is not marked.
        return code_point_count(element_text(row, 0)) > CROSSWORD_GRID_SIZE
                   ? QString("Думата е по-дълга от %1 букви: не се побира в кръстословицата.")
                         .arg(CROSSWORD_GRID_SIZE)
                   : QString();
    };
    return shape;
}

std::optional<std::size_t> ortho_row_position(const Json& row) {
    return ortho_position(element_text(row, ORTHO_PATTERN), element_text(row, ORTHO_WORD));
}

void set_ortho_position(Json& row, std::size_t position) {
    // The entry is made in full before any value is written, as its word is read from the same
    // row.
    const OrthoEntry entry = ortho_entry(element_text(row, ORTHO_WORD), position);
    set_element_text(row, ORTHO_PATTERN, entry.pattern);
    set_element_text(row, ORTHO_LETTER, entry.letter);
    set_element_text(row, ORTHO_WORD, entry.word);
}

PoolShape end_mark_list(Place place) {
    PoolShape shape = text_list(std::move(place), "Изречение");
    // The empty test has to come first, because back() must not be called on an empty string; an
    // empty row is thus marked.
    shape.columns[0].warning = marks_text(
        [](const QString& text) { return text.isEmpty() || !QString(".?!").contains(text.back()); },
        "Изречението не завършва с „.“, „?“ или „!“.");
    return shape;
}

PoolShape syllable_list(Place place) {
    PoolShape shape = text_list(std::move(place), "Дума на срички (у-чи-ли-ще)");
    shape.columns[0].warning = syllable_fault;
    return shape;
}

PoolShape capital_list(Place place) {
    PoolShape shape = text_list(std::move(place), "Изречение");
    shape.columns[0].warning =
        marks_text([](const QString& text) { return !starts_with_capital(text); },
                   "Изречението не започва с главна буква.");
    return shape;
}

PoolShape gender_list(Place place) {
    PoolShape shape = pair_list(std::move(place), "Съществително", "Род");
    shape.columns[1].show = [](const Json& row) {
        return name_of(GENDER_NAMES, element_text(row, 1)).toStdString();
    };
    // The stored value is tested, not the shown name, so a new row with its empty gender is marked
    // until one is chosen.
    shape.columns[1].warning = [](const Json& row) {
        return named(GENDER_NAMES, element_text(row, 1)) != nullptr
                   ? QString()
                   : QString("Избери рода: мъжки, женски или среден.");
    };
    return shape;
}

PoolShape ortho_list(Place place) {
    PoolColumn word = value_column("Дума", ORTHO_WORD);
    // A new word keeps the position of its missing letter where it still has one.
    word.write = [](Json& row, const std::string& text) {
        // The position must be read while the old word still stands beside its pattern; after the
        // next line the pattern would be compared with the new word.
        const auto position = ortho_row_position(row);
        set_element_text(row, ORTHO_WORD, text);
        // Remakes the pattern and the letter from the word just written, so it has to follow that
        // write. With no earlier position the text's length is passed: 5 for "котка".
        set_ortho_position(row, position.value_or(code_point_count(text)));
    };
    PoolColumn pattern = shown_column("С пропуск", ORTHO_PATTERN);
    pattern.warning = [](const Json& row) {
        return ortho_row_position(row) ? QString()
                                       : QString("Избери липсващата буква: кликни я в думата.");
    };
    return {std::move(place),
            {word, shown_column("Буква", ORTHO_LETTER), pattern},
            Json::array({"", "", ""})};
}

PoolShape order_list(Place place) {
    // Both columns work on the same whole-row value, so an edit in either replaces the row and can
    // alter what the other shows. This one shows the stored text as a sentence, while the other
    // shows it as it is stored.
    PoolColumn sentence{
        "Изречение", [](const Json& row) { return order_sentence(element_text(row, WHOLE_ROW)); },
        [](Json& row, const std::string& text) { row = order_entry(text); }};
    PoolColumn parts{"Части (|)", [](const Json& row) { return element_text(row, WHOLE_ROW); },
                     [](Json& row, const std::string& text) {
                         row = order_entry_from_parts(order_parts(text));
                     }};
    return {std::move(place), {sentence, parts}, ""};
}

}  // namespace kvilo
