#include "app/window/file_path.hpp"

#include <QFile>
#include <QFileInfo>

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

}  // namespace kvilo
