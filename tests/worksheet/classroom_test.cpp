// "За класната стая": paper a class can follow. Read back from the drawing of real worksheets,
// as the pupil and the teacher read the pages: the task numbers in their order, the name line,
// the crossword's numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "pages/classroom.hpp"
#include "pages/frame.hpp"
#include "pages/text_pieces.hpp"
#include "pdf/font_registry.hpp"
#include "support/case_names.hpp"
#include "support/layout_check.hpp"
#include "support/temp_dir.hpp"
#include "support/template_fixtures.hpp"
#include "template/builtin_templates.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/compact_sheets.hpp"
#include "worksheet/exercise_pages.hpp"

namespace kvilo {
namespace {

using testing::PrintTo;
using testing::RecordingCanvas;

// A second template: one of the themes, with words and sentences of its own.
Template city() {
    return find_builtin_template("grad")->parsed();
}

WorksheetOptions classroom(std::string_view which, std::int64_t seed) {
    WorksheetOptions options{std::string(which), true, seed};
    options.classroom = true;
    return options;
}

struct Drawn {
    RecordingCanvas canvas;
    std::string f_bold;
    int pages = 0;
};

// The worksheet, or the class set, as the teacher's PDF draws it.
Drawn draw(const Template& tpl, const WorksheetOptions& options) {
    Drawn d;
    const auto recorded = record_worksheet(tpl, options);
    replay(recorded.drawing, d.canvas);
    d.f_bold = register_cyrillic_fonts(FontSearch::from_environment()).second;
    d.pages = recorded.pages;
    return d;
}

// The task numbers of the pupil's and the solved pages in drawing order: each task heading's bold
// number, and the underline task, which carries its number in its one bold string.
std::vector<int> task_numbers(const Drawn& d) {
    static const std::regex heading(R"(^(\d+)\.$)");
    static const std::regex underline(R"(^(\d+)\. Подчертай)");
    std::vector<int> numbers;
    for (const auto& t : d.canvas.texts) {
        std::smatch m;
        if (t.state.font != d.f_bold)
            continue;
        if ((t.state.size == 13.5 && std::regex_match(t.text, m, heading)) ||
            (t.state.size == 12 && std::regex_search(t.text, m, underline))) {
            numbers.push_back(std::stoi(m[1]));
        }
    }
    return numbers;
}

std::vector<int> one_to(int n) {
    std::vector<int> numbers;
    for (int i = 1; i <= n; ++i)
        numbers.push_back(i);
    return numbers;
}

struct NumbersCase {
    std::string name;
    std::string which;
    bool compact;
    bool solved;
    int tasks;  // on the pupil's pages
};

class ClassroomNumbers : public ::testing::TestWithParam<NumbersCase> {};

// Every task number is said once: 1, 2, 3 … through the pupil's pages, both levels and the verb
// pages included, and the solved pages repeat the same numbers in the same order.
TEST_P(ClassroomNumbers, TasksAreNumberedOnceThroughTheWorksheet) {
    const auto& c = GetParam();
    for (const auto& tpl : {DEFAULT_TEMPLATE(), city()}) {
        auto options = classroom(c.which, 42);
        options.compact = c.compact;
        options.solved = c.solved;
        std::vector<int> expected = one_to(c.tasks);
        if (c.solved)
            expected.insert(expected.end(), expected.begin(), expected.end());
        EXPECT_EQ(task_numbers(draw(tpl, options)), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Worksheets, ClassroomNumbers,
                         ::testing::Values(NumbersCase{"both", "both", false, false, 24},
                                           NumbersCase{"level_2", "2", false, false, 12},
                                           NumbersCase{"both_compact", "both", true, false, 24},
                                           NumbersCase{"both_solved", "both", false, true, 24},
                                           NumbersCase{"level_1_compact_solved", "1", true, true,
                                                       12}),
                         testing::CaseName());

// Without the classroom layout each page keeps its own numbers, the verb pages starting again.
TEST(ClassroomNumbers, PlainWorksheetKeepsEachPagesOwnNumbers) {
    const auto d = draw(DEFAULT_TEMPLATE(), {"1", false, 42});
    EXPECT_EQ(task_numbers(d), (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2, 2, 3, 4, 5}));
}

// A two-digit number keeps a space before its instruction.
TEST(ClassroomNumbers, InstructionStartsAfterATwoDigitNumber) {
    const auto d = draw(DEFAULT_TEMPLATE(), classroom("both", 42));
    bool found = false;
    const auto& texts = d.canvas.texts;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        if (texts[i].text != "24.")
            continue;
        found = true;
        const double number_end =
            texts[i].x + text_width(d.f_bold, texts[i].state.size, texts[i].text);
        EXPECT_GE(texts[i + 1].x - number_end, cm(0.15)) << texts[i + 1].text;
    }
    EXPECT_TRUE(found);
}

// The texts of the name line on page `page`, from its first label on.
std::vector<std::string> name_line_on(const RecordingCanvas& canvas, int page) {
    std::vector<std::string> line;
    for (const auto& t : canvas.texts_on(page)) {
        if (!line.empty() || t.text == "Име:")
            line.push_back(t.text);
        if (t.text == "Дата:")
            break;
    }
    return line;
}

// Each pupil's first page, and only it, carries the name line under the band; a class set with
// names writes each pupil's name on it, between "Име:" and "Клас:". The exercise below moves down
// to make room: the first heading stands NAME_LINE_ROOM lower than on a plain page.
TEST(ClassroomNameLine, StandsOnEachPupilsFirstPage) {
    auto options = classroom("1", 42);
    options.include_key = false;
    options.set.names = {"Иван Петров", "Мария Иванова"};
    const auto d = draw(DEFAULT_TEMPLATE(), options);
    const int per_pupil = d.pages / 2;
    for (int p = 0; p < d.pages; ++p) {
        const auto line = name_line_on(d.canvas, p);
        if (p == 0)
            EXPECT_EQ(line, (std::vector<std::string>{"Име:", "Иван Петров", "Клас:", "Дата:"}));
        else if (p == per_pupil)
            EXPECT_EQ(line, (std::vector<std::string>{"Име:", "Мария Иванова", "Клас:", "Дата:"}));
        else
            EXPECT_TRUE(line.empty()) << p;
    }
    const auto plain = draw(DEFAULT_TEMPLATE(), {"1", false, 42});
    EXPECT_NEAR(d.canvas.text("1.").y, plain.canvas.text("1.").y - NAME_LINE_ROOM, 1e-9);

    // The name stands on its line, in room of its own.
    const auto pdf_options = options;
    testing::TempDir dir;
    testing::write_bytes(dir / "set.pdf", render_pdf(DEFAULT_TEMPLATE(), pdf_options).bytes);
    const auto faults = testing::layout_faults(testing::read_words(dir / "set.pdf"), d.canvas);
    EXPECT_EQ(faults.count(), 0u) << faults.listing();
}

// On compact sheets the first sheet carries it, over the first exercise, and so does its solved
// copy; without a class list its line is empty.
TEST(ClassroomNameLine, CompactFirstSheetCarriesIt) {
    auto options = classroom("both", 7);
    options.compact = true;
    options.solved = true;
    const auto d = draw(DEFAULT_TEMPLATE(), options);
    std::vector<int> with_line;
    for (int p = 0; p < d.pages; ++p) {
        if (!name_line_on(d.canvas, p).empty()) {
            with_line.push_back(p);
            EXPECT_EQ(name_line_on(d.canvas, p),
                      (std::vector<std::string>{"Име:", "Клас:", "Дата:"}));
        }
    }
    ASSERT_EQ(with_line.size(), 2u);
    EXPECT_EQ(with_line[0], 0);
    EXPECT_EQ(d.canvas.texts_on(with_line[1])[1].text, "Решение");
}

// The classroom layout turns the crossword's numbers on: the key lists its words by number.
TEST(ClassroomCrossword, NumbersAreOn) {
    auto prepared =
        prepare_worksheet(DEFAULT_TEMPLATE(), classroom("1", 42), FontSearch::from_environment());
    EXPECT_TRUE(prepared.crossword_numbers);
    const auto& lines = prepared.plan.key_lines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("] Водоравно ") != std::string::npos;
    }));
}

