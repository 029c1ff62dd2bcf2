// Runs the real kvilo-cli binary the way a script would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/run_cli.hpp"
#include "platform/utf8_path.hpp"
#include "support/temp_dir.hpp"
#include "support/template_fixtures.hpp"
#include "template/builtin_templates.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"

namespace kvilo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::run_cli;
using testing::run_cli_with;
using ::testing::StartsWith;
using testing::TempDir;

// With no -o the file is named after the level, here "both". The 17 pages are 8 for each level and
// 1 for the key; the other page counts in these tests follow from the same numbers.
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
    // Level 1 without its key is 8 pages. The seed is negative, and the relative file names are
    // looked up in the test's folder.
    const auto run = run_cli(dir, "generate -t t.json -l 1 --no-key -s -5 -o out.pdf");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "out.pdf: 8 стр.\n");
    // One level with its key is 8 + 1 = 9 pages, and the default file name takes the level's
    // number.
    const auto level2 = run_cli(dir, "generate -l 2");
    EXPECT_EQ(level2.out, "kvilo_exercises_2.pdf: 9 стр.\n");
}

// Each place that cannot fit is named on stderr after the result line: texts too long for their
// rooms; a crossword word that no grid holds; an answer too long for its line even at 10 pt.
TEST(KviloCli, WarnsOfEachPlaceThatCannotFitAfterItsResult) {
    // Forty sentences overfill the frame in both levels, so one run must warn twice. Level 1 fills
    // pages 1 to 8, so the same exercise, on page 4 there, is on page 12 in level 2.
    Json long_sentences = DEFAULT_TEMPLATE();
    Json sentences = Json::array();
    for (int i = 0; i < 40; ++i)
        sentences.push_back("Днес в градината цъфти красива __________.");
    long_sentences["level1"]["filltext"]["sent"] = sentences;
    long_sentences["level2"]["filltext"]["sent"] = sentences;

    // Two different failures in one template. The fifteen-letter word is left out of the crossword
    // on page 6, while the long sentence fails only on its solved page: 8 worksheet pages and 1
    // key page put the solved pages at 10 to 17, and the warning names page 14.
    Json no_room = DEFAULT_TEMPLATE();
    no_room["level1"]["crossword"][5] = Json::array({"електроцентрала", "Там се прави ток."});
    // The bars part the pieces that the pupil puts in order. The warning quotes them joined by
    // spaces and cut after ten words with an ellipsis.
    no_room["level1"]["order_sentences"][0] =
        "Рано | сутринта | малката | Мария | и | големият | ѝ | брат | Петър | тръгнаха | заедно | "
        "с | баба | и | дядо | към | старата | гара | край | голямата | река | .";

    // `err` is the whole of stderr, so a missing, extra or reordered warning fails the row.
    struct Case {
        Json tpl;
        std::string args;
        std::string err;
    };
    const Case cases[] = {
        {long_sentences, "",
         "Внимание: Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно)): изреченията не "
         "се побират в рамката\n"
         "Внимание: Стр. 12 („Попълни думи в изречения“, Ниво 2 (по-трудно)): изреченията не "
         "се побират в рамката\n"},
        {no_room, "-l 1 --solved --crossword-numbers",
         "Внимание: Стр. 6 („Кръстословица“, Ниво 1 (по-лесно)): думата „електроцентрала“ не "
         "се побира в кръстословицата и е пропусната\n"
         "Внимание: Стр. 14 („Решение: Подреди думите в изречение“, Ниво 1 (по-лесно)): "
         "„Рано сутринта малката Мария и големият ѝ брат Петър тръгнаха…“ не се побира на "
         "мястото си\n"},
    };
    for (const auto& c : cases) {
        // A new folder for each row, so that a PDF from the row before cannot satisfy the check
        // that the file exists.
        TempDir dir;
        testing::write_bytes(dir / "t.json", template_file_bytes(c.tpl));
        const auto run = run_cli(dir, "generate -t t.json -o out.pdf " + c.args);
        // A place that does not fit is a warning and no failure: the exit code stays 0 and the PDF
        // is still written.
        EXPECT_EQ(run.exit_code, 0) << c.args;
        // Both rows come to 17 pages by different sums: 8 + 8 + 1 for two levels and a key, 8 + 1
        // + 8 for one level, its key and its solved pages.
        EXPECT_EQ(run.out, "out.pdf: 17 стр.\n");
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(fs::exists(dir / "out.pdf"));
    }
}

