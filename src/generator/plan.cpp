/*
 * Turns a template into a worksheet plan: the pages with their data, and the answer key both as
 * printed lines and as answers tied to a page and task. plan_worksheet runs one LevelPlanner per
 * wanted level, and they share the picker, the random source and the plan, so an earlier level
 * affects what a later one draws. Since all draws come from one source, the order of steps and of
 * draws within a step decides the worksheet a seed gives. shuffle_banks and reorder_pages then
 * work on a finished plan, the latter keeping the answers tied to their pages.
 */
#include "generator/plan.hpp"

#include <algorithm>

#include "generator/page_text.hpp"
#include "generator/plan_content.hpp"
#include "generator/true_crossword.hpp"
#include "template/entry_forms.hpp"
#include "template/unicode_text.hpp"
#include "template/validate.hpp"

namespace kvilo {

namespace {

constexpr std::string_view ARROW = " → ";
// "level1", "level2": the stem and the level's number.
constexpr std::string_view LEVEL_KEY_STEM = "level";
constexpr std::string_view BOTH_WAYS = " ↔ ";

// How many entries the page of each optional pool takes, at most.
constexpr std::size_t MARKED_SENTENCES = 8;
constexpr std::size_t SYLLABLE_WORDS = 8;
constexpr std::size_t CAPITALS_SENTENCES = 5;
constexpr std::size_t NOUNS_PER_GENDER = 3;
constexpr std::size_t WORD_PAIRS = 8;

// The steps of one level, in page order; each step's draws come in the order of the steps.
class LevelPlanner {
  public:
    // `tpl`, `level_key`, `picker`, `rng` and `plan` are kept by reference and must outlive the
    // planner; only the label is copied.
    LevelPlanner(const Template& tpl, const std::string& level_key, const std::string& label,
                 NoRepeatPicker& picker, RandomSource& rng, WorksheetPlan& plan,
                 bool numbered_crossword)
        : lvl_(tpl.at(level_key)),
          level_key_(level_key),
          label_(label),
          picker_(picker),
          rng_(rng),
          plan_(plan),
          numbered_crossword_(numbered_crossword) {}

    void run() {
        // Each step plans one page, the next in the plan.
        for (const auto step :
             {&LevelPlanner::plan_match, &LevelPlanner::plan_number, &LevelPlanner::plan_ortho,
              &LevelPlanner::plan_fill, &LevelPlanner::plan_order, &LevelPlanner::plan_crossword,
              &LevelPlanner::plan_verb_copy, &LevelPlanner::plan_verb_mix,
              &LevelPlanner::plan_marks, &LevelPlanner::plan_syllables,
              &LevelPlanner::plan_capitals, &LevelPlanner::plan_gender,
              &LevelPlanner::plan_pairs}) {
            // Set before the step because a step may write key lines before it adds its page, as
            // plan_verb_mix does. A step that adds no page leaves the count alone, so the next
            // step gets the same number.
            page_ = plan_.pages.size();
            (this->*step)();
        }
    }

  private:
    // A list of the level together with the positions that may be drawn from it. The positions
    // index `elements`, which refers into the template, so what pick and sample return can be used
    // on `elements` directly.
    struct Pool {
        const Json& elements;
        std::string_view member;
        std::string place;
        std::vector<std::size_t> positions;
    };

    // `member` must be in the level, since at() throws otherwise; steps for optional lists
    // therefore test for it first. `arity` and `shape` tell take_apart what each element should
    // look like.
    Pool take(std::string_view member, std::size_t arity, std::string_view shape) const {
        const Json& elements = lvl_.at(member);
        std::string place = level_key_ + "." + std::string(member);
        auto positions = take_apart(elements, place, arity, shape);
        return {elements, member, std::move(place), std::move(positions)};
    }

    // Draws k elements whose values at `key_index` differ under norm(), preferring words not used
    // yet, and marks those values as used. Throws GenerationError when the pool has fewer than k
    // different keys.
    std::vector<std::size_t> pick(const Pool& pool, std::size_t k, std::size_t key_index) {
        // "match_pool, ниво 1": the pool by its name in the template, the level as the teacher
        // knows it.
        const std::string where =
            std::string(pool.member) + ", ниво " + level_key_.substr(LEVEL_KEY_STEM.size());
        return picker_.pick_unique(
            pool.positions, k,
            [&](std::size_t i) -> const Json& { return pool.elements[i][key_index]; }, rng_, where);
    }

