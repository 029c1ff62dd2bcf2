#pragma once

#include <QAbstractTableModel>
#include <QString>

namespace kvilo {

class TemplateDocument;

// A table of the template document: rows numbered from 1 under titled columns, and views that
// follow every change of the document.
class DocumentTable : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit DocumentTable(TemplateDocument& document, QObject* parent = nullptr);

    TemplateDocument& template_document() const { return document; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  protected:
    virtual QString column_title(int column) const = 0;
    // Shows the rows there are now, and from now on as the document changes; called once the
    // table can count them.
    void follow_rows();

    TemplateDocument& document;

  private:
    void follow_document();

    int shown_rows = 0;
};

}  // namespace kvilo
