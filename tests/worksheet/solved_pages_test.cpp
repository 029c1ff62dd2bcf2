// Solved pages and the numbered crossword of real worksheets, read back from the PDF: every
// answer of the plan on the solved copy of its page, in the page's rooms; every listed clue's
// number in the cell where its word starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "generator/crossword.hpp"
#include "pages/answer_rooms.hpp"
#include "pages/geometry.hpp"
#include "support/layout_check.hpp"
#include "support/poppler.hpp"
#include "support/temp_dir.hpp"
#include "template/default_template.hpp"
#include "template/unicode_text.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

using testing::PdfPageWords;
using testing::PdfWord;
using testing::TempDir;

struct Solved {
    std::vector<PdfPageWords> pdf;
    testing::RecordingCanvas drawn;
    WorksheetPlan plan;
    int key_pages = 0;
};

// The same generation twice: as the teacher gets it, and on a recording canvas.
Solved generate(const WorksheetOptions& options) {
    Solved s;
    TempDir dir;
    testing::write_bytes(dir / "w.pdf", render_pdf(DEFAULT_TEMPLATE(), options).bytes);
    s.pdf = testing::read_words(dir / "w.pdf");
    auto prepared = prepare_worksheet(DEFAULT_TEMPLATE(), options, FontSearch::from_environment());
    s.plan = prepared.plan;
    s.key_pages = prepared.key->pages;
    draw_worksheet(s.drawn, DEFAULT_TEMPLATE(), prepared);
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
    };
    return t;
}

bool same_place(const PdfWord& a, const PdfWord& b) {
    return a.text == b.text && std::abs(a.x_min - b.x_min) < 0.01 &&
           std::abs(a.y_min - b.y_min) < 0.01;
}

// The words of the solved copy that the pupil's page does not have, the header's aside.
std::vector<PdfWord> added_words(const PdfPageWords& pupil, const PdfPageWords& solved) {
    std::vector<PdfWord> added;
    for (const auto& w : solved.words) {
        const bool pupils = std::any_of(pupil.words.begin(), pupil.words.end(),
                                        [&](const PdfWord& p) { return same_place(p, w); });
        if (!pupils && w.y_max > cm(2.6) && w.y_min < PAGE_H - cm(1.5))
            added.push_back(w);
    }
    return added;
}

// A gap of a sentence, or a pattern's square for the missing letter.
bool is_gap(const std::string& text) {
    return text.find("__") != std::string::npos || text.find("□") != std::string::npos;
}

struct Case {
    const char* name;
    const char* which;
    std::int64_t seed;
};

class SolvedPages : public ::testing::TestWithParam<Case> {};

TEST_P(SolvedPages, EveryAnswerStandsInItsRoomOnTheSolvedCopyOfItsPage) {
    const auto& c = GetParam();
    const auto s = generate({c.which, true, c.seed, true});
    const std::size_t exercises = s.plan.pages.size();
    ASSERT_EQ(s.pdf.size(), 2 * exercises + s.key_pages);

    for (std::size_t i = 0; i < exercises; ++i) {
        const auto& page = s.plan.pages[i];
        const auto& pupil = s.pdf[i];
        const auto& solved = s.pdf[exercises + s.key_pages + i];
        EXPECT_NE(solved.text().find("Решение:"), std::string::npos) << page.typ;
        EXPECT_NE(solved.text().find(page.lvl_label.substr(0, page.lvl_label.find(' '))),
                  std::string::npos);
        // The pupil's page exactly, its shuffled lines included.
        for (const auto& p : pupil.words) {
            if (p.y_min > cm(2.6) && p.y_max < PAGE_H - cm(1.5)) {
                EXPECT_TRUE(std::any_of(solved.words.begin(), solved.words.end(),
                                        [&](const PdfWord& w) { return same_place(p, w); }))
                    << page.typ << ": „" << p.text << "“";
            }
        }
        const auto added = added_words(pupil, solved);
        std::vector<std::string> written;
        for (const auto& w : added) {
            written.push_back(w.text);
            // Nothing written over the pupil's texts but the gaps it fills.
            for (const auto& p : pupil.words) {
                const bool over = std::min(w.x_max, p.x_max) - std::max(w.x_min, p.x_min) > 0.5 &&
                                  std::min(w.y_max, p.y_max) - std::max(w.y_min, p.y_min) > 0.5;
                EXPECT_FALSE(over && !is_gap(p.text))
                    << page.typ << ": „" << w.text << "“ върху „" << p.text << "“";
            }
            EXPECT_GE(w.x_min, cm(2) - 0.5) << w.text;
            EXPECT_LE(w.x_max, cm(19) + 0.5) << w.text;
        }
        for (const auto& answer : ANSWERS().at(page.typ)(page.data)) {
            for (const auto& word : words_of(answer)) {
                const auto found = std::find(written.begin(), written.end(), word);
                EXPECT_NE(found, written.end()) << page.typ << " (" << page.lvl_label << "): „"
                                                << word << "“ от „" << answer << "“";
                if (found != written.end())
                    written.erase(found);
            }
        }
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
    const auto s = generate({c.which, true, c.seed, true});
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

INSTANTIATE_TEST_SUITE_P(BuiltIn, SolvedPages,
                         ::testing::Values(Case{"both_42", "both", 42}, Case{"both_7", "both", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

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
            // The variant's own page, solved: its pupil's words stand on it.
            const auto& pupil = pages[v * 8 + i - 1];
            for (const auto& w : pupil.words) {
                if (w.y_max > cm(2.6) && w.y_min < PAGE_H - cm(1.5)) {
                    EXPECT_TRUE(has(key + i, w.text)) << v << "/" << i << ": " << w.text;
                }
            }
        }
    }
}

// The number of each listed clue stands in the cell where the builder started its word; the
// list gives each clue its direction and letter count.
TEST(NumberedCrossword, EveryListedClueNumberStandsWhereItsWordStarts) {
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
            const auto crossword = build_crossword(plan.pages[i].data);
            const auto origin = crop_origin(crossword.grid);
            const double cell = cm(0.85);
            const double top_from_page_top = cm(3.25 + 0.9);
            std::map<std::pair<int, int>, std::string> expected;
            for (std::size_t n = 0; n < crossword.placements.size(); ++n) {
                const auto& p = crossword.placements[n];
                auto& label = expected[{p.row - origin.row, p.column - origin.column}];
                label += (label.empty() ? "" : "/") + std::to_string(n + 1);
                const std::string clue = std::to_string(n + 1) + ". " +
                                         (p.direction == 'H' ? "→" : "↓") + " " + p.clue + " (" +
                                         std::to_string(code_point_count(p.word)) + ")";
                EXPECT_NE(pages[i].text().find(clue), std::string::npos) << seed << ": " << clue;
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