// In a class set, each pupil's worksheet names what its own pages lack, as its footers number
// them; the teacher's pages name theirs apart.
TEST(KviloCli, WarnsOfEachCharacterTheFontCannotDrawOnceWhereItFirstStands) {
    TempDir dir;
    // Two of the three names hold the character, in different places, and the third has none. That
    // gives the "2" in both warnings below.
    testing::write_bytes(dir / "names.txt", "王 Ли\nАна 王\nБоби\n");
    const auto run = run_cli(dir, "generate -l 1 --names names.txt -o out.pdf");
    EXPECT_EQ(run.exit_code, 0);
    // Three pupils, each with 8 pages and 1 key page, make 27.
    EXPECT_EQ(run.out, "out.pdf: 27 стр.\n");
    // Each pupil's pages are counted from 1, so the two worksheets share one warning about page 1
    // instead of naming two places in the whole PDF. The keys get a warning of their own, without
    // a page number.
    EXPECT_EQ(run.err,
              "Внимание: Стр. 1: шрифтът няма знака „王“ (U+738B); на мястото му е квадратче (в "
              "2 варианта)\n"
              "Внимание: шрифтът няма знака „王“ (U+738B); на мястото му е квадратче (в "
              "ключовете на 2 варианта)\n");
}

// A name with a control character is no name: a list saved as UTF-16 reads so.
TEST(KviloCli, RefusesAClassListWithAControlCharacterNamingItsLine) {
    TempDir dir;
    // The space after \x01 matters: a hex escape runs on for as long as hex digits follow it. The
    // bad name is on the second line, which is the line the message has to give.
    testing::write_bytes(dir / "names.txt", "Ана\nБоби\x01 Петров\n");
    const auto run = run_cli(dir, "generate --names names.txt -o out.pdf");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err,
              "Името на ред 2 съдържа управляващ знак (U+0001), който не се печата. Списъкът "
              "трябва да е текст в UTF-8, по едно име на ред.\n");
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
}

// Equal bytes mean that the PDF can hold nothing that changes from run to run, such as the time it
// was made, nor the name it was saved under, which differs here. Other tests rely on this when
// they compare whole PDFs to show that two inputs mean the same.
TEST(KviloCli, SameArgumentsSameFile) {
    TempDir dir;
    run_cli(dir, "generate -s 9 -o a.pdf");
    run_cli(dir, "generate -s 9 -o b.pdf");
    EXPECT_EQ(testing::read_bytes(dir / "a.pdf"), testing::read_bytes(dir / "b.pdf"));
}

