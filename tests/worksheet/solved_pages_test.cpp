// Solved pages and the numbered crossword of real worksheets, read back from the PDF: every
// answer of the plan on the solved copy of its page, in the page's rooms; every listed clue's
// number in the cell where its word starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "generator/crossword.hpp"
#include "generator/true_crossword.hpp"
#include "pages/answer_rooms.hpp"
#include "pages/geometry.hpp"
#include "support/case_names.hpp"
#include "support/layout_check.hpp"
#include "support/poppler.hpp"
#include "support/temp_dir.hpp"
#include "support/template_fixtures.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "template/unicode_text.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

using testing::PdfPageWords;
using testing::PdfWord;
using testing::PrintTo;
using testing::TempDir;

struct Solved {
    std::vector<PdfPageWords> pdf;
    testing::RecordingCanvas drawn;
    WorksheetPlan plan;
    int key_pages = 0;
    FitWarnings warnings;
};

// The same generation twice: as the teacher gets it, and on a recording canvas.
Solved generate(const Template& tpl, const WorksheetOptions& options) {
    Solved s;
    TempDir dir;
    testing::write_bytes(dir / "w.pdf", render_pdf(tpl, options).bytes);
    s.pdf = testing::read_words(dir / "w.pdf");
    auto prepared = prepare_worksheet(tpl, options, FontSearch::from_environment());
    s.plan = prepared.plan;
    s.key_pages = prepared.key->pages;
    s.warnings = draw_worksheet(s.drawn, tpl, prepared);
    return s;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const auto ch : text + " ") {
        if (ch == ' ' || ch == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    return words;
}

std::vector<std::string> texts_at(const Json& items, std::size_t index) {
    std::vector<std::string> texts;
    for (const auto& item : items)
        texts.push_back(item.at(index).get<std::string>());
    return texts;
}

std::vector<std::string> all_texts(const Json& list) {
    return list.get<std::vector<std::string>>();
}

// "Мая | рисува | тетрадката ." as the pupil writes it: "Мая рисува тетрадката."
std::string in_order(const std::string& sentence) {
    std::string written;
    for (const auto& word : words_of(sentence)) {
        if (word == "|")
            continue;
        const bool mark = word == "." || word == "?" || word == "!" || word == ",";
        written += (written.empty() || mark ? "" : " ") + word;
    }
    return written;
}

// What each page family writes on its solved copy, from the plan's data.
const std::map<std::string, std::function<std::vector<std::string>(const Json&)>>& ANSWERS() {
    static const std::map<std::string, std::function<std::vector<std::string>(const Json&)>> t = {
        {"num", [](const Json& d) { return texts_at(d, 1); }},
        {"ortho",
         [](const Json& d) {
             auto answers = texts_at(d, 1);
             const auto whole = texts_at(d, 2);
             answers.insert(answers.end(), whole.begin(), whole.end());
             return answers;
         }},
        {"fill", [](const Json& d) { return all_texts(d.at("ans")); }},
        {"order",
         [](const Json& d) {
             std::vector<std::string> sentences;
             for (const auto& s : d)
                 sentences.push_back(in_order(s.get<std::string>()));
             return sentences;
         }},
        {"cross",
         [](const Json& d) {
             // Crossing words share their common cell.
             std::vector<std::string> letters;
             for (const auto& row : build_crossword(d).grid) {
                 std::copy_if(row.begin(), row.end(), std::back_inserter(letters),
                              [](const std::string& cell) { return cell != EMPTY_CELL; });
             }
             return letters;
         }},
        {"verb_copy",
         [](const Json&) { return std::vector<std::string>{"(без отговори в шаблона)"}; }},
        {"verb_mix",
         [](const Json& d) {
             auto answers = texts_at(d.at(0), 0);
             for (std::size_t part = 1; part <= 2; ++part) {
                 const auto more = texts_at(d.at(part), 1);
                 answers.insert(answers.end(), more.begin(), more.end());
             }
             const auto cloze = all_texts(d.at(3).at("ans"));
             answers.insert(answers.end(), cloze.begin(), cloze.end());
             return answers;
         }},
        {"match", [](const Json&) { return std::vector<std::string>{}; }},
        {"marks",
         [](const Json& d) {
             std::vector<std::string> marks;
             for (const auto& sentence : all_texts(d))
                 marks.push_back(sentence.substr(sentence.find_last_not_of(".?!") + 1));
             return marks;
         }},
        {"syllables", [](const Json& d) { return all_texts(d); }},
        {"capitals", [](const Json& d) { return all_texts(d); }},
        {"gender", [](const Json& d) { return texts_at(d, 0); }},
        {"pairs", [](const Json&) { return std::vector<std::string>{}; }},
    };
    return t;
}

bool same_place(const PdfWord& a, const PdfWord& b) {
    return a.text == b.text && std::abs(a.x_min - b.x_min) < 0.01 &&
           std::abs(a.y_min - b.y_min) < 0.01;
}

bool in_content(const PdfWord& w) {
    return w.y_max > cm(2.6) && w.y_min < PAGE_H - cm(1.5);
}

// A gap of a sentence, or a pattern's square for the missing letter.
bool is_gap(const std::string& text) {
    return text.find("__") != std::string::npos || text.find("□") != std::string::npos;
}

std::vector<std::string> sorted_words(const std::vector<std::string>& texts) {
    std::vector<std::string> words;
    for (const auto& text : texts) {
        for (const auto& word : words_of(text))
            words.push_back(word);
    }
    std::sort(words.begin(), words.end());
    return words;
}

// Where a drawn text stands: from its left to its right end, from its descenders to the top of
// its capitals, in pt from the page's bottom.
struct Box {
    double left, right, bottom, top;
};

Box box_of(const testing::DrawnText& t) {
    const double w = width_of({t.state.font, t.state.size}, t.text);
    const double left = t.align == testing::Align::centre  ? t.x - w / 2
                        : t.align == testing::Align::right ? t.x - w
                                                           : t.x;
    return {left, left + w, t.y - DESCENT_EM * t.state.size, t.y + 0.73 * t.state.size};
}

// How far apart an answer keeps from the words beside it, and from the ends of the gap it fills.
constexpr double APART = 1.5;  // pt

// An answer inside a text: the run of underscores it stands on, from the text's start; none when
// it stands over no run.
std::optional<std::pair<double, double>> run_under(const testing::DrawnText& text,
                                                   const Box& answer) {
    const Box line = box_of(text);
    const TextFont font{text.state.font, text.state.size};
    for (std::size_t at = text.text.find("__"); at != std::string::npos;) {
        const std::size_t end = std::min(text.text.find_first_not_of('_', at), text.text.size());
        const double from = line.left + width_of(font, text.text.substr(0, at));
        const double to = line.left + width_of(font, text.text.substr(0, end));
        if (answer.left < to && answer.right > from)
            return std::pair{from, to};
        at = text.text.find("__", end);
    }
    return std::nullopt;
}

// The red marks of a solved page that are not answers: the note of a page without them, and the
// numbers the plain crossword's solved copy writes in its cells, as small as the pupil's.
bool is_answer(const testing::DrawnText& t) {
    return t.state.fill == ANSWER_INK && t.text != "(без отговори в шаблона)" &&
           t.text.find_first_not_of("0123456789/") != std::string::npos;
}

// Each answer written apart from the page's own texts: over one of them only where it fills a
// gap, inside the gap's ends, and on its line no closer than 1.5 pt to the words beside it; a
// missing letter makes its word whole and so stands right against it. Answers are at least
// 10 pt. One fault a line.
std::vector<std::string> answers_too_close(const testing::RecordingCanvas& drawn, int page,
                                           bool letters_in_words) {
    std::vector<std::string> faults;
    const auto texts = drawn.texts_on(page);
    for (const auto& answer : texts) {
        if (!is_answer(answer))
            continue;
        if (answer.state.size < SMALLEST_ANSWER_SIZE)
            faults.push_back("„" + answer.text + "“ под 10 pt");
        if (letters_in_words && code_point_count(answer.text) == 1)
            continue;
        const Box a = box_of(answer);
        for (const auto& other : texts) {
            if (other.state.fill == ANSWER_INK || other.text.empty())
                continue;
            const Box o = box_of(other);
            if (std::min(a.top, o.top) <= std::max(a.bottom, o.bottom))
                continue;  // on another line
            const auto run = run_under(other, a);
            if (run) {
                if (a.left < run->first + APART || a.right > run->second - APART)
                    faults.push_back("„" + answer.text + "“ стига краищата на празното място в „" +
                                     other.text + "“");
            } else if (a.left < o.right + APART && o.left < a.right + APART) {
                faults.push_back("„" + answer.text + "“ до „" + other.text + "“");
            }
        }
    }
    return faults;
}

// The words of a page as the eye reads them: words that touch on one line make one.
std::vector<std::string> abutting_words(const PdfPageWords& page) {
    auto words = page.words;
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::tie(a.y_min, a.x_min) < std::tie(b.y_min, b.x_min);
    });
    std::vector<std::string> joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool touches = i > 0 && std::abs(words[i].y_min - words[i - 1].y_min) < 0.5 &&
                             std::abs(words[i].x_min - words[i - 1].x_max) < 0.5;
        if (touches)
            joined.back() += words[i].text;
        else
            joined.push_back(words[i].text);
    }
    return joined;
}

