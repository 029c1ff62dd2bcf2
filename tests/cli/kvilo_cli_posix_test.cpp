// kvilo-cli where it meets what only Linux has here: pipes, devices, permission bits and
// symbolic links, and its PDFs read back with poppler's programs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "cli/run_cli.hpp"
#include "support/messages.hpp"
#include "support/poppler.hpp"
#include "support/temp_dir.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"

namespace kvilo {
namespace {

namespace fs = std::filesystem;
using testing::run_cli;
using ::testing::StartsWith;
using testing::TempDir;

TEST(KviloCli, SolvedPagesFollowTheKeyAndTheCrosswordTakesItsNumbers) {
    TempDir dir;
    const auto run = run_cli(dir, "generate -l 1 --solved --crossword-numbers -o s.pdf");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "s.pdf: 17 стр.\n");
    EXPECT_TRUE(run.err.empty()) << run.err;
    const auto pages = testing::read_words(dir / "s.pdf");
    ASSERT_EQ(pages.size(), 17u);
    EXPECT_NE(pages[8].text().find("Ключ (за учителя)"), std::string::npos);
    EXPECT_NE(pages[9].text().find("Решение: Свържи думите с подходящия въпрос"),
              std::string::npos);
    EXPECT_NE(pages[5].text().find("Водоравно"), std::string::npos);
    EXPECT_NE(pages[5].text().find("Отвесно"), std::string::npos);

    const auto refused = run_cli(dir, "generate --solved --no-key");
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.err.find("--solved иска ключа: не може заедно с --no-key."),
              std::string::npos);
}

// The names in `dir` that start with a dot: the safe save's hidden files.
std::set<std::string> hidden_files(const fs::path& dir) {
    std::set<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (const auto name = entry.path().filename().string(); name.starts_with(".")) {
            hidden.insert(name);
        }
    }
    return hidden;
}

class SignalledSave : public ::testing::TestWithParam<int> {};

