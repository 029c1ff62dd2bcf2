#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "template/template.hpp"

namespace kvilo {

// Reads the values a page draws as texts. A value of another kind ends the generation with a
// GenerationError that says which value it is and where it stands:
// "Невалидно съдържание на страница „Кръстословица“ (Ниво 1 (по-лесно)): дума 3 трябва да е
// текст."
class PageContent {
  public:
    static constexpr std::size_t ALL = std::numeric_limits<std::size_t>::max();

    // A page of a level, named by its subtitle.
    PageContent(std::string_view page, std::string_view level_label);

    // Content that belongs to no page, named as the message should say it ("кръстословицата").
    explicit PageContent(std::string where);

    // `what` names the value in the message, e.g. "verb_copy_text".
    const std::string& text(const Json& value, std::string_view what) const;

    // Every element of the list `list`; element n is named "{noun} n", counted from 1.
    std::vector<std::string> texts(const Json& list, std::string_view list_name,
                                   std::string_view noun) const;

    // Value `index` of each of the first `most` elements of `items`, a list of pairs or triples.
    std::vector<std::string> item_texts(const Json& items, std::string_view list_name,
                                        std::size_t index, std::string_view noun,
                                        std::size_t most = ALL) const;

    // Ends the generation; `fault` completes the message, e.g. "дума 3 трябва да е текст".
    [[noreturn]] void fail(std::string_view fault) const;

  private:
    const Json& list(const Json& value, std::string_view list_name) const;

    std::string where_;
};

// "{noun} {n + 1}", the name of element n (from 0) in a message.
std::string numbered(std::string_view noun, std::size_t n);

// The member `key` of `pack`, or null when `pack` is no object or lacks it, so that a missing
// member is reported like one of the wrong kind.
const Json& member_or_null(const Json& pack, std::string_view key);

}  // namespace kvilo
