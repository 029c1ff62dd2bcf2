#include "app/window/bulgarian_texts.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace kvilo {

namespace {

struct Text {
    const char* context;
    const char* english;
    const char* bulgarian;
};

// Texts that Qt's Bulgarian catalogue lacks, or gives one Alt key twice.
constexpr Text TEXTS[] = {
    // The kinds of entry that the file dialogs name in their type column: Qt 6 moved these to a
    // context of their own, which the catalogue does not have yet.
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"QAbstractFileIconProvider", "File Folder", "Файлова папка"},
    {"QAbstractFileIconProvider", "Drive", "Диск"},
    {"QAbstractFileIconProvider", "File", "Файл"},
    {"QAbstractFileIconProvider", "Shortcut", "Пряк път"},
    {"QAbstractFileIconProvider", "Unknown", "Неизвестен"},
    // The print dialog: the choice of pages by number and of the sides, new in Qt 6, and the
    // printer's
    // properties beside the button that shows more, which the catalogue calls both
    // "&Настройки".
    {"QPrintSettingsOutput", "Pages", "Страници"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Двустранен печат"},
    {"QPrintSettingsOutput", "Off", "Не"},
    {"QPrintSettingsOutput", "Long side binding", "По дългата страна"},
    {"QPrintSettingsOutput", "Short side binding", "По късата страна"},
    {"QPrintWidget", "P&roperties", "&Свойства"},
};

class TextsQtLacks : public QTranslator {
  public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (context == nullptr || source == nullptr) {
            return {};
        }
        for (const Text& text : TEXTS) {
            if (std::strcmp(context, text.context) == 0 && std::strcmp(source, text.english) == 0) {
                return QString::fromUtf8(text.bulgarian);
            }
        }
        return {};
    }
};

}  // namespace

void use_bulgarian_texts(QCoreApplication& application) {
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    QLocale::setDefault(bulgarian);
    auto* translator = new QTranslator(&application);
    if (translator->load(bulgarian, "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
    QCoreApplication::installTranslator(new TextsQtLacks(&application));
}

}  // namespace kvilo