struct Case {
    std::string name;
    Template tpl;
    std::string which;
    std::int64_t seed;
};

class SolvedPages : public ::testing::TestWithParam<Case> {};

// The solved copy of each page: the pupil's page, its answers in red where they belong, each
// answer whole and apart from the words around it, read back from the PDF as its own words.
TEST_P(SolvedPages, EveryAnswerStandsInItsRoomApartFromItsNeighbours) {
    const auto& c = GetParam();
    const auto s = generate(c.tpl, {c.which, true, c.seed, true});
    const std::size_t exercises = s.plan.pages.size();
    ASSERT_EQ(s.pdf.size(), 2 * exercises + s.key_pages);
    EXPECT_TRUE(s.warnings.empty()) << s.warnings.front();

    for (std::size_t i = 0; i < exercises; ++i) {
        const auto& page = s.plan.pages[i];
        const auto& pupil = s.pdf[i];
        const int solved_page = static_cast<int>(exercises) + s.key_pages + static_cast<int>(i);
        const auto& solved = s.pdf[solved_page];
        EXPECT_NE(solved.text().find("Решение:"), std::string::npos) << page.typ;
        EXPECT_NE(solved.text().find(page.lvl_label.substr(0, page.lvl_label.find(' '))),
                  std::string::npos);

        // The pupil's page exactly, its shuffled lines included, where no gap or square makes
        // room for an answer; where one does, every word of the page still stands on it.
        std::vector<std::string> pupils_words;
        std::vector<std::string> solved_words;
        for (const auto& p : pupil.words) {
            if (!in_content(p) || is_gap(p.text))
                continue;
            pupils_words.push_back(p.text);
            if (page.typ != "fill" && page.typ != "verb_mix") {
                EXPECT_TRUE(std::any_of(solved.words.begin(), solved.words.end(),
                                        [&](const PdfWord& w) { return same_place(p, w); }))
                    << page.typ << ": „" << p.text << "“";
            }
        }
        for (const auto& w : solved.words) {
            if (in_content(w) && !is_gap(w.text))
                solved_words.push_back(w.text);
        }
        if (page.typ == "fill" || page.typ == "verb_mix") {
            const auto on_solved = sorted_words(solved_words);
            for (const auto& word : sorted_words(pupils_words)) {
                EXPECT_TRUE(std::binary_search(on_solved.begin(), on_solved.end(), word))
                    << page.typ << ": „" << word << "“";
            }
        }

        // The answers in red are the page's answers, each read back from the PDF as its own
        // words where it was written; the missing letters make their words whole.
        std::vector<std::string> written;
        for (const auto& t : s.drawn.texts_on(solved_page)) {
            if (!is_answer(t) && t.text != "(без отговори в шаблона)")
                continue;
            written.push_back(t.text);
            const auto words = words_of(t.text);
            if (page.typ == "ortho" && words.size() == 1 && code_point_count(t.text) == 1)
                continue;
            const Box box = box_of(t);
            const bool found = std::any_of(solved.words.begin(), solved.words.end(), [&](auto& w) {
                return w.text == words.front() && std::abs(w.x_min - box.left) < 1;
            });
            EXPECT_TRUE(found) << page.typ << ": „" << t.text << "“ не е отделно";
        }
        EXPECT_EQ(sorted_words(written), sorted_words(ANSWERS().at(page.typ)(page.data)))
            << page.typ << " (" << page.lvl_label << ")";
        if (page.typ == "ortho") {
            const auto whole = abutting_words(solved);
            for (const auto& word : texts_at(page.data, 2)) {
                EXPECT_EQ(std::count(whole.begin(), whole.end(), word), 2)
                    << "„" << word << "“ цяла в реда си и на линията";
            }
        }
        const auto close = answers_too_close(s.drawn, solved_page, page.typ == "ortho");
        EXPECT_TRUE(close.empty()) << page.typ << ": " << close.front();
    }

    // No word across a ruled line or a frame's edge, none off the margins, none under 8 pt: the
    // red strokes that join words to questions aside, and the gaps the answers fill.
    auto drawn = s.drawn;
    std::erase_if(drawn.shapes, [](const auto& shape) { return shape.state.stroke == ANSWER_INK; });
    auto faults = testing::layout_faults(s.pdf, drawn);
    std::erase_if(faults.text_over_text, [](const std::string& f) { return is_gap(f); });
    EXPECT_EQ(faults.count(), 0u) << faults.listing();
}