    // Unlike pick, this neither looks at the used words nor marks any; callers that want the words
    // marked do it themselves. The random source gives places within `positions`, which are mapped
    // back here: with positions {0, 2, 5}, a drawn 2 means element 5.
    std::vector<std::size_t> sample(const Pool& pool, std::size_t k) {
        std::vector<std::size_t> drawn;
        for (const auto p : rng_.sample_positions(pool.positions.size(), k)) {
            drawn.push_back(pool.positions[p]);
        }
        return drawn;
    }

    // Copies the elements in the order of `chosen`. Key lines written by looping over the same
    // `chosen` therefore follow the order on the page.
    static Json elements_at(const Pool& pool, const std::vector<std::size_t>& chosen) {
        Json data = Json::array();
        for (const auto i : chosen) {
            data.push_back(pool.elements[i]);
        }
        return data;
    }

    static const std::string& text(const Pool& pool, std::size_t element, std::size_t index) {
        return part_text(pool.elements[element], index, {pool.place, element});
    }

    // At most one call per step: `page_` holds the index this page will get, and the answers of
    // the step refer to it.
    void add_page(std::string typ, Json data) {
        plan_.pages.push_back({std::move(typ), label_, std::move(data)});
    }

    // "[label] {lead}{answer}", the answer under task `task` of the page being planned.
    void add_key_line(const std::string& answer, int task = 0, std::string_view lead = {}) {
        plan_.key_lines.push_back("[" + label_ + "] " + std::string(lead) + answer);
        plan_.key_answers.push_back({page_, task, answer});
    }

    // "Попълване: роза, детелина, Мария" from a list of answers that must all be text.
    void add_answers_line(std::string_view lead, const Json& pack, const std::string& member,
                          int task) {
        const Json& answers = pack.at("ans");
        const std::string place = level_key_ + "." + member + ".ans";
        std::string joined;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (i > 0) {
                joined += ", ";
            }
            joined += element_text(answers[i], {place, i});
        }
        add_key_line(joined, task, lead);
    }

    // Later picks then prefer other words, though they fall back on used ones when too few are
    // free.
    void mark_each(const Json& words) {
        for (const auto& word : words) {
            picker_.mark_used(word);
        }
    }

    // Twelve pairs with different words; this step writes no key line.
    void plan_match() {
        const Pool pool = take("match_pool", 2, "[дума, етикет]");
        add_page("match", elements_at(pool, pick(pool, 12, 0)));
    }

    void plan_number() {
        const Pool pool = take("number_pairs", 2, "[единствено число, множествено число]");
        const auto chosen = pick(pool, 4, 0);
        add_page("num", elements_at(pool, chosen));
        for (const auto i : chosen) {
            add_key_line(text(pool, i, 0) + std::string(ARROW) + text(pool, i, 1));
        }
    }

    void plan_ortho() {
        const Pool pool = take("ortho_words", 3, "[образец, буква, дума]");
        // Keyed by the whole word at index 2, not by the pattern. An element ["м_ре", "о", "море"]
        // gives the key line "м_ре → море (о)".
        const auto chosen = pick(pool, 6, 2);
        add_page("ortho", elements_at(pool, chosen));
        for (const auto i : chosen) {
            add_key_line(text(pool, i, 0) + std::string(ARROW) + text(pool, i, 2) + " (" +
                         text(pool, i, 1) + ")");
        }
    }

    void plan_fill() {
        const Json& pack = lvl_.at("filltext");
        // The page gets its own copy of the pack, so shuffling its bank later changes neither the
        // template nor the key line, which follows `ans`.
        add_page("fill", pack);
        add_answers_line("Попълване: ", pack, "filltext", 0);
        mark_each(pack.at("bank"));
    }

    // Whole sentences are drawn without the picker, so no words are marked and no key line is
    // written.
    void plan_order() {
        const Json& sentences = lvl_.at("order_sentences");
        Json drawn = Json::array();
        for (const auto p : rng_.sample_positions(sentences.size(), 6)) {
            drawn.push_back(sentences[p]);
        }
        add_page("order", std::move(drawn));
    }

    void plan_crossword() {
        const Pool pool = take("crossword", 2, "[дума, описание]");
        // Sampled without regard to used words, but each drawn word is marked so that later picks
        // avoid it where they can.
        const auto drawn = sample(pool, 6);
        add_page("cross", elements_at(pool, drawn));
        for (const auto i : drawn) {
            if (!numbered_crossword_) {
                add_key_line(text(pool, i, 1) + std::string(ARROW) + text(pool, i, 0));
            }
            picker_.mark_used(pool.elements[i][0]);
        }
        // Must follow add_page, because the grid is built from the data of the last page in the
        // plan.
        if (numbered_crossword_) {
            add_numbered_crossword_lines(pool, drawn);
        }
    }