// Whether the answers stand in `bank` in the order of their gaps: each after the one before.
bool in_gap_order(const std::vector<std::string>& bank, const std::vector<std::string>& answers) {
    std::size_t from = 0;
    for (const auto& answer : answers) {
        const auto at =
            std::find(bank.begin() + static_cast<std::ptrdiff_t>(from), bank.end(), answer);
        if (at == bank.end())
            return false;
        from = static_cast<std::size_t>(at - bank.begin()) + 1;
    }
    return true;
}

std::vector<std::string> texts_of(const Json& list) {
    return list.get<std::vector<std::string>>();
}

std::vector<std::string> sorted(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    return words;
}

// The choose task's bank as drawn: "Думи за избор: a, b, c, d", on one line.
std::vector<std::string> drawn_choose_banks(const RecordingCanvas& canvas) {
    static const std::string lead = "Думи за избор: ";
    std::vector<std::string> banks;
    for (const auto& t : canvas.texts) {
        if (t.text.starts_with(lead))
            banks.push_back(t.text.substr(lead.size()));
    }
    return banks;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words)
        text += (text.empty() ? "" : ", ") + word;
    return text;
}

// Every word bank comes in an order drawn from the seed, never the order of the gaps, so the pupil
// reads the sentences to fill them: over ten seeds and two templates the answers stand in their
// gaps' order in no bank, also where the bank holds more words than the gaps. The banks keep
// their words.
TEST(ClassroomBanks, AreNotInTheOrderOfTheGaps) {
    int banks = 0;
    int in_order = 0;
    for (const auto& tpl : {DEFAULT_TEMPLATE(), city()}) {
        for (std::int64_t seed = 1; seed <= 10; ++seed) {
            const auto options = classroom("both", seed);
            auto prepared = prepare_worksheet(tpl, options, FontSearch::from_environment());
            std::vector<std::string> choose_verbs;
            for (const auto& page : prepared.plan.pages) {
                const Json* pack = page.typ == "fill"       ? &page.data
                                   : page.typ == "verb_mix" ? &page.data[3]
                                                            : nullptr;
                if (page.typ == "verb_mix") {
                    std::vector<std::string> verbs;
                    for (const auto& item : page.data[0])
                        verbs.push_back(item[0]);
                    choose_verbs.push_back(joined(verbs));
                }
                if (pack == nullptr)
                    continue;
                const auto bank = texts_of((*pack)["bank"]);
                const std::string level = page.typ == "fill" ? "filltext" : "verb_cloze";
                const std::string level_key = page.lvl_label == LEVEL1_LABEL ? "level1" : "level2";
                const Json& own =
                    page.typ == "fill" ? tpl[level_key]["filltext"] : tpl[level_key]["verb_cloze"];
                EXPECT_EQ(sorted(bank), sorted(texts_of(own["bank"]))) << level;
                ++banks;
                in_order += in_gap_order(bank, texts_of((*pack)["ans"])) ? 1 : 0;
            }
            const auto drawn = drawn_choose_banks(draw(tpl, options).canvas);
            ASSERT_EQ(drawn.size(), choose_verbs.size());
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                ++banks;
                EXPECT_NE(drawn[i], choose_verbs[i]) << seed;
            }
        }
    }
    EXPECT_EQ(banks, 2 * 10 * 2 * 3);
    EXPECT_EQ(in_order, 0) << "of " << banks;
}

