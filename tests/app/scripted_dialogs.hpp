#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "app/window/dialogs.hpp"

namespace kvilo::testing {

// One message box as the window showed it.
struct ShownBox {
    enum Kind { Information, Error, Question };
    Kind kind;
    QString title;
    QString text;
    QString action = {};  // the second button's text, for a box that has one

    friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

inline char* toString(const ShownBox& box) {
    static constexpr const char* KINDS[] = {"information", "error", "question"};
    return qstrdup((QString(KINDS[box.kind]) + " \"" + box.title + "\": \"" + box.text + "\"" +
                    (box.action.isEmpty() ? QString() : " [" + box.action + "]"))
                       .toUtf8());
}

// One file dialog as the window opened it.
struct FileDialogShown {
    enum Kind { Save, Open };
    Kind kind;
    FileRequest request;
};

// Answers the window's dialogs from a script written before the action, and keeps a record of
// every dialog and box and of each file handed to the desktop. A dialog the script did not expect
// is cancelled or answered no, and counted, so that the test can fail on it; a box with a second
// button is closed with OK unless the script chooses the button.
class ScriptedDialogs final : public Dialogs {
  public:
    void answer_file(const QString& path) { file_answers.push_back(path); }
    void answer_cancel() { file_answers.emplace_back(); }
    void answer_yes_no(bool yes) { question_answers.push_back(yes); }
    void choose_action() { action_answers.push_back(true); }
    void answer_save_first(SaveChoice choice) { save_first_answers.push_back(choice); }
    // The desktop cannot open what it is handed: no viewer, no file manager.
    void desktop_opens_nothing() { desktop_works = false; }
    // The print dialog chooses what `choose` sets on the printer and prints.
    void answer_print(std::function<void(QPrinter&)> choose) { print_answers.push_back(choose); }
    // The class list dialog reads the class list files `files`, then ends with this text, or is
    // cancelled.
    void answer_class_list(std::optional<QString> names, QStringList files = {}) {
        class_list_answers.push_back({std::move(names), std::move(files)});
    }

    bool script_used_up() const {
        return file_answers.empty() && question_answers.empty() && action_answers.empty() &&
               class_list_answers.empty() && save_first_answers.empty() && print_answers.empty() &&
               unexpected == 0;
    }

    std::vector<ShownBox> boxes;
    // Called as each box is shown, to look at the window behind it.
    std::function<void()> while_box_shown = [] {};
    std::vector<FileDialogShown> file_dialogs;
    QStringList opened;
    QStringList class_lists_shown;
    // The page count of each print dialog shown.
    std::vector<int> print_dialogs;

    QString save_file_name(QWidget*, const FileRequest& request) override {
        file_dialogs.push_back({FileDialogShown::Save, request});
        return next_file();
    }
    QString open_file_name(QWidget*, const FileRequest& request) override {
        file_dialogs.push_back({FileDialogShown::Open, request});
        return next_file();
    }
    void information(QWidget*, const QString& title, const QString& text) override {
        boxes.push_back({ShownBox::Information, title, text});
        while_box_shown();
    }
    void error(QWidget*, const QString& title, const QString& text) override {
        boxes.push_back({ShownBox::Error, title, text});
        while_box_shown();
    }
    bool information_with_action(QWidget*, const QString& title, const QString& text,
                                 const QString& action) override {
        boxes.push_back({ShownBox::Information, title, text, action});
        while_box_shown();
        if (action_answers.empty()) {
            return false;
        }
        action_answers.pop_front();
        return true;
    }
    bool open_with_desktop(const QString& path) override {
        opened.append(path);
        return desktop_works;
    }
    std::optional<QString> edit_class_list(
        QWidget*, const QString& names,
        const std::function<void(const QString& path)>& file_read) override {
        class_lists_shown.append(names);
        if (class_list_answers.empty()) {
            ++unexpected;
            return std::nullopt;
        }
        ClassListAnswer answer = class_list_answers.front();
        class_list_answers.pop_front();
        for (const QString& file : answer.files) {
            file_read(file);
        }
        return answer.names;
    }
    bool print_setup(QWidget*, QPrinter& printer, int pages) override {
        print_dialogs.push_back(pages);
        if (print_answers.empty()) {
            ++unexpected;
            return false;
        }
        print_answers.front()(printer);
        print_answers.pop_front();
        return true;
    }
    bool ask_yes_no(QWidget*, const QString& title, const QString& text) override {
        boxes.push_back({ShownBox::Question, title, text});
        while_box_shown();
        if (question_answers.empty()) {
            ++unexpected;
            return false;
        }
        const bool yes = question_answers.front();
        question_answers.pop_front();
        return yes;
    }

    SaveChoice ask_save_first(QWidget*, const QString& title, const QString& text) override {
        boxes.push_back({ShownBox::Question, title, text, "Запази…"});
        while_box_shown();
        if (save_first_answers.empty()) {
            ++unexpected;
            return SaveChoice::Cancel;
        }
        const SaveChoice choice = save_first_answers.front();
        save_first_answers.pop_front();
        return choice;
    }

  private:
    QString next_file() {
        if (file_answers.empty()) {
            ++unexpected;
            return {};
        }
        QString path = file_answers.front();
        file_answers.pop_front();
        return path;
    }

    std::deque<QString> file_answers;
    std::deque<bool> question_answers;
    std::deque<bool> action_answers;
    struct ClassListAnswer {
        std::optional<QString> names;
        QStringList files;
    };
    std::deque<ClassListAnswer> class_list_answers;
    std::deque<SaveChoice> save_first_answers;
    bool desktop_works = true;
    std::deque<std::function<void(QPrinter&)>> print_answers;
    int unexpected = 0;
};

}  // namespace kvilo::testing

Q_DECLARE_METATYPE(kvilo::testing::ShownBox)
