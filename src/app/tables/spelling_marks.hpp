#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "template/spelling_words.hpp"

class QMenu;
class QPainter;
class QAction;

namespace kvilo {

class TemplateDocument;

// The colour of the wave under an unknown word.
inline const QColor WAVE_COLOR{0xDC, 0x26, 0x26};

// A word of a text as Qt counts it: where it starts and how long it is, in UTF-16 units.
struct WordPlace {
    int start;
    int length;
    QString word;
};

// The words of `text` that its document does not know, as places in it.
std::vector<WordPlace> unknown_word_places(const TemplateDocument& document, std::string_view text,
                                           TextKind kind);

// The word of `words` at `position` of its text, or nothing.
const WordPlace* word_at(const std::vector<WordPlace>& words, int position);

// What a cell or a text with unknown words says when the pointer rests on it.
QString unknown_words_tip(const std::vector<WordPlace>& words);

// The red wave under an unknown word, from x1 to x2 along the line at y.
void draw_wave(QPainter& painter, double x1, double x2, double y);

// Puts before `before` (at the end where it is null) the dictionary's suggestions for `word`, each
// replacing it through `replace`, and "Добави към думите на шаблона", which adds it to the
// template's own words as an edit of the document.
void add_spelling_actions(QMenu& menu, QAction* before, const QString& word,
                          TemplateDocument& document,
                          const std::function<void(const QString&)>& replace);

}  // namespace kvilo
