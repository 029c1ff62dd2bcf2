/*
 * Lets the user edit a class list as plain text and shows below it how many names it holds. Each
 * change of the text runs the count again over the whole list. The caller passes the list in and
 * reads it back through names(), which returns it as typed, blank lines and spaces included.
 */
#include "app/class_list_dialog.hpp"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace kvilo {

namespace {

constexpr QSize DIALOG_SIZE(420, 460);

}  // namespace

int names_in(const QString& class_list) {
    int count = 0;
    for (const QString& line : class_list.split(u'\n')) {
        // Trimming makes a line of spaces count as blank: "А\n\n Б\n" splits into four pieces, of
        // which two are names.
        if (!line.trimmed().isEmpty()) {
            ++count;
        }
    }
    return count;
}

ClassListDialog::ClassListDialog(const QString& names, QWidget* parent) : QDialog(parent) {
    setObjectName("class_list_dialog");
    setWindowTitle("Имена на учениците");
    resize(DIALOG_SIZE);
    auto* column = new QVBoxLayout(this);
    auto* help = new QLabel(
        "По едно име на ред (най-много 60 имена, до 60 знака всяко). Всеки ученик получава свой "
        "вариант с името си; празните редове не се броят.",
        this);
    help->setWordWrap(true);
    column->addWidget(help);
    text = new QPlainTextEdit(names, this);
    text->setObjectName("class_list_text");
    column->addWidget(text, 1);
    count = new QLabel(this);
    count->setObjectName("class_list_count");
    column->addWidget(count);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(text, &QPlainTextEdit::textChanged, this, &ClassListDialog::show_count);
    // The initial text was set before textChanged was connected, so the first count has to be
    // shown by hand.
    show_count();
}

QString ClassListDialog::names() const {
    return text->toPlainText();
}

void ClassListDialog::show_count() {
    count->setText(QString("Имена: %1").arg(names_in(names())));
}

}  // namespace kvilo