// The room a pupil writes in, measured on the drawing of the pupil's pages.
constexpr Color WRITING_LINE = rgb("#6B7280");
constexpr double DESCENT_EM = 0.3;  // the most a letter reaches below its baseline, in sizes

struct Measures {
    double closest_lines = 1e9;       // between two writing lines one over the other
    double shortest_copy_line = 1e9;  // on the missing-letter page
    double least_clear_room = 1e9;    // from the mixed words down to their answer line
    double narrowest_spare = 1e9;     // of a gap beyond the widest word of its bank
    int gaps = 0;
};

std::string subtitle_of(const RecordingCanvas& canvas, int page) {
    const auto texts = canvas.texts_on(page);
    return texts.size() > 1 ? texts[1].text : "";
}

std::vector<testing::DrawnShape> writing_lines_on(const RecordingCanvas& canvas, int page) {
    std::vector<testing::DrawnShape> lines;
    for (const auto& s : canvas.shapes) {
        if (s.page == page && s.shape == testing::Shape::line && s.state.stroke == WRITING_LINE)
            lines.push_back(s);
    }
    return lines;
}

// The runs of underscores in `text` drawn at `size` in `font`, by width.
std::vector<double> gap_widths(const std::string& font, double size, const std::string& text) {
    std::vector<double> widths;
    static const std::regex run("_{2,}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), run);
         it != std::sregex_iterator(); ++it) {
        widths.push_back(text_width(font, size, it->str()));
    }
    return widths;
}

