// Runs the real kvilo-cli binary the way a script would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "support/poppler.hpp"
#include "support/temp_dir.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"

namespace kvilo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::TempDir;

struct Run {
    int exit_code;
    std::string out;
    std::string err;
};

// Runs kvilo-cli with `args` (already quoted for the shell) in `dir`.
Run run_cli(const TempDir& dir, const std::string& args) {
    const auto out = dir / ".stdout";
    const auto err = dir / ".stderr";
    const std::string command = "cd '" + dir.path().string() + "' && '" KVILO_CLI "' " + args +
                                " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    Run run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::read_bytes(out),
            testing::read_bytes(err)};
    fs::remove(out);
    fs::remove(err);
    return run;
}

TEST(KviloCli, GeneratesTheBuiltInWorksheetWithTheDefaults) {
    TempDir dir;
    const auto run = run_cli(dir, "generate");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "kvilo_exercises_both.pdf: 17 стр.\n");
    EXPECT_TRUE(run.err.empty());
    EXPECT_TRUE(fs::exists(dir / "kvilo_exercises_both.pdf"));
}

TEST(KviloCli, GeneratesWithItsOptions) {
    TempDir dir;
    testing::write_bytes(dir / "t.json", template_file_bytes(DEFAULT_TEMPLATE()));
    const auto run = run_cli(dir, "generate -t t.json -l 1 --no-key -s -5 -o out.pdf");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "out.pdf: 8 стр.\n");
    const auto level2 = run_cli(dir, "generate -l 2");
    EXPECT_EQ(level2.out, "kvilo_exercises_2.pdf: 9 стр.\n");
}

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
    EXPECT_NE(pages[5].text().find("1. →"), std::string::npos);

    const auto refused = run_cli(dir, "generate --solved --no-key");
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.err.find("--solved иска ключа: не може заедно с --no-key."),
              std::string::npos);
}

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

TEST(KviloCli, WarnsOfEachPlaceThatCannotFitAfterItsResult) {
    Json tpl = DEFAULT_TEMPLATE();
    Json sentences = Json::array();
    for (int i = 0; i < 40; ++i)
        sentences.push_back("Днес в градината цъфти красива __________.");
    tpl["level1"]["filltext"]["sent"] = sentences;
    tpl["level2"]["filltext"]["sent"] = sentences;
    TempDir dir;
    testing::write_bytes(dir / "t.json", template_file_bytes(tpl));
    const auto run = run_cli(dir, "generate -t t.json -o out.pdf");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "out.pdf: 17 стр.\n");
    EXPECT_EQ(run.err,
              "Внимание: Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно)): изреченията не "
              "се побират в рамката\n"
              "Внимание: Стр. 12 („Попълни думи в изречения“, Ниво 2 (по-трудно)): изреченията не "
              "се побират в рамката\n");
    EXPECT_TRUE(fs::exists(dir / "out.pdf"));
}

TEST(KviloCli, WarnsOfEachCharacterTheFontCannotDrawOnceWhereItFirstStands) {
    TempDir dir;
    testing::write_bytes(dir / "names.txt", "王 Ли\nАна\x01 王\n");
    const auto run = run_cli(dir, "generate -l 1 --no-key --names names.txt -o out.pdf");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "out.pdf: 16 стр.\n");
    EXPECT_EQ(run.err,
              "Внимание: Стр. 1: шрифтът няма знака „王“ (U+738B); на мястото му е квадратче\n"
              "Внимание: Стр. 9: шрифтът няма знака U+0001; на мястото му е квадратче\n");
}

TEST(KviloCli, SameArgumentsSameFile) {
    TempDir dir;
    run_cli(dir, "generate -s 9 -o a.pdf");
    run_cli(dir, "generate -s 9 -o b.pdf");
    EXPECT_EQ(testing::read_bytes(dir / "a.pdf"), testing::read_bytes(dir / "b.pdf"));
}