    // The words of the grid the page draws, as its two lists number them.
    void add_numbered_crossword_lines(const Pool& pool, const std::vector<std::size_t>& drawn) {
        const auto built =
            build_true_crossword(plan_.pages.back().data, PageContent("кръстословицата"));
        const auto numbering = number_in_reading_order(built.crossword.placements);
        const std::pair<std::string_view, const std::vector<NumberedWord>*> lists[] = {
            {"Водоравно ", &numbering.across}, {"Отвесно ", &numbering.down}};
        for (const auto& [direction, words] : lists) {
            for (const auto& word : *words) {
                // Two mappings lead back to the template: the placement gives the pair on the
                // page, and `drawn` gives that pair's element in the pool. If placement 2 came
                // from pair 3 and drawn[3] is 17, the line takes its clue and word from element
                // 17.
                const std::size_t i = drawn[built.pairs[word.placement]];
                add_key_line(std::string(direction) + std::to_string(word.number) + ". " +
                             text(pool, i, 1) + std::string(ARROW) + text(pool, i, 0));
            }
        }
    }

    void plan_verb_copy() { add_page("verb_copy", lvl_.at("verb_copy_text")); }

    // One page with four tasks, numbered 0 to 3 in the key: choosing, deriving, opposites and the
    // cloze text. The page is added only after the first three have been drawn, while the key
    // lines already point to it through `page_`.
    void plan_verb_mix() {
        const Pool choose = take("verb_choose", 2, "[глагол, изречение]");
        const auto chosen_verbs = pick(choose, 4, 0);
        for (const auto i : chosen_verbs) {
            add_key_line(text(choose, i, 0), 0, "(избор) ");
        }

        const Pool derive = take("verb_derive", 2, "[дума, глагол]");
        const auto chosen_bases = pick(derive, 8, 0);
        for (const auto i : chosen_bases) {
            add_key_line(text(derive, i, 0) + std::string(ARROW) + text(derive, i, 1), 1);
        }

        const Pool opposites = take("verb_opp", 2, "[глагол, противоположен глагол]");
        const auto drawn_opposites = sample(opposites, 6);
        for (const auto i : drawn_opposites) {
            add_key_line(text(opposites, i, 0) + std::string(BOTH_WAYS) + text(opposites, i, 1), 2);
            // sample marks nothing, so both verbs of the pair are marked here.
            picker_.mark_used(opposites.elements[i][0]);
            picker_.mark_used(opposites.elements[i][1]);
        }

        const Json& cloze = lvl_.at("verb_cloze");
        // The place in this array is the task number. shuffle_banks relies on the cloze pack
        // standing at index 3.
        add_page("verb_mix",
                 Json::array({elements_at(choose, chosen_verbs), elements_at(derive, chosen_bases),
                              elements_at(opposites, drawn_opposites), cloze}));
        add_answers_line("(текст) ", cloze, "verb_cloze", 3);
        mark_each(cloze.at("bank"));
    }

    // Up to `most` elements of the optional list `member` in an order drawn from the seed; none
    // when the level has no such list.
    Json drawn_entries(std::string_view member, std::size_t most) {
        Json drawn = Json::array();
        const auto found = lvl_.find(member);
        // A member that is not a list counts as absent, and then nothing is drawn from the random
        // source.
        if (found == lvl_.end() || !found->is_array())
            return drawn;
        // The cap keeps the request within the list: of 5 sentences with `most` 8, all 5 come back
        // in drawn order.
        for (const auto p : rng_.sample_positions(found->size(), std::min(most, found->size())))
            drawn.push_back((*found)[p]);
        return drawn;
    }

    // The texts of `drawn`, drawn from the list of texts `member`.
    std::vector<std::string> texts_of(const Json& drawn, std::string_view member) const {
        const std::string place = level_key_ + "." + std::string(member);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            texts.push_back(element_text(drawn[i], {place, i}));
        return texts;
    }

    // One key line: "Знаци: 1) ?   2) .   3) !"
    void plan_marks() {
        Json drawn = drawn_entries("sentence_marks", MARKED_SENTENCES);
        if (drawn.empty())
            return;
        std::vector<std::string> marks;
        // The texts are read before `drawn` is moved into the page below. The number is taken from
        // `marks` before the new entry is added, so it starts at 1.
        for (const auto& sentence : texts_of(drawn, "sentence_marks")) {
            marks.push_back(std::to_string(marks.size() + 1) + ") " +
                            std::string(split_end_mark(sentence).mark));
        }
        add_page("marks", std::move(drawn));
        add_key_line(join_texts(marks, "   "), 0, "Знаци: ");
    }