// Windows hands a program its arguments and opens files in its own code page unless asked for
// UTF-8; these names do not survive that.
TEST(KviloCli, ReadsAndWritesFilesNamedInCyrillicWithSpaces) {
    TempDir dir;
    const std::string tpl = "шаблон за 2 клас.json";
    const std::string names = "списък на 2б.txt";
    const std::string out = "работен лист №1.pdf";
    // utf8_path makes the path from UTF-8 text. A path built directly from a narrow string would
    // be read in the code page on Windows, and the test would then create a file of another name.
    testing::write_bytes(dir.path() / utf8_path(tpl), template_file_bytes(DEFAULT_TEMPLATE()));
    testing::write_bytes(dir.path() / utf8_path(names), "Иван Петров\nМария Иванова\n");

    // The arguments go in as a list, so each name with spaces stays one argument.
    const auto run = run_cli_with(dir, {"generate", "-t", tpl, "-l", "1", "-o", out});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The result line has to give the name back unchanged, in UTF-8.
    EXPECT_EQ(run.out, out + ": 9 стр.\n");
    EXPECT_EQ(testing::read_bytes(dir.path() / utf8_path(out)).substr(0, 5), "%PDF-");

    const auto set = run_cli_with(dir, {"generate", "--names", names, "-o", "клас 2б.pdf"});
    EXPECT_EQ(set.exit_code, 0) << set.err;
    // Two pupils with 17 pages each, both levels and the key, make 34.
    EXPECT_EQ(set.out, "клас 2б.pdf: 34 стр.\n");
    EXPECT_TRUE(fs::exists(dir.path() / utf8_path("клас 2б.pdf")));

    const auto missing = run_cli_with(dir, {"validate", "няма го.json"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_THAT(missing.err, StartsWith("Не мога да заредя файла:\n\n"));
}

// A class list as schools keep them: a gradebook's table from an older Windows, in its code page,
// or a list Notepad saved as UTF-16, makes the same worksheets as the plain list of the names.
TEST(KviloCli, ReadsClassListsInWindowsEncodingsAndGradebookTables) {
    TempDir dir;
    testing::write_bytes(dir / "plain.txt", "Иван Петров\nМария Иванова\n");
    // "№;Име и фамилия;Бележка", then two pupils, in Windows-1251 with Windows' line ends.
    testing::write_bytes(dir / "gradebook.csv",
                         "\xB9;\xC8\xEC\xE5 \xE8 \xF4\xE0\xEC\xE8\xEB\xE8\xFF;"
                         "\xC1\xE5\xEB\xE5\xE6\xEA\xE0\r\n"
                         "1;\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2;5\r\n"
                         "2;\xCC\xE0\xF0\xE8\xFF \xC8\xE2\xE0\xED\xEE\xE2\xE0;\r\n");
    // FF FE is the byte order mark of little-endian UTF-16, so each unit below is written low byte
    // first: „И“, U+0418, becomes 18 04. The lines end in \r\n, unlike those of plain.txt, so the
    // \r must not become part of a name.
    std::string utf16 = "\xFF\xFE";
    for (const char16_t ch : std::u16string(u"Иван Петров\r\nМария Иванова\r\n")) {
        utf16 += static_cast<char>(ch & 0xFF);
        utf16 += static_cast<char>(ch >> 8);
    }
    testing::write_bytes(dir / "notepad.txt", utf16);

    // This PDF is the measure for the two others, so the test stops here if it was not made.
    const auto plain = run_cli(dir, "generate -l 1 --names plain.txt -o plain.pdf");
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    for (const std::string list : {"gradebook.csv", "notepad.txt"}) {
        const auto run = run_cli(dir, "generate -l 1 --names " + list + " -o " + list + ".pdf");
        EXPECT_EQ(run.exit_code, 0) << list << ": " << run.err;
        // The same seed and the same names give the same bytes, so equality shows that the heading
        // row, the numbers and the marks of the gradebook were dropped and the letters decoded
        // correctly. One wrong letter or one pupil too many would change the file.
        EXPECT_EQ(testing::read_bytes(dir / (list + ".pdf")),
                  testing::read_bytes(dir / "plain.pdf"))
            << list;
    }
}

TEST(KviloCli, BadUsageExitsTwoWithTheUsage) {
    TempDir dir;
    // The first row runs the program with no arguments at all, which counts as bad usage and not
    // as a request for help.
    for (const std::string args :
         {"", "generate -l 3", "generate -s x", "generate --bogus", "frobnicate", "validate"}) {
        const auto run = run_cli(dir, args);
        EXPECT_EQ(run.exit_code, 2) << args;
        EXPECT_THAT(run.err, HasSubstr("Употреба:")) << args;
        // The usage goes to stderr here, so a script that reads stdout gets nothing it could take
        // for a result.
        EXPECT_TRUE(run.out.empty()) << args;
    }
    // All the rows share one folder, so a single look at the end shows that none of them left a
    // file.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(KviloCli, FailuresPrintTheErrorsOwnMessage) {
    TempDir dir;
    // A missing name ending in .json is reported as a file that cannot be loaded. A bare word such
    // as „лято“ gets the message about built-in templates instead, as a later test shows.
    const auto missing = run_cli(dir, "generate -t missing.json");
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_THAT(missing.err, StartsWith("Не мога да заредя файла:\n\n"));

    // This is sound JSON with an empty questions list, so it loads and then fails the template's
    // own checks. generate puts "Невалиден шаблон: " before the finding and prints it on stderr,
    // while validate prints the bare finding on stdout.
    testing::write_bytes(dir / "short.json",
                         R"({"meta": 1, "questions": [], "level1": {}, "level2": {}})");
    const auto invalid = run_cli(dir, "generate -t short.json -o x.pdf");
    EXPECT_EQ(invalid.exit_code, 1);
    EXPECT_EQ(invalid.err, "Невалиден шаблон: Полето questions трябва да е непразен списък.\n");
    EXPECT_FALSE(fs::exists(dir / "x.pdf"));
}

TEST(KviloCli, GeneratesAClassSet) {
    TempDir dir;
    // The blank line, the spaces before a name and the \r must not count as names or parts of
    // them: three pupils remain, and 3 × 17 = 51 pages.
    testing::write_bytes(dir / "class.txt", "Иван Петров\n\n  Мария Иванова\r\nДара\n");
    const auto named = run_cli(dir, "generate --names class.txt");
    EXPECT_EQ(named.exit_code, 0) << named.err;
    // A class set has a default file name of its own, kvilo_klas_ and the level.
    EXPECT_EQ(named.out, "kvilo_klas_both.pdf: 51 стр.\n");
    EXPECT_TRUE(named.err.empty());

    const auto counted = run_cli(dir, "generate -l 1 --no-key --variants 4 -o set.pdf");
    EXPECT_EQ(counted.exit_code, 0) << counted.err;
    // Without the key each variant is 8 pages, so 4 × 8 = 32.
    EXPECT_EQ(counted.out, "set.pdf: 32 стр.\n");

    // --variants may stand beside --names when the two numbers agree, here 3 and 3, giving 3 × 9 =
    // 27 pages. The next test has them disagree.
    const auto agreeing = run_cli(dir, "generate -l 2 --variants 3 --names class.txt");
    EXPECT_EQ(agreeing.out, "kvilo_klas_2.pdf: 27 стр.\n");
}

TEST(KviloCli, RefusesABadClassSetAndWritesNothing) {
    // `message` is only the start of stderr, so a row can leave out what follows, such as the
    // reason after missing.txt.
    struct Case {
        std::string args;
        int exit_code;
        std::string message;
    };
    TempDir dir;
    std::string long_list;
    // Sixty-one names, one over the limit.
    for (int i = 1; i <= 61; ++i) {
        long_list += "Ученик " + std::to_string(i) + "\n";
    }
    testing::write_bytes(dir / "61.txt", long_list);
    testing::write_bytes(dir / "3.txt", "а\nб\nв\n");
    // This list holds only blank lines, which is reported differently from a file of no bytes at
    // all.
    testing::write_bytes(dir / "empty.txt", "\n \n");
    testing::write_bytes(dir / "long.txt", "Ана\n" + std::string(61, 'x') + "\n");
    // Exit code 2 marks what the arguments alone show to be wrong; 1 marks what comes out later,
    // from the list or from a clash between options. 9223372036854775807 is the largest signed
    // 64-bit number: it passes as a seed, but is refused for a set of two with exit code 1.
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
        // The folder is shared by all the rows, so a PDF left by one would fail the rows after it
        // too.
        EXPECT_FALSE(fs::exists(dir / "out.pdf")) << c.args;
    }
}

TEST(KviloCli, ValidatesTemplateFiles) {
    TempDir dir;
    testing::write_bytes(dir / "good.json", template_file_bytes(DEFAULT_TEMPLATE()));
    // An array is valid JSON, so this file loads and the finding goes to stdout. The file below
    // starts with a UTF-8 byte order mark and already fails to load, which is reported on stderr.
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

TEST(KviloCli, ValidatesTheOptionalPoolsAndRefusesAMalformedEntry) {
    TempDir dir;
    Json tpl = testing::every_pool_template();
    testing::write_bytes(dir / "pools.json", template_file_bytes(tpl));
    const auto good = run_cli(dir, "validate pools.json");
    EXPECT_EQ(good.exit_code, 0) << good.err;
    EXPECT_EQ(good.out, "Шаблонът изглежда валиден ✅\n");

    // Index 3 is the fourth entry: the messages count from 1, so the finding has to name „ред 4“.
    tpl["level2"]["gender_nouns"][3][1] = "ж";
    testing::write_bytes(dir / "gender.json", template_file_bytes(tpl));
    const auto bad = run_cli(dir, "validate gender.json");
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_EQ(bad.out, "level2.gender_nouns, ред 4: родът „ж“ трябва да е „m“, „f“ или „n“.\n");
}

TEST(KviloCli, PrintsTheBuiltInTemplate) {
    TempDir dir;
    const auto run = run_cli(dir, "template");
    EXPECT_EQ(run.exit_code, 0);
    // The output is the stored text itself and one line end, so redirecting it to a file gives a
    // template to start from.
    EXPECT_EQ(run.out, std::string(default_template_text()) + "\n");
}

TEST(KviloCli, ListsTheBuiltInTemplatesTheBasicOneFirst) {
    TempDir dir;
    const auto run = run_cli(dir, "templates");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> listed;
    // 0 stands for "no line read yet". It cannot be a real column, as a title is only looked for
    // from the first space on and so starts at 1 or later.
    std::size_t title_column = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t space = line.find(' ');
        const std::size_t title = line.find_first_not_of(' ', space);
        // A line without a space, or with nothing after it, gives npos; stopping here keeps substr
        // below from being called with it.
        ASSERT_NE(title, std::string::npos) << line;
        // The titles stand in one column after the names.
        EXPECT_EQ(title, title_column == 0 ? title : title_column) << line;
        title_column = title;
        // The first word has to be a name that -t and template accept, so each is looked up and
        // not just printed. The pointer is used right after, hence the ASSERT.
        const auto* builtin = find_builtin_template(line.substr(0, space));
        ASSERT_NE(builtin, nullptr) << line;
        // Everything from the title's column to the end of the line is compared, so titles of
        // several words are covered.
        EXPECT_EQ(line.substr(title), builtin->title);
        listed.push_back(line.substr(0, space));
    }
    ASSERT_EQ(listed.size(), builtin_templates().size());
    EXPECT_EQ(listed.front(), "osnoven");
    EXPECT_THAT(run.out, HasSubstr("esen"));
    EXPECT_THAT(run.out, HasSubstr("  Есен\n"));
}

TEST(KviloCli, PrintsABuiltInTemplateByItsName) {
    TempDir dir;
    const auto esen = run_cli(dir, "template esen");
    EXPECT_EQ(esen.exit_code, 0) << esen.err;
    EXPECT_EQ(esen.out, std::string(find_builtin_template("esen")->text) + "\n");
    // Templates go by their Latin names only: „есен“, which is the title in small letters, finds
    // nothing. The error lists the names that would work.
    const auto unknown = run_cli(dir, "template есен");
    EXPECT_EQ(unknown.exit_code, 1);
    EXPECT_TRUE(unknown.out.empty());
    EXPECT_EQ(unknown.err, "Няма вграден шаблон „есен“.\nВградените шаблони са: " +
                               builtin_template_names() + ".\n");
}

// A name reaches a built-in template; a file of that name, where there is one, is the teacher's
// own and comes first.
TEST(KviloCli, TakesATemplateByItsNameOrItsFileTheFileFirst) {
    TempDir dir;
    const BuiltinTemplate& zima = *find_builtin_template("zima");
    // The file has the built-in template's own text, and nothing called just "zima" exists yet.
    // Equal PDFs therefore show that the bare name reached the built-in template.
    testing::write_bytes(dir / "zima.json", zima.text);
    ASSERT_EQ(run_cli(dir, "generate -t zima -o by_name.pdf").exit_code, 0);
    ASSERT_EQ(run_cli(dir, "generate -t zima.json -o by_file.pdf").exit_code, 0);
    EXPECT_EQ(testing::read_bytes(dir / "by_name.pdf"), testing::read_bytes(dir / "by_file.pdf"));

    // One changed clue sets this template apart from the built-in one, so the PDFs can show which
    // of the two was used.
    Json own = zima.parsed();
    own["level1"]["crossword"][0][1] = "Мяука и мърка.";
    // Now a file has exactly the built-in name. own.json holds the same bytes under a name that
    // cannot be confused, and the PDF made from it is what "-t zima" must match from here on.
    testing::write_bytes(dir / "zima", template_file_bytes(own));
    testing::write_bytes(dir / "own.json", template_file_bytes(own));
    ASSERT_EQ(run_cli(dir, "generate -t zima -o by_name.pdf").exit_code, 0);
    ASSERT_EQ(run_cli(dir, "generate -t own.json -o by_file.pdf").exit_code, 0);
    EXPECT_EQ(testing::read_bytes(dir / "by_name.pdf"), testing::read_bytes(dir / "by_file.pdf"));

    // Neither a file nor a built-in template has these names, so the message has to say both.
    // generate and validate must answer alike.
    for (const std::string command : {"generate -t лято -o x.pdf", "validate lyato2"}) {
        const auto unknown = run_cli(dir, command);
        EXPECT_EQ(unknown.exit_code, 1) << command;
        EXPECT_THAT(unknown.err, StartsWith("Няма вграден шаблон „"));
        EXPECT_THAT(unknown.err, HasSubstr("“, нито файл с това име.\nВградените шаблони са: " +
                                           builtin_template_names() + ".\n"));
    }
    EXPECT_FALSE(fs::exists(dir / "x.pdf"));
}

TEST(KviloCli, ValidateNamesUnknownWordsAsWarningsAndPasses) {
    TempDir dir;
    Json tpl = DEFAULT_TEMPLATE();
    // The two misspelt words are set with level 2 first, but the warnings come out with level 1
    // first. Index 3 is reported as „ред 4“ and index 2 as „ред 3“.
    tpl["level2"]["filltext"]["bank"][3] = "училеще";
    tpl["level1"]["crossword"][2][1] = "Тече и има бряк.";
    testing::write_bytes(dir / "typos.json", template_file_bytes(tpl));
    const auto typos = run_cli(dir, "validate typos.json");
    // Unknown words do not make a template invalid, so the exit code stays 0.
    EXPECT_EQ(typos.exit_code, 0) << typos.err;
    EXPECT_EQ(typos.out,
              "Шаблонът изглежда валиден ✅\n"
              "Внимание: level1.crossword, ред 3: непозната дума „бряк“\n"
              "Внимание: level2.filltext.bank, ред 4: непозната дума „училеще“\n");

    // The misspelt words are still in the template, so this shows that an invalid one gets exit
    // code 1 and its warnings as well.
    tpl["questions"] = Json::array();
    testing::write_bytes(dir / "invalid.json", template_file_bytes(tpl));
    const auto invalid = run_cli(dir, "validate invalid.json");
    EXPECT_EQ(invalid.exit_code, 1);
    EXPECT_THAT(invalid.out, StartsWith("Полето questions трябва да е непразен списък.\n"
                                        "Внимание: level1.crossword, ред 3"));

    // validate also takes a built-in name. The whole output is compared, so a word in this
    // template that the check did not know would fail the test.
    const auto esen = run_cli(dir, "validate esen");
    EXPECT_EQ(esen.exit_code, 0) << esen.err;
    EXPECT_EQ(esen.out, "Шаблонът изглежда валиден ✅\n");
}

// What would print nonsense and the unknown words are one list of warnings, after the message and
// before nothing else: the places first, in the template's order, then the words.
TEST(KviloCli, ValidateNamesWhatWouldPrintNonsenseBeforeTheUnknownWords) {
    TempDir dir;
    Json tpl = DEFAULT_TEMPLATE();
    // One unknown word and two places that would print nonsense, set in the reverse of the order
    // they are reported in: level 1, then level 2, and the unknown word last although its level
    // was edited first.
    tpl["level2"]["filltext"]["bank"][3] = "училеще";
    tpl["level2"]["crossword"][4][0] = "";
    tpl["level1"]["ortho_words"][0][0] = "котка";
    testing::write_bytes(dir / "nonsense.json", template_file_bytes(tpl));
    const auto run = run_cli(dir, "validate nonsense.json");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // validate lists its warnings on stdout with the verdict, while generate sends its own to
    // stderr.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "Шаблонът изглежда валиден ✅\n"
              "Внимание: level1.ortho_words, ред 1: в образеца „котка“ няма „__“ на мястото на "
              "липсващата буква.\n"
              "Внимание: level2.crossword, ред 5: думата е празна.\n"
              "Внимание: level2.filltext.bank, ред 4: непозната дума „училеще“\n");
}

// Help that was asked for goes to stdout with exit code 0, unlike the usage shown after a mistake.
// Only the start of the version line is compared, so a new version number does not break the test.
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