TEST(KviloCli, BadUsageExitsTwoWithTheUsage) {
    TempDir dir;
    for (const std::string args :
         {"", "generate -l 3", "generate -s x", "generate --bogus", "frobnicate", "validate"}) {
        const auto run = run_cli(dir, args);
        EXPECT_EQ(run.exit_code, 2) << args;
        EXPECT_THAT(run.err, HasSubstr("Употреба:")) << args;
        EXPECT_TRUE(run.out.empty()) << args;
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(KviloCli, FailuresPrintTheErrorsOwnMessage) {
    TempDir dir;
    const auto missing = run_cli(dir, "generate -t missing.json");
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_THAT(missing.err, StartsWith("Не мога да заредя файла:\n\n"));

    testing::write_bytes(dir / "short.json",
                         R"({"meta": 1, "questions": [], "level1": {}, "level2": {}})");
    const auto invalid = run_cli(dir, "generate -t short.json -o x.pdf");
    EXPECT_EQ(invalid.exit_code, 1);
    EXPECT_EQ(invalid.err, "Невалиден шаблон: Полето questions трябва да е непразен списък.\n");
    EXPECT_FALSE(fs::exists(dir / "x.pdf"));
}

TEST(KviloCli, GeneratesAClassSet) {
    TempDir dir;
    testing::write_bytes(dir / "class.txt", "Иван Петров\n\n  Мария Иванова\r\nДара\n");
    const auto named = run_cli(dir, "generate --names class.txt");
    EXPECT_EQ(named.exit_code, 0) << named.err;
    EXPECT_EQ(named.out, "kvilo_klas_both.pdf: 51 стр.\n");
    EXPECT_TRUE(named.err.empty());

    const auto counted = run_cli(dir, "generate -l 1 --no-key --variants 4 -o set.pdf");
    EXPECT_EQ(counted.exit_code, 0) << counted.err;
    EXPECT_EQ(counted.out, "set.pdf: 32 стр.\n");

    const auto agreeing = run_cli(dir, "generate -l 2 --variants 3 --names class.txt");
    EXPECT_EQ(agreeing.out, "kvilo_klas_2.pdf: 27 стр.\n");
}

TEST(KviloCli, RefusesABadClassSetAndWritesNothing) {
    struct Case {
        std::string args;
        int exit_code;
        std::string message;
    };
    TempDir dir;
    std::string long_list;
    for (int i = 1; i <= 61; ++i) {
        long_list += "Ученик " + std::to_string(i) + "\n";
    }
    testing::write_bytes(dir / "61.txt", long_list);
    testing::write_bytes(dir / "3.txt", "а\nб\nв\n");
    testing::write_bytes(dir / "empty.txt", "\n \n");
    testing::write_bytes(dir / "long.txt", "Ана\n" + std::string(61, 'x') + "\n");
    for (const Case& c : {
             Case{"--variants 0", 2, "Броят варианти трябва да е цяло число от 1 до 60, а не „0“."},
             Case{"--variants 61", 2,
                  "Броят варианти трябва да е цяло число от 1 до 60, а не „61“."},
             Case{"--names 61.txt", 1, "Списъкът има 61 имена, а най-много са 60.\n"},
             Case{"--names long.txt", 1,
                  "Името на ред 2 е твърде дълго: 61 знака, а най-много са 60.\n"},
             Case{"--names empty.txt", 1,
                  "Списъкът на класа empty.txt не съдържа нито едно име.\n"},
             Case{"--names missing.txt", 1, "Не мога да заредя файла:\n\nmissing.txt"},
             Case{"--names 3.txt --variants 2", 1,
                  "Броят варианти (2) не съвпада с броя имена в списъка (3).\n"},
             Case{"--variants 2 -s 9223372036854775807", 1,
                  "Seed 9223372036854775807 е твърде голям"},
         }) {
        const auto run = run_cli(dir, "generate -o out.pdf " + c.args);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.args;
        EXPECT_THAT(run.err, StartsWith(c.message)) << c.args;
        EXPECT_TRUE(run.out.empty()) << c.args;
        EXPECT_FALSE(fs::exists(dir / "out.pdf")) << c.args;
    }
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
        std::string written;       // the one file that changes, or ""
        fs::perms written_mode{};  // the mode it has after
    };
    const std::string tpl = template_file_bytes(DEFAULT_TEMPLATE());
    const std::string not_regular =
        ": това не е обикновен файл, а устройство или канал; чета само обикновени файлове\n";
    const std::string refused =
        "Не мога да запиша PDF файла.\n\nНай-честата причина е, че PDF-ът е отворен.\nЗатвори го "
        "и пробвай пак.\n";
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
            if (fs::is_regular_file(status))
                EXPECT_EQ(testing::read_bytes(entry.path()), before[name].second)
                    << c.args << ": " << name;
        }
        EXPECT_EQ(names.size(), before.size()) << c.args;
    }
}

TEST(KviloCli, ValidatesTemplateFiles) {
    TempDir dir;
    testing::write_bytes(dir / "good.json", template_file_bytes(DEFAULT_TEMPLATE()));
    testing::write_bytes(dir / "bad.json", "[]");
    testing::write_bytes(dir / "bom.json", "\xEF\xBB\xBF{}");

    const auto good = run_cli(dir, "validate good.json");
    EXPECT_EQ(good.exit_code, 0);
    EXPECT_EQ(good.out, "Шаблонът изглежда валиден ✅\n");

    const auto bad = run_cli(dir, "validate bad.json");
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_EQ(bad.out, "Шаблонът трябва да е JSON обект ({}).\n");

    const auto bom = run_cli(dir, "validate bom.json");
    EXPECT_EQ(bom.exit_code, 1);
    EXPECT_THAT(bom.err, StartsWith("Не мога да заредя файла:\n\n"));
}

TEST(KviloCli, PrintsTheBuiltInTemplate) {
    TempDir dir;
    const auto run = run_cli(dir, "template");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, std::string(default_template_text()) + "\n");
}

TEST(KviloCli, HelpAndVersion) {
    TempDir dir;
    const auto help = run_cli(dir, "--help");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_THAT(help.out, HasSubstr("kvilo-cli generate"));
    const auto version = run_cli(dir, "--version");
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_THAT(version.out, StartsWith("kvilo-cli "));
}

}  // namespace
}  // namespace kvilo