    // One key line: "Срички: у-чи-ли-ще, мо-лив"
    void plan_syllables() {
        Json drawn = drawn_entries("syllables", SYLLABLE_WORDS);
        if (drawn.empty())
            return;
        const auto words = texts_of(drawn, "syllables");
        add_page("syllables", std::move(drawn));
        add_key_line(join_texts(words, ", "), 0, "Срички: ");
    }

    // A key line a sentence, as the template writes it: "1) Иван и Мария отидоха в София."
    void plan_capitals() {
        Json drawn = drawn_entries("capitals", CAPITALS_SENTENCES);
        if (drawn.empty())
            return;
        const auto sentences = texts_of(drawn, "capitals");
        add_page("capitals", std::move(drawn));
        for (std::size_t i = 0; i < sentences.size(); ++i)
            add_key_line(std::to_string(i + 1) + ") " + sentences[i]);
    }

    // Up to NOUNS_PER_GENDER nouns of each gender, shuffled together; a key line a gender:
    // "един: стол, град", "една: …", "едно: …".
    void plan_gender() {
        const auto found = lvl_.find("gender_nouns");
        // Tested before take(), which would throw on an absent list.
        if (found == lvl_.end() || !found->is_array() || found->empty())
            return;
        const Pool pool = take("gender_nouns", 2, "[съществително, род]");
        Json drawn = Json::array();
        std::vector<std::string> groups;
        for (std::size_t g = 0; g < NOUN_GENDERS.size(); ++g) {
            std::vector<std::size_t> of_gender;
            for (const auto i : pool.positions) {
                // The gender must match a listed one exactly; a noun with any other text falls in
                // no group and is not drawn.
                if (text(pool, i, 1) == NOUN_GENDERS[g])
                    of_gender.push_back(i);
            }
            std::vector<std::string> nouns;
            for (const auto p : rng_.sample_positions(
                     of_gender.size(), std::min(NOUNS_PER_GENDER, of_gender.size()))) {
                // `p` is a place within `of_gender`, not within the pool: with of_gender {2, 5,
                // 9}, a drawn 1 means element 5.
                drawn.push_back(pool.elements[of_gender[p]]);
                nouns.push_back(text(pool, of_gender[p], 0));
            }
            // A gender without nouns still gets its line, with a dash for the words.
            groups.push_back(std::string(GENDER_GROUPS[g]) + ": " +
                             (nouns.empty() ? std::string("—") : join_texts(nouns, ", ")));
        }
        // The nouns were collected gender by gender, so without this the page would show them
        // already sorted. The key lines are built by then and keep their grouping.
        rng_.shuffle(drawn.get_ref<Json::array_t&>());
        add_page("gender", std::move(drawn));
        for (const auto& line : groups)
            add_key_line(line);
    }

    // The pairs with the order the page's right column shows their second words in, never the
    // pairs' own; one key line: "голям ↔ малък, висок ↔ нисък".
    void plan_pairs() {
        const auto found = lvl_.find("word_pairs");
        if (found == lvl_.end() || !found->is_object())
            return;
        const Json& pack = *found;
        const Json& all = member_or_null(pack, "pairs");
        const std::string place = level_key_ + ".word_pairs.pairs";
        // Called only to check the shape of the pairs before they are read; the positions it
        // returns are not needed. An absent list arrives here as null.
        take_apart(all, place, 2, "[дума, дума]");
        std::vector<std::size_t> right;
        Json pairs = Json::array();
        std::vector<std::string> joined;
        for (const auto p : rng_.sample_positions(all.size(), std::min(WORD_PAIRS, all.size()))) {
            // The size is read before the pair is added, so `right` starts as 0, 1, 2 and so on,
            // one index per drawn pair, until it is shuffled below.
            right.push_back(pairs.size());
            pairs.push_back(all[p]);
            joined.push_back(part_text(all[p], 0, {place, p}) + std::string(BOTH_WAYS) +
                             part_text(all[p], 1, {place, p}));
        }
        shuffle_out_of_order(right, rng_);
        add_page("pairs", {{"heading", member_or_null(pack, "heading")},
                           {"pairs", std::move(pairs)},
                           {"right", right}});
        add_key_line(join_texts(joined, ", "), 0, "Двойки: ");
    }

