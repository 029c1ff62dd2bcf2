#include "app/window/bulgarian_texts.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <utility>

namespace kvilo {

namespace {

// The kinds of entry that the file dialogs name in their type column. Qt 6 moved these texts to a
// context of their own, which its Bulgarian catalogue does not have yet.
constexpr const char* ENTRY_KINDS_CONTEXT = "QAbstractFileIconProvider";
constexpr std::pair<const char*, const char*> ENTRY_KINDS[] = {
    {"Folder", "Папка"},    {"File Folder", "Файлова папка"}, {"Drive", "Диск"},
    {"File", "Файл"},       {"Shortcut", "Пряк път"},         {"Unknown", "Неизвестен"},
};

class EntryKindsInBulgarian : public QTranslator {
  public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (context == nullptr || source == nullptr ||
            std::strcmp(context, ENTRY_KINDS_CONTEXT) != 0) {
            return {};
        }
        for (const auto& [english, bulgarian] : ENTRY_KINDS) {
            if (std::strcmp(source, english) == 0) {
                return QString::fromUtf8(bulgarian);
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
    QCoreApplication::installTranslator(new EntryKindsInBulgarian(&application));
}

}  // namespace kvilo