// Each word of the matching page with a tag the page's questions answer is joined to one: a red
// stroke starts right after the word.
TEST_P(SolvedPages, MatchingWordsAreJoinedToTheirQuestions) {
    const auto& c = GetParam();
    const auto s = generate(c.tpl, {c.which, true, c.seed, true});
    const std::size_t exercises = s.plan.pages.size();
    for (std::size_t i = 0; i < exercises; ++i) {
        if (s.plan.pages[i].typ != "match")
            continue;
        const int solved_page = static_cast<int>(exercises) + s.key_pages + static_cast<int>(i);
        std::vector<testing::DrawnShape> links;
        for (const auto& shape : s.drawn.shapes) {
            if (shape.page == solved_page && shape.state.stroke == ANSWER_INK)
                links.push_back(shape);
        }
        const auto words = texts_at(s.plan.pages[i].data, 0);
        std::size_t joined = 0;
        for (const auto& text : s.drawn.texts_on(solved_page)) {
            if (std::find(words.begin(), words.end(), text.text) == words.end())
                continue;
            const bool left = text.x < cm(7);
            const double end =
                left ? text.x + width_of({text.state.font, text.state.size}, text.text) : text.x;
            joined += std::any_of(links.begin(), links.end(), [&](const auto& l) {
                const double x = left ? l.x : l.w;
                const double y = left ? l.y : l.h;
                return std::abs(x - (left ? end + cm(0.15) : end - cm(0.15))) < 0.01 &&
                       std::abs(y - text.y) < text.state.size;
            });
        }
        // Every word of the built-in template is a noun or an adjective.
        EXPECT_EQ(joined, words.size()) << s.plan.pages[i].lvl_label;
    }
}

