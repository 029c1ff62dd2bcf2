#include "app/tables/spelling_highlighter.hpp"

#include <QTextCharFormat>

#include "app/tables/spelling_marks.hpp"
#include "app/tables/template_document.hpp"

namespace kvilo {

SpellingHighlighter::SpellingHighlighter(QTextDocument& text, const TemplateDocument& document,
                                         TextKind kind)
    : QSyntaxHighlighter(&text), document(document), kind(kind) {}

// A line break ends a sentence: each line reads as it does in the whole text.
void SpellingHighlighter::highlightBlock(const QString& text) {
    QTextCharFormat wave;
    wave.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wave.setUnderlineColor(WAVE_COLOR);
    for (const WordPlace& word : unknown_word_places(document, text.toStdString(), kind)) {
        setFormat(word.start, word.length, wave);
    }
}

}  // namespace kvilo
