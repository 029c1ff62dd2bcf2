/*
 * Checks that template values have the kind a page needs and turns the first one that does not
 * into a GenerationError. The readers go through list() for the container and text() for each
 * value, and both end in fail(), which puts the place given at construction before the fault. The
 * free helpers name elements and let an absent member take the same route as a wrong one.
 */
#include "generator/page_text.hpp"

#include <algorithm>

#include "generator/errors.hpp"

namespace kvilo {

PageContent::PageContent(std::string_view page, std::string_view level_label)
    : where_("страница „" + std::string(page) + "“ (" + std::string(level_label) + ")") {}

PageContent::PageContent(std::string where) : where_(std::move(where)) {}

// The result refers into `value`, so it lives no longer than that JSON value does.
const std::string& PageContent::text(const Json& value, std::string_view what) const {
    if (!value.is_string()) {
        fail(std::string(what) + " трябва да е текст");
    }
    return value.get_ref<const std::string&>();
}

std::vector<std::string> PageContent::texts(const Json& list, std::string_view list_name,
                                            std::string_view noun) const {
    // `this->` is needed because the parameter `list` hides the method.
    const Json& elements = this->list(list, list_name);
    std::vector<std::string> texts;
    for (std::size_t n = 0; n < elements.size(); ++n) {
        texts.push_back(text(elements[n], numbered(noun, n)));
    }
    return texts;
}

std::vector<std::string> PageContent::item_texts(const Json& items, std::string_view list_name,
                                                 std::size_t index, std::string_view noun,
                                                 std::size_t most) const {
    const Json& elements = list(items, list_name);
    std::vector<std::string> texts;
    // Elements past `most` are not checked at all, so a malformed one there raises no error.
    for (std::size_t n = 0; n < std::min(most, elements.size()); ++n) {
        const Json& item = elements[n];
        // An element too short to hold the value is reported as that value missing.
        if (!item.is_array() || item.size() <= index) {
            fail(numbered(noun, n) + " трябва да е текст");
        }
        texts.push_back(text(item[index], numbered(noun, n)));
    }
    return texts;
}

void PageContent::fail(std::string_view fault) const {
    throw GenerationError("Невалидно съдържание на " + where_ + ": " + std::string(fault) + ".");
}

const Json& PageContent::list(const Json& value, std::string_view list_name) const {
    if (!value.is_array()) {
        fail(std::string(list_name) + " трябва да е списък");
    }
    return value;
}

std::string numbered(std::string_view noun, std::size_t n) {
    return std::string(noun) + " " + std::to_string(n + 1);
}

const Json& member_or_null(const Json& pack, std::string_view key) {
    // Static, so that the reference returned for an absent member stays valid after the call.
    static const Json nothing;
    if (!pack.is_object()) {
        return nothing;
    }
    const auto found = pack.find(key);
    return found == pack.end() ? nothing : *found;
}

}  // namespace kvilo