Template nature_words() {
    return read_template_file(std::filesystem::path(KVILO_SOURCE_DIR) /
                              "tests/worksheet/fixtures/nature_words.json");
}

// The settings where answers were once glued to their sentences, and a second template.
INSTANTIATE_TEST_SUITE_P(Templates, SolvedPages,
                         ::testing::Values(Case{"both_42", DEFAULT_TEMPLATE(), "both", 42},
                                           Case{"both_7", DEFAULT_TEMPLATE(), "both", 7},
                                           Case{"level_2_7", DEFAULT_TEMPLATE(), "2", 7},
                                           Case{"level_1_42", DEFAULT_TEMPLATE(), "1", 42},
                                           Case{"both_5", DEFAULT_TEMPLATE(), "both", 5},
                                           Case{"nature_words_both_3", nature_words(), "both", 3},
                                           Case{"every_pool_both_42",
                                                testing::every_pool_template(), "both", 42}),
                         testing::CaseName());

TEST(SolvedPagesTest, SameBytesRunToRunAndNothingChangesWithoutThem) {
    const WorksheetOptions solved{"both", true, 42, true};
    const auto first = render_pdf(DEFAULT_TEMPLATE(), solved);
    EXPECT_EQ(render_pdf(DEFAULT_TEMPLATE(), solved).bytes, first.bytes);
    EXPECT_EQ(first.pages, 16 + 1 + 16);
    EXPECT_TRUE(first.warnings.empty()) << first.warnings.front();
    // Without the key there is nowhere for them to go.
    EXPECT_EQ(render_pdf(DEFAULT_TEMPLATE(), {"both", false, 42, true}).bytes,
              render_pdf(DEFAULT_TEMPLATE(), "both", false, 42).bytes);
    EXPECT_EQ(render_pdf(DEFAULT_TEMPLATE(), WorksheetOptions{}).bytes,
              render_pdf(DEFAULT_TEMPLATE()).bytes);
}

