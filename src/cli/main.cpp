// kvilo-cli: the worksheet generator for scripts and headless use.

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/console.hpp"
#include "cli/template_argument.hpp"
#include "platform/utf8_path.hpp"
#include "template/builtin_templates.hpp"
#include "template/default_template.hpp"
#include "template/dictionary.hpp"
#include "template/validate.hpp"
#include "template/validation_warnings.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/output_file.hpp"

namespace {

using namespace kvilo;
using namespace kvilo::cli;

// The exit codes are what a script sees: 2 for words that make no command, 1 for a command that
// failed or a template that is not valid.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE =
    "Употреба:\n"
    "  kvilo-cli generate [-t ФАЙЛ|ИМЕ] [-l 1|2|both] [-s SEED] [--no-key] [-o ИЗХОД]\n"
    "                     [--variants N] [--names ФАЙЛ] [--solved] [--crossword-numbers]\n"
    "                     [--compact] [--duplex] [--classroom]\n"
    "  kvilo-cli validate ФАЙЛ|ИМЕ\n"
    "  kvilo-cli templates\n"
    "  kvilo-cli template [ИМЕ]\n"
    "  kvilo-cli --help | --version\n";

// Begins with an empty line because it is printed straight after USAGE. The defaults and limits
// here are plain text: a change to the defaults in `GenerateCommand` or to MAX_VARIANTS has to be
// repeated by hand.
constexpr const char* HELP =
    "\n"
    "generate   Генерира PDF с упражнения.\n"
    "  -t, --template ФАЙЛ|ИМЕ\n"
    "                       шаблон (JSON) или името на вграден шаблон (виж\n"
    "                       templates); файл с това име, ако има такъв, е с\n"
    "                       предимство; без -t: основният вграден шаблон\n"
    "  -l, --level 1|2|both ниво (по подразбиране: both)\n"
    "  -s, --seed ЧИСЛО     seed (по подразбиране: 42)\n"
    "      --no-key         без страница с ключ за учителя\n"
    "  -o, --output ИЗХОД   PDF файл (по подразбиране: kvilo_exercises_{ниво}.pdf,\n"
    "                       а за комплект за клас: kvilo_klas_{ниво}.pdf)\n"
    "      --variants N     комплект за клас: N работни листа (1–60) със seed SEED,\n"
    "                       SEED+1, …; ключовете за учителя са накрая\n"
    "      --names ФАЙЛ     списък на класа (по едно име на ред, в UTF-8, UTF-16 или\n"
    "                       Windows-1251; от .csv и .tsv колоната „Име“): по един\n"
    "                       работен лист с името на всеки ученик\n"
    "      --solved         след ключа: всички страници още веднъж, с отговорите,\n"
    "                       вписани в червено (само с ключа)\n"
    "      --crossword-numbers\n"
    "                       истинска кръстословица: буквите се допират само където\n"
    "                       думите се пресичат; номера в клетките, описания\n"
    "                       „Водоравно“ и „Отвесно“ с броя на буквите\n"
    "      --compact        пести хартия: задачите на едно ниво една под друга,\n"
    "                       докато се побират на листа\n"
    "      --duplex         за двустранен печат: листовете на всеки ученик и\n"
    "                       ключът започват на нечетна страница\n"
    "      --classroom      за класната стая: място за писане (редове през 1 см,\n"
    "                       дълги редове за преписване, ред под всяко изречение,\n"
    "                       празни места по-широки от думите за избор), задачите\n"
    "                       номерирани веднъж през целия работен лист, ред за име,\n"
    "                       клас и дата, думите за избор разбъркани, номера в\n"
    "                       кръстословицата, ключ по задачи; с --compact лист,\n"
    "                       който е още наполовина празен, взема следващата\n"
    "                       задача, която се побира на него\n"
    "validate   Проверява шаблон (JSON) или вграден шаблон; непознатите думи\n"
    "           (по речника hunspell-bg) са предупреждения и не са грешка.\n"
    "templates  Изброява вградените шаблони: име и заглавие, по един на ред.\n"
    "template   Извежда основния вграден шаблон или вградения шаблон ИМЕ.\n";

// Builds the set from a class list, from a number of variants, or from neither, which leaves one
// variant and no names. Beside a list, `--variants` may only confirm its length: 25 with 25 names
// passes, 24 stops the run before anything is written.
ClassSet class_set_of(const GenerateCommand& command) {
    ClassSet set;
    if (command.names_file) {
        set.names = read_class_list_file(utf8_path(*command.names_file));
        if (command.variants && *command.variants != set.size()) {
            throw std::runtime_error("Броят варианти (" + std::to_string(*command.variants) +
                                     ") не съвпада с броя имена в списъка (" +
                                     std::to_string(set.size()) + ").");
        }
    }
    set.variants = command.variants.value_or(1);
    return set;
}

// Saving over an input would replace the teacher's template or class list with the PDF.
void refuse_input_as_output(const std::string& out, const std::optional<std::string>& input,
                            std::string_view what) {
    // Compares the files the two paths lead to, not their spelling. An input that was not given
    // has nothing to protect and passes.
    if (input && is_same_file(utf8_path(out), utf8_path(*input))) {
        throw std::runtime_error("Изходният файл " + input_as_output_text(out, what, *input) +
                                 " Избери друго име с -o.");
    }
}

// Everything that can refuse the run comes first: loading the template, reading the class list,
// comparing the paths. Only then does `build_pdf` get the output path. A failure on the way is
// thrown and reaches `main`, which prints it and returns EXIT_FAILED.
int run(const GenerateCommand& command) {
    // The built-in template is used where it stands, not copied.
    std::optional<Template> loaded;
    if (command.template_file) {
        loaded = load_template_argument(*command.template_file);
    }
    // `tpl` refers into `loaded` when a template was named, so `loaded` has to live as long as
    // `tpl` is used.
    const Template& tpl = loaded ? *loaded : DEFAULT_TEMPLATE();
    const ClassSet set = class_set_of(command);
    const std::string stem = set.is_single() ? "kvilo_exercises_" : "kvilo_klas_";
    // Without `-o` the name comes from the kind of set and the level: a single worksheet with the
    // default level gives kvilo_exercises_both.pdf, a class set of level 1 gives kvilo_klas_1.pdf,
    // both in the current folder.
    const std::string out = command.output.value_or(stem + command.level + ".pdf");
    refuse_input_as_output(out, command.template_file, "самият шаблон");
    refuse_input_as_output(out, command.names_file, "самият списък на класа");
    // The options are passed by position, and several neighbours are bools, so a swapped pair
    // would still compile. Keep their order in step with the type that `build_pdf` takes.
    const BuiltPdf pdf = build_pdf(
        utf8_path(out), tpl,
        {command.level, command.include_key, command.seed, command.solved,
         command.crossword_numbers, set, command.compact, command.duplex, command.classroom});
    // The result goes to standard output and the warnings to standard error, so a script can read
    // the one without the other. The flush puts this line ahead of the warnings when both reach
    // the same terminal.
    std::cout << out << ": " << pdf.pages << " стр.\n" << std::flush;
    // The worksheet is written all the same; these places need a shorter text in the template.
    for (const auto& warning : pdf.warnings) {
        std::cerr << "Внимание: " << warning << "\n";
    }
    return EXIT_OK;
}

// The verdict and the warnings are this command's result, so they go to standard output even when
// the template is not valid. A template that cannot be loaded throws instead, and its message goes
// to standard error; the exit code is 1 in both cases.
int run(const ValidateCommand& command) {
    const Template tpl = load_template_argument(command.file);
    const auto result = validate_template(tpl);
    std::cout << result.msg << "\n";
    // What would print nonsense and the unknown words are for the teacher to look at; they never
    // make the template invalid.
    const auto dictionary = load_dictionary(DictionarySearch::from_environment());
    for (const auto& line : validation_warnings(tpl, dictionary.get())) {
        std::cout << "Внимание: " << line << "\n";
    }
    // Only the verdict decides the exit code; the warnings above have no part in it.
    return result.ok ? EXIT_OK : EXIT_FAILED;
}

int run(const TemplateCommand& command) {
    // Without a name the first template in the list is printed, so the order of that list matters
    // here. An unknown name throws from `builtin_named`.
    const BuiltinTemplate& builtin =
        command.name ? builtin_named(*command.name) : builtin_templates().front();
    std::cout << builtin.text << "\n";
    return EXIT_OK;
}

// A name and a title a line, the names padded to one width so that the titles stand in a column.
int run(const TemplatesCommand&) {
    // The first pass finds the longest name, the second prints. With names of 4 and 7 characters
    // the padding is 5 and 2 spaces, so both titles start after 9 columns. The width is at least
    // each name's size, so the subtraction cannot wrap below zero. Sizes are in bytes, which equal
    // columns only for ASCII names.
    std::size_t width = 0;
    for (const auto& builtin : builtin_templates()) {
        width = std::max(width, builtin.name.size());
    }
    for (const auto& builtin : builtin_templates()) {
        std::cout << builtin.name << std::string(width - builtin.name.size() + 2, ' ')
                  << builtin.title << "\n";
    }
    return EXIT_OK;
}

int run(const HelpCommand&) {
    std::cout << USAGE << HELP;
    return EXIT_OK;
}

int run(const VersionCommand&) {
    std::cout << "kvilo-cli " << KVILO_VERSION << "\n";
    return EXIT_OK;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before anything is printed, since the usage errors are already in Cyrillic.
    use_utf8_console();
    // Declared outside the `try` so that the second block can use it. Until parsing succeeds it
    // holds a default `GenerateCommand`, the variant's first type, which is never run because a
    // usage error returns first.
    Command command;
    try {
        command = parse_command_line(utf8_arguments(argc, argv));
    } catch (const UsageError& e) {
        // Only the short usage follows the message; the full help is left to `--help`.
        std::cerr << e.what() << "\n\n" << USAGE;
        return EXIT_USAGE;
    }
    try {
        // The type held in the variant picks the `run` overload, and its result is the exit code.
        // A new type in `Command` does not compile until it has a `run` of its own.
        return std::visit([](const auto& c) { return run(c); }, command);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return EXIT_FAILED;
    }
}