    const Json& lvl_;
    // A reference to the caller's string, which may be a temporary made for the add_level call;
    // the planner lives only within that call.
    const std::string& level_key_;
    std::string label_;
    NoRepeatPicker& picker_;
    RandomSource& rng_;
    WorksheetPlan& plan_;
    bool numbered_crossword_;
    std::size_t page_ = 0;  // where the page being planned stands in the plan
};

// A limit is needed because some banks can never leave the gaps' order: a bank of one word that is
// also the only answer matches after every shuffle.
constexpr int BANK_REDRAWS = 20;

// Whether every answer stands in `bank` after the one before it.
bool in_gap_order(const Json::array_t& bank, const Json& answers) {
    // Other words may stand between the answers: bank {a, x, b} with answers {a, b} is in order,
    // {b, a} is not. Stepping past each match makes a repeated answer need its own copy in the
    // bank. Without answers the result is true.
    auto from = bank.begin();
    for (const auto& answer : answers) {
        from = std::find(from, bank.end(), answer);
        if (from == bank.end())
            return false;
        ++from;
    }
    return true;
}

}  // namespace

// Appends to `plan`, so levels stand in the order of the calls. `numbered_crossword` changes only
// the crossword's key lines; building them draws nothing from `rng`.
void add_level(const Template& tpl, const std::string& level_key, const std::string& label,
               NoRepeatPicker& picker, RandomSource& rng, WorksheetPlan& plan,
               bool numbered_crossword) {
    LevelPlanner(tpl, level_key, label, picker, rng, plan, numbered_crossword).run();
}

// Walks the pages in plan order and draws from `rng` for each bank, so calling this before or
// after reorder_pages can give different banks for the same seed. A pack without a bank list is
// left alone and uses no draw.
void shuffle_banks(WorksheetPlan& plan, RandomSource& rng) {
    const auto shuffle_bank = [&rng](Json& pack) {
        if (!pack.is_object() || !pack.contains("bank") || !pack["bank"].is_array())
            return;
        auto& bank = pack["bank"].get_ref<Json::array_t&>();
        shuffle_out_of_order(bank, rng);
        // A bank with more words than gaps can still hold the answers in the gaps' order; it is
        // drawn again from a copy, so that `rng` goes on as after one shuffle.
        const Json& answers = pack.contains("ans") ? pack["ans"] : Json::array();
        RandomSource again = rng;
        // Stops at the first order that does not give the answers away; after the last try the
        // bank stays as it is.
        for (int tries = 0; tries < BANK_REDRAWS && in_gap_order(bank, answers); ++tries)
            again.shuffle(bank);
    };
    for (auto& page : plan.pages) {
        if (page.typ == "fill") {
            shuffle_bank(page.data);
        } else if (page.typ == "verb_mix" && page.data.is_array() && page.data.size() > 3) {
            shuffle_bank(page.data[3]);
        }
    }
}

// `order` lists old positions in their new order and must name each page exactly once: a page left
// out is dropped, and its answers would point to page 0. For order {2, 0, 1}, `moved_to` becomes
// {1, 2, 0}, so an answer on page 0 moves to page 1. An index past the end throws
// std::out_of_range, possibly after some pages have been moved out. The printed key lines keep
// their order.
void reorder_pages(WorksheetPlan& plan, const std::vector<std::size_t>& order) {
    std::vector<PlannedPage> pages;
    std::vector<std::size_t> moved_to(plan.pages.size());
    for (const auto was : order) {
        moved_to.at(was) = pages.size();
        pages.push_back(std::move(plan.pages.at(was)));
    }
    plan.pages = std::move(pages);
    for (auto& answer : plan.key_answers)
        answer.page = moved_to.at(answer.page);
}

WorksheetPlan plan_worksheet(const Template& tpl, std::string_view which_level,
                             NoRepeatPicker& picker, RandomSource& rng, bool numbered_crossword) {
    WorksheetPlan plan;
    const std::string level1_label(LEVEL1_LABEL);
    const std::string level2_label(LEVEL2_LABEL);
    // "1" and "2" each select a single level; any other value plans both, level 1 first. Level 2
    // then continues with the words and random state that level 1 left, so it can differ from
    // level 2 planned alone.
    if (which_level != "2") {
        add_level(tpl, "level1", level1_label, picker, rng, plan, numbered_crossword);
    }
    if (which_level != "1") {
        add_level(tpl, "level2", level2_label, picker, rng, plan, numbered_crossword);
    }
    return plan;
}

}  // namespace kvilo