double widest(const std::string& font, double size, const std::vector<std::string>& words) {
    double w = 0;
    for (const auto& word : words)
        w = std::max(w, text_width(font, size, word));
    return w;
}

// One generation without the key, one exercise a page: every page a pupil's, in plan order. (On
// compact sheets each exercise is drawn as on its own page, only lower.)
Measures measure(const Template& tpl, WorksheetOptions options) {
    options.include_key = false;
    auto prepared = prepare_worksheet(tpl, options, FontSearch::from_environment());
    const auto plan = prepared.plan;
    RecordingCanvas canvas;
    draw_worksheet(canvas, tpl, prepared);
    Measures m;
    for (int p = 0; p < canvas.page; ++p) {
        const auto lines = writing_lines_on(canvas, p);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                const auto& a = lines[i];
                const auto& b = lines[j];
                const bool over = std::min(a.w, b.w) - std::max(a.x, b.x) > 1;
                if (over && a.y != b.y)
                    m.closest_lines = std::min(m.closest_lines, std::abs(a.y - b.y));
            }
        }
        const auto subtitle = subtitle_of(canvas, p);
        const auto texts = canvas.texts_on(p);
        if (subtitle == "Допълни липсващата буква") {
            for (const auto& l : lines)
                m.shortest_copy_line = std::min(m.shortest_copy_line, l.w - l.x);
        }
        if (subtitle == "Подреди думите в изречение") {
            for (const auto& l : lines) {
                double lowest_above = 1e9;
                for (const auto& t : texts) {
                    const double bottom = t.y - DESCENT_EM * t.state.size;
                    if (t.y > l.y && t.y < PAGE_H - cm(2.6) && t.x > cm(2.5))
                        lowest_above = std::min(lowest_above, bottom);
                }
                m.least_clear_room = std::min(m.least_clear_room, lowest_above - l.y);
            }
        }
        const auto& data = plan.pages[static_cast<std::size_t>(p)].data;
        std::vector<std::pair<double, std::vector<std::string>>> banks;  // from this y down
        if (plan.pages[static_cast<std::size_t>(p)].typ == "fill") {
            banks.push_back({PAGE_H, data["bank"].get<std::vector<std::string>>()});
        } else if (plan.pages[static_cast<std::size_t>(p)].typ == "verb_mix") {
            std::vector<std::string> verbs;
            for (const auto& item : data[0])
                verbs.push_back(item[0]);
            banks.push_back({PAGE_H, verbs});
            // The gap text follows the last heading.
            double last_heading = PAGE_H;
            for (const auto& t : texts) {
                if (t.state.font == prepared.f_bold && t.state.size == 13.5)
                    last_heading = t.y;
            }
            banks.push_back({last_heading, data[3]["bank"].get<std::vector<std::string>>()});
        }
        for (const auto& t : texts) {
            const auto bank = std::find_if(banks.rbegin(), banks.rend(),
                                           [&](const auto& b) { return t.y < b.first; });
            if (bank == banks.rend())
                continue;
            for (const double width : gap_widths(t.state.font, t.state.size, t.text)) {
                ++m.gaps;
                m.narrowest_spare = std::min(
                    m.narrowest_spare, width - widest(t.state.font, t.state.size, bank->second));
            }
        }
    }
    return m;
}

struct MeasureCase {
    std::string name;
    bool city;
    std::string which;
    std::int64_t seed;
};

class ClassroomRoom : public ::testing::TestWithParam<MeasureCase> {};

