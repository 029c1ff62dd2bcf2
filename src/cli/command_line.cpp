/*
 * Turns the words of the command line into one `Command` value, and does no work beyond that. The
 * first word picks the command; for `generate` the rest go through a loop over the options, while
 * the other commands check at most how many words they got. Whatever does not fit ends in a
 * `UsageError` with a Bulgarian message, so a returned command has passed the checks made here.
 */
#include "cli/command_line.hpp"

#include "generator/seed.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo::cli {

namespace {

// The value after an option, or a usage error when the line ends there.
const std::string& value_of(const std::vector<std::string>& args, std::size_t& i) {
    // `i` is the caller's loop index: it moves onto the value, so the loop's own step then goes
    // past it. The next word is taken whatever it looks like, which lets `-s -5` hand "-5" to the
    // number check.
    if (i + 1 >= args.size()) {
        throw UsageError("Липсва стойност след " + args[i] + ".");
    }
    return args[++i];
}

GenerateCommand parse_generate(const std::vector<std::string>& args) {
    GenerateCommand command;
    // Starts at 1 because args[0] is the word `generate` itself. An option given twice keeps its
    // last value.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-t" || arg == "--template") {
            command.template_file = value_of(args, i);
        } else if (arg == "-l" || arg == "--level") {
            command.level = value_of(args, i);
            if (command.level != "1" && command.level != "2" && command.level != "both") {
                throw UsageError("Нивото трябва да е 1, 2 или both, а не „" + command.level + "“.");
            }
        } else if (arg == "-s" || arg == "--seed") {
            const std::string& text = value_of(args, i);
            const auto seed = parse_seed(text);
            // Asks whether there is a number at all, not whether it differs from zero.
            if (!seed) {
                throw UsageError("Seed трябва да е цяло число, а не „" + text + "“.");
            }
            command.seed = *seed;
        } else if (arg == "--no-key") {
            command.include_key = false;
        } else if (arg == "--solved") {
            command.solved = true;
        } else if (arg == "--crossword-numbers") {
            command.crossword_numbers = true;
        } else if (arg == "--compact") {
            command.compact = true;
        } else if (arg == "--duplex") {
            command.duplex = true;
        } else if (arg == "--classroom") {
            command.classroom = true;
        } else if (arg == "--variants") {
            const std::string& text = value_of(args, i);
            const auto count = parse_seed(text);
            // The range is checked on the wide number, before the cast to int below. "0" and "abc"
            // both end in this message.
            if (!count || *count < 1 || *count > MAX_VARIANTS) {
                throw UsageError("Броят варианти трябва да е цяло число от 1 до " +
                                 std::to_string(MAX_VARIANTS) + ", а не „" + text + "“.");
            }
            command.variants = static_cast<int>(*count);
        } else if (arg == "--names") {
            command.names_file = value_of(args, i);
        } else if (arg == "-o" || arg == "--output") {
            command.output = value_of(args, i);
        } else {
            throw UsageError("Непозната опция: " + arg);
        }
    }
    // The solved pages follow the key; without it there is nowhere for them to go.
    if (command.solved && !command.include_key) {
        // Checked after the loop, so that `--no-key --solved` and `--solved --no-key` are refused
        // alike.
        throw UsageError("--solved иска ключа: не може заедно с --no-key.");
    }
    return command;
}

}  // namespace

Command parse_command_line(const std::vector<std::string>& args) {
    if (args.empty()) {
        throw UsageError("Липсва команда.");
    }
    const std::string& name = args[0];
    // Words after a help or version request are ignored, not refused.
    if (name == "--help" || name == "-h" || name == "help") {
        return HelpCommand{};
    }
    if (name == "--version") {
        return VersionCommand{};
    }
    if (name == "generate") {
        return parse_generate(args);
    }
    if (name == "validate") {
        // The count includes the command's own word: two means `validate` and one file.
        if (args.size() != 2) {
            throw UsageError("validate иска точно един файл.");
        }
        return ValidateCommand{args[1]};
    }
    if (name == "template") {
        if (args.size() > 2) {
            throw UsageError("template приема най-много едно име.");
        }
        return TemplateCommand{args.size() == 2 ? std::optional(args[1]) : std::nullopt};
    }
    if (name == "templates") {
        if (args.size() != 1) {
            throw UsageError("templates не приема аргументи.");
        }
        return TemplatesCommand{};
    }
    throw UsageError("Непозната команда: " + name);
}

}  // namespace kvilo::cli
