#include "app/window/file_path.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kvilo {

std::filesystem::path to_path(const QString& path) {
#ifdef Q_OS_WIN
    return path.toStdWString();
#else
    // The same bytes Qt itself would hand the system for this name.
    return QFile::encodeName(path).toStdString();
#endif
}

QString folder_of(const QString& path) {
    return QFileInfo(path).absolutePath();
}

QString dialog_folder(const QString& last_used) {
    if (!last_used.isEmpty()) {
        return last_used;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace kvilo