// Writing lines at least 9 mm apart, copy lines at least 4 cm long, 8 mm of clear room between
// the mixed words and their answer line, every gap at least its bank's widest word and 1 cm wider.
TEST_P(ClassroomRoom, GivesRoomToWrite) {
    const auto& c = GetParam();
    const auto m = measure(c.city ? city() : DEFAULT_TEMPLATE(), classroom(c.which, c.seed));
    EXPECT_GE(m.closest_lines, cm(0.9));
    EXPECT_GE(m.shortest_copy_line, cm(4.0));
    EXPECT_GE(m.least_clear_room, cm(0.8) - 1e-9);
    EXPECT_GT(m.gaps, 0);
    EXPECT_GE(m.narrowest_spare, cm(1.0) - 0.01);
}

INSTANTIATE_TEST_SUITE_P(Worksheets, ClassroomRoom,
                         ::testing::Values(MeasureCase{"built_in_42", false, "both", 42},
                                           MeasureCase{"built_in_7", false, "1", 7},
                                           MeasureCase{"city_42", true, "both", 42},
                                           MeasureCase{"city_3", true, "2", 3}),
                         testing::CaseName());

// The same measures find what the plain worksheet lacks: rows 8.5 mm apart on the verb page,
// copy lines under 2 cm, the answer line about 4 mm under the mixed words, gaps narrower than
// their answers.
TEST(ClassroomRoom, PlainWorksheetHasLessRoom) {
    const auto m = measure(DEFAULT_TEMPLATE(), {"both", false, 42});
    EXPECT_LT(m.closest_lines, cm(0.9));
    EXPECT_LT(m.shortest_copy_line, cm(2.0));
    EXPECT_LT(m.least_clear_room, cm(0.5));
    EXPECT_LT(m.narrowest_spare, 0);
}

// The key by task as the teacher reads it off the key pages, down the left column, then the
// right one: level headings, task headings with their numbers, each task's answers, a line broken
// in its column joined again.
struct ReadTask {
    int number = 0;
    std::string title;
    std::vector<std::string> answers;
};

struct ReadKey {
    std::vector<std::string> levels;
    std::vector<ReadTask> tasks;
};

constexpr std::size_t HEADER_TEXTS = 4;

ReadKey read_key(const Drawn& d, int first_key_page, int key_pages) {
    static const std::regex heading(R"(^(\d+)\. (.*)$)");
    ReadKey key;
    std::string* last = nullptr;
    for (int p = first_key_page; p < first_key_page + key_pages; ++p) {
        const auto texts = d.canvas.texts_on(p);
        for (std::size_t i = HEADER_TEXTS; i < texts.size(); ++i) {
            const auto& t = texts[i];
            const double column = t.x < cm(11.0) ? cm(2.0) : cm(11.1);
            const bool first_line = t.x - column < cm(0.35);
            const bool bold = t.state.font == d.f_bold;
            std::smatch m;
            if (!first_line && last != nullptr) {
                *last += " " + t.text;
            } else if (bold && (t.text == LEVEL1_LABEL || t.text == LEVEL2_LABEL)) {
                key.levels.push_back(t.text);
                last = nullptr;
            } else if (bold && std::regex_match(t.text, m, heading)) {
                key.tasks.push_back({std::stoi(m[1]), m[2], {}});
                last = &key.tasks.back().title;
            } else {
                EXPECT_FALSE(key.tasks.empty()) << t.text;
                if (key.tasks.empty())
                    continue;
                key.tasks.back().answers.push_back(t.text);
                last = &key.tasks.back().answers.back();
            }
        }
    }
    return key;
}

// The entries of a pupil's page that have an answer line after them: "котка —", in drawing order.
std::vector<std::string> dashed_entries(const RecordingCanvas& canvas, int page) {
    std::vector<std::string> entries;
    for (const auto& t : canvas.texts_on(page)) {
        if (t.text.ends_with(" —"))
            entries.push_back(t.text.substr(0, t.text.size() - std::string(" —").size()));
    }
    return entries;
}

std::vector<std::string> left_sides(const std::vector<std::string>& answers,
                                    std::string_view arrow) {
    std::vector<std::string> sides;
    for (const auto& a : answers)
        sides.push_back(a.substr(0, a.find(arrow)));
    return sides;
}

