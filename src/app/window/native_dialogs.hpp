/*
 * Stands behind the Dialogs interface with real dialogs, so that callers need only a Dialogs
 * reference. The class holds no state, and one object can serve every question the window asks; a
 * call that shows a dialog returns only once the user has answered it.
 */
#pragma once

#include "app/window/dialogs.hpp"

namespace kvilo {

// The platform's own file dialogs and Qt's message boxes.
class NativeDialogs final : public Dialogs {
  public:
    QString save_file_name(QWidget* parent, const FileRequest& request) override;
    QString open_file_name(QWidget* parent, const FileRequest& request) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    bool information_with_action(QWidget* parent, const QString& title, const QString& text,
                                 const QString& action) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    SaveChoice ask_save_first(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> edit_class_list(
        QWidget* parent, const QString& names,
        const std::function<void(const QString& path)>& file_read) override;
    // The answer comes back in two parts: the result says whether to print, `printer` how.
    bool print_setup(QWidget* parent, QPrinter& printer, int pages) override;
    bool open_with_desktop(const QString& path) override;
};

}  // namespace kvilo
