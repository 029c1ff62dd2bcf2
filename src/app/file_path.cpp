#include "app/file_path.hpp"

#include <QFile>

namespace kvilo {

std::filesystem::path to_path(const QString& path) {
#ifdef Q_OS_WIN
    return path.toStdWString();
#else
    // The same bytes Qt itself would hand the system for this name.
    return QFile::encodeName(path).toStdString();
#endif
}

}  // namespace kvilo