// The letters of a text, sorted: a sentence and its mixed parts hold the same ones.
std::string letters_of(const std::string& text) {
    std::string letters;
    for (const auto& piece : split_text(text, ' ')) {
        if (piece != "/")
            letters += piece;
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

// The key by task names each level once and every task by the number the pupil's pages give it,
// in their order; under each task stand its answers in the order the pupil meets the items: the
// plurals and the formed verbs in the order of their words on the page, the word-order sentences
// whole, built of the very parts the pupil sees mixed, every matching word with its question.
TEST(ClassroomKey, GroupsTheAnswersByTask) {
    for (const auto& tpl : {DEFAULT_TEMPLATE(), city()}) {
        auto prepared =
            prepare_worksheet(tpl, classroom("both", 7), FontSearch::from_environment());
        const int exercises = static_cast<int>(prepared.plan.pages.size());
        const int key_pages = prepared.key->pages;
        Drawn d;
        d.f_bold = prepared.f_bold;
        draw_worksheet(d.canvas, tpl, prepared);
        const auto key = read_key(d, exercises, key_pages);

        EXPECT_EQ(key.levels,
                  (std::vector<std::string>{std::string(LEVEL1_LABEL), std::string(LEVEL2_LABEL)}));
        std::vector<int> numbers;
        for (const auto& task : key.tasks)
            numbers.push_back(task.number);
        ASSERT_EQ(numbers, one_to(24));
        for (int p = exercises; p < exercises + key_pages; ++p) {
            for (const auto& t : d.canvas.texts_on(p))
                EXPECT_EQ(t.text.find("[Ниво"), std::string::npos) << t.text;
        }

        const auto& questions = tpl.at("questions");
        for (std::size_t p = 0; p < prepared.plan.pages.size(); ++p) {
            const auto& page = prepared.plan.pages[p];
            const int page_no = static_cast<int>(p);
            const auto task_at = [&](int index) -> const ReadTask& {
                return key.tasks.at(
                    static_cast<std::size_t>(first_task_numbers(prepared.plan)[p] + index - 1));
            };
            if (page.typ == "match") {
                const auto& answers = task_at(0).answers;
                EXPECT_FALSE(answers.empty());
                for (const auto& a : answers) {
                    const auto arrow = a.find(" → ");
                    ASSERT_NE(arrow, std::string::npos) << a;
                    const std::string question = a.substr(arrow + std::string(" → ").size());
                    EXPECT_NE(std::find(questions.begin(), questions.end(), question),
                              questions.end())
                        << a;
                }
            } else if (page.typ == "num") {
                EXPECT_EQ(left_sides(task_at(0).answers, " → "), dashed_entries(d.canvas, page_no));
            } else if (page.typ == "order") {
                const auto& answers = task_at(0).answers;
                std::vector<std::string> mixed;
                for (const auto& t : d.canvas.texts_on(page_no)) {
                    if (t.text.find(" / ") != std::string::npos)
                        mixed.push_back(t.text);
                }
                ASSERT_EQ(answers.size(), mixed.size());
                for (std::size_t i = 0; i < answers.size(); ++i) {
                    const std::string label = std::to_string(i + 1) + ") ";
                    ASSERT_TRUE(answers[i].starts_with(label)) << answers[i];
                    EXPECT_EQ(letters_of(answers[i].substr(label.size())), letters_of(mixed[i]));
                }
            } else if (page.typ == "verb_mix") {
                EXPECT_EQ(task_at(0).answers.size(), 4u);
                const auto entries = dashed_entries(d.canvas, page_no);
                auto formed = left_sides(task_at(1).answers, " → ");
                const auto opposite = left_sides(task_at(2).answers, " ↔ ");
                formed.insert(formed.end(), opposite.begin(), opposite.end());
                EXPECT_EQ(formed, entries);
                EXPECT_EQ(task_at(3).answers.size(), 1u);
            }
        }
    }
}

// The pages of the optional pools take the next numbers of their level, compact too, and the key
// by task names their tasks as the pupil's pages do: by the template's headings where it gives
// them, the word pairs by their own heading.
TEST(ClassroomNumbers, OptionalPagesGoOnWithTheNumbersAndTheKeyTakesTheirHeadings) {
    const Template tpl = testing::every_pool_template();
    for (const bool compact : {false, true}) {
        auto options = classroom("both", 42);
        options.compact = compact;
        EXPECT_EQ(task_numbers(draw(tpl, options)), one_to(34)) << compact;
    }
    auto prepared = prepare_worksheet(tpl, classroom("both", 42), FontSearch::from_environment());
    Drawn d;
    d.f_bold = prepared.f_bold;
    draw_worksheet(d.canvas, tpl, prepared);
    const auto key = read_key(d, static_cast<int>(prepared.plan.pages.size()), prepared.key->pages);
    std::vector<std::string> titles;
    for (const auto& task : key.tasks)
        titles.push_back(task.title);
    for (const std::string title :
         {"Реши кръстословицата за животните.", "Раздели на срички думите от приказката.",
          "Свържи думите с противоположно значение.", "Свържи думите с близко значение.",
          "Постави точка, въпросителен или удивителен знак.", "Подреди думите в три групи."}) {
        EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
    }
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Попълни кръстословицата по описанията."),
              titles.end());
}

// On compact sheets two exercises are parted by three small dots in the middle of the gap, not by
// a rule across the page that a pupil would take for one more line to write on.
TEST(ClassroomCompact, ExercisesArePartedByDotsNotARule) {
    constexpr Color SHEET_RULE = rgb("#CBD5E1");
    auto options = classroom("both", 42);
    options.compact = true;
    const auto d = draw(DEFAULT_TEMPLATE(), options);
    int dots = 0;
    for (const auto& s : d.canvas.shapes) {
        EXPECT_FALSE(s.shape == testing::Shape::line && s.state.stroke == SHEET_RULE)
            << "стр. " << s.page + 1;
        if (s.shape == testing::Shape::round_rect && s.fill && s.state.fill == SHEET_RULE) {
            ++dots;
            EXPECT_LT(s.w, cm(0.2));
            EXPECT_NEAR(s.x + s.w / 2, PAGE_W / 2, cm(0.6));
        }
    }
    EXPECT_GT(dots, 0);
    EXPECT_EQ(dots % 3, 0);
}

// The task headings of the pupil's pages before `end`, by number: a heading's bold number and the
// instruction drawn next to it on its baseline, and the underline task, whose number and
// instruction are one bold string.
std::map<int, std::string> task_headings(const Drawn& d, int end) {
    static const std::regex number(R"(^(\d+)\.$)");
    static const std::regex underline(R"(^(\d+)\. (Подчертай.*)$)");
    std::map<int, std::string> headings;
    for (int p = 0; p < end; ++p) {
        const auto texts = d.canvas.texts_on(p);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& t = texts[i];
            std::smatch m;
            if (t.state.font != d.f_bold)
                continue;
            if (t.state.size == 13.5 && std::regex_match(t.text, m, number) &&
                i + 1 < texts.size() && texts[i + 1].y == t.y)
                headings[std::stoi(m[1])] = texts[i + 1].text;
            else if (t.state.size == 12 && std::regex_match(t.text, m, underline))
                headings[std::stoi(m[1])] = m[2];
        }
    }
    return headings;
}