// A closed terminal (SIGHUP) or Ctrl+\ (SIGQUIT) while a class set is written: the program ends
// by the signal, the old PDF stays, and no hidden file is left beside it.
TEST_P(SignalledSave, LeavesTheOldPdfAndNoHiddenFile) {
    const int signal = GetParam();
    TempDir dir;
    testing::write_bytes(dir / "set.pdf", "old");
    const std::string cli = testing::CLI.string();
    const pid_t child = fork();
    if (child == 0) {
        // SIGQUIT would leave a core file.
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        if (chdir(dir.path().c_str()) == 0) {
            execl(cli.c_str(), cli.c_str(), "generate", "--variants", "60", "--solved", "-o",
                  "set.pdf", static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    ASSERT_GT(child, 0);
    // The hidden file appears once the pages are drawn and the file is written.
    bool saving = false;
    for (auto waited = std::chrono::steady_clock::now();
         !saving && std::chrono::steady_clock::now() - waited < std::chrono::seconds(120);) {
        saving = !hidden_files(dir.path()).empty();
        if (!saving) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(saving) << "the save never began";
    ASSERT_TRUE(WIFSIGNALED(status)) << "it ended before the signal came: " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(testing::read_bytes(dir / "set.pdf"), "old");
    EXPECT_EQ(hidden_files(dir.path()), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledSave, ::testing::Values(SIGHUP, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGHUP ? "HangUp" : "Quit");
                         });

// The pages the result line counts are the pages of the file.
TEST(KviloCli, GeneratesForPaper) {
    TempDir dir;
    const auto compact = run_cli(dir, "generate --compact -o c.pdf");
    EXPECT_EQ(compact.exit_code, 0) << compact.err;
    const auto pages = testing::read_info(dir / "c.pdf").at("Pages");
    EXPECT_EQ(compact.out, "c.pdf: " + pages + " стр.\n");
    EXPECT_LT(std::stoi(pages), 17);
    const auto duplex = run_cli(dir, "generate -l 2 --compact --duplex --no-key --variants 2");
    EXPECT_EQ(duplex.exit_code, 0) << duplex.err;
    EXPECT_EQ(duplex.out, "kvilo_klas_2.pdf: " +
                              testing::read_info(dir / "kvilo_klas_2.pdf").at("Pages") + " стр.\n");
}

// Files the teacher gave are never replaced, endless or huge inputs are refused before they are
// read, and the safe save keeps what the old output file had. Each case runs in a folder
// holding t.json (a template), class.txt, a pipe, an empty list, a folder, a 0600 and a 0444
// PDF and a link to a PDF; afterwards every file there is as it was, apart from `written`.
TEST(KviloCli, RefusesBadInputsAndOutputsAndLeavesEveryFileAsItWas) {
    struct Case {
        std::string args;
        int exit_code;
        std::string err;           // the whole of stderr; {dir} stands for the folder
        std::string written{};     // the one file that changes, or ""
        fs::perms written_mode{};  // the mode it has after
    };
    const std::string tpl = template_file_bytes(DEFAULT_TEMPLATE());
    const std::string not_regular =
        ": това не е обикновен файл, а устройство или канал; чета само обикновени файлове\n";
    // Linux never says that a file is in use: a refusal is the file's permissions.
    const std::string refused =
        "Не мога да запиша PDF файла.\n\nreadonly.pdf: нямаш права за достъп (Permission "
        "denied)\nЗапиши го на друго място или с друго име.\n";
    for (const Case& c : {
             Case{"generate -t t.json -o t.json", 1,
                  "Изходният файл t.json е самият шаблон t.json: PDF-ът би го заменил. Избери "
                  "друго име с -o.\n"},
             Case{"generate -t t.json -o {dir}/same-t.json", 1,
                  "Изходният файл {dir}/same-t.json е самият шаблон t.json: PDF-ът би го "
                  "заменил. Избери друго име с -o.\n"},
             Case{"generate --names class.txt -o class.txt", 1,
                  "Изходният файл class.txt е самият списък на класа class.txt: PDF-ът би го "
                  "заменил. Избери друго име с -o.\n"},
             Case{"generate -t /dev/zero", 1,
                  "Не мога да заредя файла:\n\n/dev/zero" + not_regular},
             Case{"validate /dev/zero", 1, "Не мога да заредя файла:\n\n/dev/zero" + not_regular},
             Case{"generate --names /dev/zero", 1,
                  "Не мога да заредя файла:\n\n/dev/zero" + not_regular},
             Case{"generate -t pipe", 1, "Не мога да заредя файла:\n\npipe" + not_regular},
             Case{"generate --names pipe", 1, "Не мога да заредя файла:\n\npipe" + not_regular},
             Case{"generate -t folder", 1,
                  "Не мога да заредя файла:\n\nfolder: това е папка, а не файл (Is a "
                  "directory)\n"},
             Case{"generate --names big.txt", 1,
                  "Не мога да заредя файла:\n\nbig.txt: файлът е твърде голям; най-много са 64 "
                  "KB\n"},
             Case{"generate --names empty.txt", 1, "Списъкът на класа empty.txt е празен.\n"},
             Case{"generate -o readonly.pdf", 1, refused},
             Case{"generate -o private.pdf", 0, "", "private.pdf", fs::perms(0600)},
             Case{"generate -o link.pdf", 0, "", "real.pdf", fs::perms(0644)},
             Case{"generate -o pipe", 1,
                  "Не мога да запиша PDF файла:\n\npipe: това не е обикновен файл, а устройство "
                  "или канал\n"},
         }) {
        TempDir dir;
        const auto at = [&dir](std::string text) {
            for (std::size_t p = text.find("{dir}"); p != std::string::npos; p = text.find("{dir}"))
                text.replace(p, 5, dir.path().string());
            return text;
        };
        testing::write_bytes(dir / "t.json", tpl);
        fs::create_hard_link(dir / "t.json", dir / "same-t.json");
        testing::write_bytes(dir / "class.txt", "Ана\nБоби\n");
        testing::write_bytes(dir / "big.txt", std::string(64 * 1024 + 1, 'x'));
        testing::write_bytes(dir / "empty.txt", "");
        ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
        fs::create_directory(dir / "folder");
        for (const auto& [name, mode] :
             {std::pair{"private.pdf", 0600}, {"readonly.pdf", 0444}, {"real.pdf", 0644}}) {
            testing::write_bytes(dir / name, "old");
            fs::permissions(dir / name, fs::perms(mode));
        }
        fs::create_symlink("real.pdf", dir / "link.pdf");
        std::map<std::string, std::pair<fs::file_status, std::string>> before;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const auto name = entry.path().filename().string();
            before[name] = {fs::symlink_status(entry.path()),
                            fs::is_regular_file(fs::symlink_status(entry.path()))
                                ? testing::read_bytes(entry.path())
                                : ""};
        }

        const auto run = run_cli(dir, at(c.args));
        EXPECT_EQ(run.exit_code, c.exit_code) << c.args;
        EXPECT_EQ(run.err, at(c.err)) << c.args;

        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const auto name = entry.path().filename().string();
            names.insert(name);
            const fs::file_status status = fs::symlink_status(entry.path());
            if (name == c.written) {
                EXPECT_THAT(testing::read_bytes(entry.path()), StartsWith("%PDF-")) << c.args;
                EXPECT_EQ(status.permissions(), c.written_mode) << c.args;
                continue;
            }
            ASSERT_TRUE(before.count(name)) << c.args << ": " << name << " left behind";
            EXPECT_EQ(status.type(), before[name].first.type()) << c.args << ": " << name;
            EXPECT_EQ(status.permissions(), before[name].first.permissions()) << c.args << name;
            if (fs::is_regular_file(status)) {
                EXPECT_EQ(testing::read_bytes(entry.path()), before[name].second)
                    << c.args << ": " << name;
            }
        }
        EXPECT_EQ(names.size(), before.size()) << c.args;
    }
}

}  // namespace
}  // namespace kvilo
