#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <filesystem>
#include <string>

#include "support/temp_dir.hpp"

namespace kvilo::testing {

// The user's Documents folder for as long as this lives: "Документи" in a temporary folder, named
// in the desktop's user-dirs file of a configuration folder of its own, where the system's
// lookup finds it. `made`: whether the folder itself exists.
class DocumentsFolder {
  public:
    explicit DocumentsFolder(bool made = true)
        : old_config(qgetenv("XDG_CONFIG_HOME")), had_config(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        if (made) {
            std::filesystem::create_directory(folder());
        }
        write_bytes(root / "user-dirs.dirs",
                    "XDG_DOCUMENTS_DIR=\"" + path_utf8(folder()) + "\"\n");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(path_utf8(root.path())));
    }
    ~DocumentsFolder() {
        if (had_config) {
            qputenv("XDG_CONFIG_HOME", old_config);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }
    DocumentsFolder(const DocumentsFolder&) = delete;
    DocumentsFolder& operator=(const DocumentsFolder&) = delete;

    std::filesystem::path folder() const { return root / "Документи"; }
    QString path() const { return QString::fromStdString(path_utf8(folder())); }

  private:
    TempDir root;
    QByteArray old_config;
    bool had_config;
};

}  // namespace kvilo::testing