// The text as the reader sees it: a no-break space is a space.
std::string spaced(std::string text) {
    for (auto at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0", at))
        text.replace(at, std::string("\u00A0").size(), " ");
    return text;
}

// A compact sheet still more than half empty under its exercises takes the first later exercise
// of its level that fits there, rather than leave the room empty: no exercise of a later sheet of
// the level would have fitted under the lowest mark of such a sheet. The tasks are then numbered
// in the order they stand on the paper, and the key gives each number the pupil's instruction.
TEST(ClassroomCompact, AHalfEmptySheetTakesTheNextExerciseThatFits) {
    constexpr double HALF_ROOM = (FIRST_TASK_Y - CONTENT_BOTTOM) / 2;
    for (const auto& tpl : {DEFAULT_TEMPLATE(), city()}) {
        for (const std::int64_t seed : {42, 7, 2026}) {
            SCOPED_TRACE(seed);
            auto options = classroom("both", seed);
            options.compact = true;
            auto prepared = prepare_worksheet(tpl, options, FontSearch::from_environment());
            RandomSource rng = prepared.rng;
            const auto compact =
                lay_out_compact({prepared.f_reg, prepared.f_bold}, tpl.at("questions"),
                                prepared.plan, rng, pupil_page_options(tpl, true, true), nullptr);
            const auto& sheets = compact.sheets;
            for (std::size_t s = 0; s + 1 < sheets.size(); ++s) {
                double lowest = PAGE_H;
                bool foot = false;
                for (const auto& place : sheets[s].places) {
                    const auto& e = compact.exercises[place.exercise];
                    lowest = std::min(lowest, e.extent->bottom - place.drop);
                    foot = foot || e.foot_extent.has_value();
                }
                if (lowest - CONTENT_BOTTOM <= HALF_ROOM)
                    continue;
                for (std::size_t later = s + 1; later < sheets.size(); ++later) {
                    if (sheets[later].level_label != sheets[s].level_label)
                        break;
                    for (const auto& place : sheets[later].places) {
                        const auto& e = compact.exercises[place.exercise];
                        if (foot && e.foot_extent)
                            continue;
                        EXPECT_GT(e.extent->top - e.extent->bottom,
                                  lowest - EXERCISE_GAP - CONTENT_BOTTOM)
                            << "лист " << s + 1 << ", " << prepared.plan.pages[place.exercise].typ;
                    }
                }
            }
            const int pupil_sheets = static_cast<int>(sheets.size());
            const int key_pages = prepared.key->pages;
            Drawn d;
            d.f_bold = prepared.f_bold;
            draw_worksheet(d.canvas, tpl, prepared);
            EXPECT_EQ(task_numbers(d), one_to(24));
            const auto headings = task_headings(d, pupil_sheets);
            const auto key = read_key(d, pupil_sheets, key_pages);
            ASSERT_EQ(key.tasks.size(), headings.size());
            for (const auto& task : key.tasks)
                EXPECT_EQ(spaced(task.title), headings.at(task.number)) << task.number;
        }
    }
}

// The missing letter is written in a square at least 7 mm a side, one for each square of the
// patterns, drawn in place of the small glyph of the plain page; on the solved copy the letter
// stands in it.
TEST(ClassroomLetterBox, IsASquareOfAtLeastSevenMillimetres) {
    auto options = classroom("1", 42);
    options.solved = true;
    auto prepared = prepare_worksheet(DEFAULT_TEMPLATE(), options, FontSearch::from_environment());
    std::size_t squares = 0;
    for (const auto& page : prepared.plan.pages) {
        if (page.typ != "ortho")
            continue;
        for (const auto& triple : page.data) {
            const std::string pattern = triple[0];
            for (auto at = pattern.find("__"); at != std::string::npos;
                 at = pattern.find("__", at + 2))
                ++squares;
        }
    }
    ASSERT_GT(squares, 0u);
    RecordingCanvas canvas;
    draw_worksheet(canvas, DEFAULT_TEMPLATE(), prepared);
    // The missing-letter page and its solved copy.
    std::vector<int> pages;
    for (int p = 0; p < canvas.page; ++p) {
        if (subtitle_of(canvas, p).ends_with("Допълни липсващата буква"))
            pages.push_back(p);
    }
    ASSERT_EQ(pages.size(), 2u);
    for (const int p : pages) {
        std::vector<testing::DrawnShape> boxes;
        for (const auto& s : canvas.shapes) {
            if (s.page == p && s.shape == testing::Shape::rect && s.stroke)
                boxes.push_back(s);
        }
        EXPECT_EQ(boxes.size(), squares) << p;
        for (const auto& b : boxes) {
            EXPECT_GE(b.w, cm(0.7));
            EXPECT_NEAR(b.h, b.w, 1e-9);
        }
        for (const auto& t : canvas.texts_on(p))
            EXPECT_EQ(t.text.find("□"), std::string::npos) << t.text;
        if (p != pages.back())
            continue;
        // Each red letter is centred in a box.
        std::size_t in_boxes = 0;
        for (const auto& t : canvas.texts_on(p)) {
            if (t.state.fill != rgb("#B91C1C") || t.align != testing::Align::centre)
                continue;
            for (const auto& b : boxes) {
                if (std::abs(t.x - (b.x + b.w / 2)) < 0.01 && t.y > b.y && t.y < b.y + b.h)
                    ++in_boxes;
            }
        }
        EXPECT_EQ(in_boxes, squares);
    }
}

}  // namespace
}  // namespace kvilo
