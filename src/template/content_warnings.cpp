/*
 * Searches a template for entries that would print badly and writes a line in Bulgarian for each
 * finding. content_warnings() validates the template, then makes one Warnings for each level and
 * runs its checks, which append to one shared vector, so the order of the calls is the order of
 * the lines. The checks look members up without asking whether they exist, which is why validation
 * has to come first.
 */
#include "template/content_warnings.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "template/entry_text.hpp"
#include "template/unicode_text.hpp"
#include "template/validate.hpp"

namespace kvilo {

namespace {

// A closing mark that stands as a part of its own stays last on the page: it is not put in order.
constexpr std::array<std::string_view, 3> CLOSING_MARKS = {".", "?", "!"};

// The checks of one level. It refers to the level and to the list of lines without owning them, so
// both must outlive it.
class Warnings {
  public:
    Warnings(const Json& level, std::string level_key, std::vector<std::string>& out)
        : level_(level), level_key_(std::move(level_key)), out_(out) {}

    // Each element of `member` that is an array whose `index`-th value is text.
    void each_text(std::string_view member, std::size_t index,
                   const std::function<void(std::size_t row, const std::string&)>& check) const {
        const Json& pool = level_[member];
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const Json& element = pool[i];
            if (element.is_array() && element.size() > index && element[index].is_string()) {
                // Rows are numbered from one, for people. An element that is passed over still
                // counts, so the number is its true place in the pool.
                check(i + 1, element[index].get_ref<const std::string&>());
            }
        }
    }

    void at_row(std::string_view member, std::size_t row, const std::string& text) const {
        out_.push_back(level_key_ + "." + std::string(member) + ", ред " + std::to_string(row) +
                       ": " + text);
    }

    void crossword() const {
        const Json& pairs = level_["crossword"];
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const Json& pair = pairs[i];
            // True only for text that is there and has nothing but white space. A missing value or
            // one of another type gives no warning. Word and description are judged apart, so one
            // pair can give two lines.
            const auto empty = [&pair](std::size_t index) {
                return pair.is_array() && pair.size() > index && pair[index].is_string() &&
                       trim_unicode_white_space(pair[index].get_ref<const std::string&>()).empty();
            };
            if (empty(0)) {
                at_row("crossword", i + 1, "думата е празна.");
            }
            if (empty(1)) {
                at_row("crossword", i + 1, "описанието е празно.");
            }
        }
    }

    void ortho_words() const {
        each_text("ortho_words", 0, [&](std::size_t row, const std::string& pattern) {
            if (pattern.find(ORTHO_GAP) == std::string::npos) {
                at_row("ortho_words", row,
                       "в образеца „" + pattern + "“ няма „__“ на мястото на липсващата буква.");
            }
        });
    }

    void order_sentences() const {
        const Json& sentences = level_["order_sentences"];
        for (std::size_t i = 0; i < sentences.size(); ++i) {
            if (!sentences[i].is_string()) {
                continue;
            }
            const std::string& sentence = sentences[i].get_ref<const std::string&>();
            std::size_t words = 0;
            // Empty parts and lone closing marks are not words. Of the parts "Котката", "спи" and
            // "." two count, which is enough; of "Котката спи" and "." only one does, and the
            // sentence is reported.
            for (const std::string& part : order_parts(sentence)) {
                const bool mark = std::find(CLOSING_MARKS.begin(), CLOSING_MARKS.end(), part) !=
                                  CLOSING_MARKS.end();
                words += !part.empty() && !mark ? 1 : 0;
            }
            if (words < 2) {
                at_row(
                    "order_sentences", i + 1,
                    "„" + sentence + "“ има само една дума за подреждане; думите се делят с „|“.");
            }
        }
    }

    // The gaps of the texts against the answers given for them.
    void gaps(std::string_view member, std::string_view texts_name,
              const std::vector<std::string_view>& texts) const {
        // Only the totals are compared: two sentences with 2 and 1 gaps agree with 3 answers,
        // while 2 answers give one line naming 3 and 2. It does not say which sentence is short of
        // an answer.
        const Json& answers = level_[member]["ans"];
        std::size_t count = 0;
        for (const std::string_view text : texts) {
            count += gaps_in(text).size();
        }
        if (count != answers.size()) {
            out_.push_back(level_key_ + "." + std::string(member) + ": празните места („__“) " +
                           std::string(texts_name) + " са " + std::to_string(count) +
                           ", а отговорите (ans) са " + std::to_string(answers.size()) + ".");
        }
    }

    void filltext() const {
        // The views point into the strings of the level itself, which stay in place for the whole
        // check.
        std::vector<std::string_view> sentences;
        for (const Json& sentence : level_["filltext"]["sent"]) {
            if (sentence.is_string()) {
                sentences.push_back(sentence.get_ref<const std::string&>());
            }
        }
        gaps("filltext", "в изреченията", sentences);
    }

    void verb_cloze() const {
        // The type is not tested here as it is for the sentences: get_ref throws if the text is
        // not a string.
        gaps("verb_cloze", "в текста",
             {level_["verb_cloze"]["text"].get_ref<const std::string&>()});
    }

  private:
    const Json& level_;
    std::string level_key_;
    // The methods are const and still append here, since their constness does not reach through a
    // reference.
    std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> content_warnings(const Json& tpl) {
    std::vector<std::string> out;
    // The empty list is also what a template without findings gives, so a caller who must tell the
    // two apart has to validate for itself.
    if (!validate_template(tpl).ok) {
        return out;
    }
    for (const std::string level_key : {"level1", "level2"}) {
        const Warnings level(tpl[level_key], level_key, out);
        level.ortho_words();
        level.filltext();
        level.order_sentences();
        level.crossword();
        level.verb_cloze();
    }
    return out;
}

}  // namespace kvilo
