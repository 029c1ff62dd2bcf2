#pragma once

#include <QSyntaxHighlighter>

#include "template/spelling_words.hpp"

namespace kvilo {

class TemplateDocument;

// Underlines with a red wave, line by line, the words of a text box that neither the dictionary
// nor the template knows. Its owner has it look again when other words become known.
class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

  public:
    SpellingHighlighter(QTextDocument& text, const TemplateDocument& document, TextKind kind);

  protected:
    void highlightBlock(const QString& text) override;

  private:
    const TemplateDocument& document;
    TextKind kind;
};

}  // namespace kvilo
