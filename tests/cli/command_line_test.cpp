/*
 * Checks how a list of arguments, given without the program's name, turns into a command. Each
 * accepted list goes through parse_command_line, which returns a variant; std::get throws when the
 * variant holds another command than the expected one, so a wrong choice fails the test before any
 * field is read. Refused lists must throw UsageError instead. The file names are plain text here:
 * the tests create no files, so parsing has to succeed without them.
 */
#include "cli/command_line.hpp"

#include <gtest/gtest.h>

namespace kvilo::cli {
namespace {

// An option that was not given stays nullopt rather than becoming an empty string, so the two can
// be told apart; level and seed fall back to "both" and 42.
TEST(CommandLine, GenerateDefaults) {
    const auto command = std::get<GenerateCommand>(parse_command_line({"generate"}));
    EXPECT_EQ(command.template_file, std::nullopt);
    EXPECT_EQ(command.level, "both");
    EXPECT_TRUE(command.include_key);
    EXPECT_EQ(command.seed, 42);
    EXPECT_EQ(command.output, std::nullopt);
    EXPECT_FALSE(command.solved);
    EXPECT_FALSE(command.crossword_numbers);
    EXPECT_FALSE(command.compact);
    EXPECT_FALSE(command.duplex);
    EXPECT_FALSE(command.classroom);
}

// The choices that change how the worksheet looks or goes on paper, alone and together.
TEST(CommandLine, GenerateWithItsChoices) {
    // `classroom` stands last with a default, so only the rows that expect it name it; the other
    // four flags are spelled out in every row.
    struct Case {
        std::vector<std::string> args;
        bool solved;
        bool numbers;
        bool compact;
        bool duplex;
        bool classroom = false;
    };
    // Every row checks all five flags, so an option that also switched on another one would fail.
    // --no-key goes with --crossword-numbers here, though BadUsage refuses it with --solved.
    for (const auto& c : {
             Case{{"generate", "--solved"}, true, false, false, false},
             Case{{"generate", "--crossword-numbers"}, false, true, false, false},
             Case{{"generate", "--crossword-numbers", "--solved", "-l", "1"},
                  true,
                  true,
                  false,
                  false},
             Case{{"generate", "--no-key", "--crossword-numbers"}, false, true, false, false},
             Case{{"generate", "--compact"}, false, false, true, false},
             Case{{"generate", "--duplex", "-l", "1"}, false, false, false, true},
             Case{{"generate", "--duplex", "--variants", "3", "--compact"},
                  false,
                  false,
                  true,
                  true},
             Case{{"generate", "--classroom"}, false, false, false, false, true},
             Case{{"generate", "--classroom", "--compact", "--solved"},
                  true,
                  false,
                  true,
                  false,
                  true},
         }) {
        const auto command = std::get<GenerateCommand>(parse_command_line(c.args));
        const auto args = ::testing::PrintToString(c.args);
        EXPECT_EQ(command.solved, c.solved) << args;
        EXPECT_EQ(command.crossword_numbers, c.numbers) << args;
        EXPECT_EQ(command.compact, c.compact) << args;
        EXPECT_EQ(command.duplex, c.duplex) << args;
        EXPECT_EQ(command.classroom, c.classroom) << args;
    }
}

TEST(CommandLine, GenerateWithEveryOption) {
    // The -17 after -s has to be taken as the seed, although it starts with a dash as options do.
    const auto command = std::get<GenerateCommand>(parse_command_line(
        {"generate", "-t", "t.json", "--level", "2", "-s", "-17", "--no-key", "-o", "x.pdf"}));
    EXPECT_EQ(command.template_file, "t.json");
    EXPECT_EQ(command.level, "2");
    EXPECT_FALSE(command.include_key);
    EXPECT_EQ(command.seed, -17);
    EXPECT_EQ(command.output, "x.pdf");
}

TEST(CommandLine, GenerateAClassSet) {
    const auto command = std::get<GenerateCommand>(
        parse_command_line({"generate", "--variants", "25", "--names", "class.txt"}));
    EXPECT_EQ(command.variants, 25);
    EXPECT_EQ(command.names_file, "class.txt");
    // Without the two options both fields are unset, so a plain worksheet differs from a set of
    // one.
    const auto plain = std::get<GenerateCommand>(parse_command_line({"generate"}));
    EXPECT_EQ(plain.variants, std::nullopt);
    EXPECT_EQ(plain.names_file, std::nullopt);
}

TEST(CommandLine, OtherCommands) {
    EXPECT_EQ(std::get<ValidateCommand>(parse_command_line({"validate", "f.json"})).file, "f.json");
    EXPECT_EQ(std::get<TemplateCommand>(parse_command_line({"template"})).name, std::nullopt);
    EXPECT_EQ(std::get<TemplateCommand>(parse_command_line({"template", "esen"})).name, "esen");
    EXPECT_TRUE(std::holds_alternative<TemplatesCommand>(parse_command_line({"templates"})));
    EXPECT_TRUE(std::holds_alternative<HelpCommand>(parse_command_line({"--help"})));
    EXPECT_TRUE(std::holds_alternative<VersionCommand>(parse_command_line({"--version"})));
}

TEST(CommandLine, BadUsage) {
    // The variant counts 0 and 61 lie just outside the accepted 1 to 60. "Both" shows that levels
    // are matched by case, and the twenty-digit seed is too big for 64 bits, so it must be refused
    // and not wrapped round. --solved with --no-key is listed in both orders because the clash can
    // only be judged once all the arguments are known.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"draw"},
        {"generate", "--colour"},
        {"generate", "-l", "3"},
        {"generate", "-l", "Both"},
        {"generate", "-s", "4.2"},
        {"generate", "-s", "abc"},
        {"generate", "-s", "99999999999999999999"},
        {"generate", "-o"},
        {"validate"},
        {"validate", "a", "b"},
        {"template", "esen", "zima"},
        {"templates", "esen"},
        {"generate", "--variants", "0"},
        {"generate", "--variants", "61"},
        {"generate", "--variants", "-3"},
        {"generate", "--variants", "2.5"},
        {"generate", "--variants"},
        {"generate", "--names"},
        // Solved pages follow the key.
        {"generate", "--solved", "--no-key"},
        {"generate", "--no-key", "--solved"},
    };
    for (const auto& args : cases) {
        EXPECT_THROW(parse_command_line(args), UsageError) << ::testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace kvilo::cli