// In a class set each variant's solved pages follow its key, marked with its variant, and the
// teacher's pages are numbered among themselves.
TEST(SolvedPagesTest, ClassSetsPutEachVariantsSolvedPagesAfterItsKey) {
    TempDir dir;
    WorksheetOptions options{"1", true, 11, true};
    options.set = ClassSet{2, {}};
    const auto pdf = render_pdf(DEFAULT_TEMPLATE(), options);
    testing::write_bytes(dir / "set.pdf", pdf.bytes);
    const auto pages = testing::read_words(dir / "set.pdf");
    ASSERT_EQ(pages.size(), 2u * 8 + 2 * (1 + 8));
    EXPECT_EQ(pdf.pages, static_cast<int>(pages.size()));
    const auto has = [&](std::size_t p, const std::string& text) {
        return pages[p].text().find(text) != std::string::npos;
    };
    for (int v = 0; v < 2; ++v) {
        const std::size_t key = 16 + v * 9;
        const std::string mark = "Вариант " + std::to_string(v + 1);
        EXPECT_TRUE(has(key, "Ключ (за учителя)")) << v;
        EXPECT_TRUE(has(key, mark));
        for (std::size_t i = 1; i <= 8; ++i) {
            EXPECT_TRUE(has(key + i, "Решение:")) << v << "/" << i;
            EXPECT_TRUE(has(key + i, mark)) << v << "/" << i;
            EXPECT_TRUE(has(key + i, "Стр. " + std::to_string(v * 9 + 1 + i) + "/18"));
            // The variant's own page, solved: its pupil's words stand on it, the squares of the
            // missing letters filled in.
            const auto& pupil = pages[v * 8 + i - 1];
            for (const auto& w : pupil.words) {
                if (in_content(w) && !is_gap(w.text)) {
                    EXPECT_TRUE(has(key + i, w.text)) << v << "/" << i << ": " << w.text;
                }
            }
        }
    }
}

// Read back from the PDF: each clue's number stands in the cell where its word starts, one
// number a cell, and each clue in the list of its direction with its letter count.
TEST(NumberedCrossword, EveryClueNumberStandsWhereItsWordStarts) {
    for (const std::int64_t seed : {42, 7, 1}) {
        TempDir dir;
        const WorksheetOptions options{"both", false, seed, false, true};
        testing::write_bytes(dir / "w.pdf", render_pdf(DEFAULT_TEMPLATE(), options).bytes);
        const auto pages = testing::read_words(dir / "w.pdf");
        const auto plan =
            prepare_worksheet(DEFAULT_TEMPLATE(), options, FontSearch::from_environment()).plan;
        for (std::size_t i = 0; i < plan.pages.size(); ++i) {
            if (plan.pages[i].typ != "cross")
                continue;
            const auto built =
                build_true_crossword(plan.pages[i].data, PageContent("кръстословицата"));
            const auto& placements = built.crossword.placements;
            const auto numbering = number_in_reading_order(placements);
            const double cell = cm(0.85);
            const double top_from_page_top = cm(3.25 + 0.9);
            const auto text = pages[i].text();
            std::map<std::pair<int, int>, std::string> expected;
            for (const auto& [heading, words] : {std::pair{"Водоравно", &numbering.across},
                                                 std::pair{"Отвесно", &numbering.down}}) {
                EXPECT_EQ(text.find(heading) != std::string::npos, !words->empty()) << heading;
                for (const auto& word : *words) {
                    const auto& p = placements[word.placement];
                    expected[{p.row, p.column}] = std::to_string(word.number);
                    const std::string clue = std::to_string(word.number) + ". " + p.clue + " (" +
                                             std::to_string(code_point_count(p.word)) + ")";
                    EXPECT_NE(text.find(clue), std::string::npos) << seed << ": " << clue;
                }
            }
            // Plain names, not a structured binding: the lambda below captures them.
            for (const auto& entry : expected) {
                const auto& at = entry.first;
                const std::string& label = entry.second;
                const double x1 = cm(2) + at.second * cell,
                             y1 = top_from_page_top + at.first * cell;
                const bool found = std::any_of(
                    pages[i].words.begin(), pages[i].words.end(), [&](const PdfWord& w) {
                        return w.text == label && w.x_min >= x1 && w.x_max <= x1 + cell &&
                               w.y_min >= y1 - 0.5 && w.y_max <= y1 + cell / 2;
                    });
                EXPECT_TRUE(found)
                    << seed << ": " << label << " в клетка " << at.first << ", " << at.second;
            }
        }
    }
}

}  // namespace
}  // namespace kvilo
