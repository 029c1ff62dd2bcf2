#pragma once

#include <QWidget>

#include "app/tables/counted_part.hpp"
#include "template/pool_rows.hpp"

class QLabel;
class QPushButton;

namespace kvilo {

class TemplateDocument;

// A member the template may leave out, such as a level's syllables: while it is absent, a button
// adds it; while it is present, its editor shows under a button that removes it. Adding and
// removing are edits of the document, undone like any other.
class OptionalPart : public QWidget, public CountedPart {
    Q_OBJECT

  public:
    // `body` edits the member and counts its entries; `blank` is what a member added holds.
    OptionalPart(TemplateDocument& document, Place place, const QString& name, Json blank,
                 QWidget& body, const CountedPart& counted, QWidget* parent = nullptr);

    bool present() const;

    // An absent member needs nothing.
    std::size_t count() const override { return counted.count(); }
    std::size_t least() const override { return present() ? counted.least() : 0; }
    bool left_out() const override { return !present(); }

  public slots:
    void add();
    void remove();

  private:
    void follow_document();

    TemplateDocument& document;
    Place place;
    QString name;
    Json blank;
    QWidget& body;
    const CountedPart& counted;
    QLabel* absent_note;
    QPushButton* add_button;
    QPushButton* remove_button;
};

}  // namespace kvilo
