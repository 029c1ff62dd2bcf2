/*
 * Reads and edits lists and texts inside a JSON template, each found by a path of member names.
 * Lookups go through walk, for constant and mutable templates alike, and the row functions then
 * check that the place holds an array. A missing place or a row out of range gives null, zero, an
 * empty text or no change. Returned pointers lead into the template itself, so inserting, removing
 * or moving rows can leave them stale.
 */
#include "template/pool_rows.hpp"

#include <algorithm>

#include "template/template_text.hpp"

namespace kvilo {

namespace {

// The value at `place` of a template or of a constant one.
template <class Value>
Value* walk(Value& tpl, const Place& place) {
    // An empty place gives the template itself.
    Value* value = &tpl;
    for (const auto& name : place) {
        // Checked at each step, before the lookup; the value reached last may be of any type.
        if (!value->is_object()) {
            return nullptr;
        }
        const auto member = value->find(name);
        if (member == value->end()) {
            return nullptr;
        }
        value = &*member;
    }
    return value;
}

Json* mutable_value_at(Json& tpl, const Place& place) {
    return walk(tpl, place);
}

// The list at `place`, created in its object when the place holds nothing yet.
Json* list_for_rows(Json& tpl, const Place& place) {
    if (!takes_rows(tpl, place)) {
        return nullptr;
    }
    if (Json* list = mutable_value_at(tpl, place); list != nullptr && list->is_array()) {
        return list;
    }
    // The parent is there: takes_rows has either checked it or reached a null value through it.
    Json* parent = mutable_value_at(tpl, Place(place.begin(), place.end() - 1));
    // Adds the member when it is absent, or finds the null one; both then become an empty list.
    Json& list = (*parent)[place.back()];
    list = Json::array();
    return &list;
}

std::string shown_text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : template_json_text(value);
}

}  // namespace

const Json* value_at(const Json& tpl, const Place& place) {
    return walk(tpl, place);
}

std::size_t row_count(const Json& tpl, const Place& place) {
    const Json* list = value_at(tpl, place);
    return list != nullptr && list->is_array() ? list->size() : 0;
}

bool takes_rows(const Json& tpl, const Place& place) {
    if (const Json* value = value_at(tpl, place)) {
        // A null counts as nothing yet, while a text, number or object refuses rows.
        return value->is_array() || value->is_null();
    }
    // Only the last name may be absent. With no "level1" in the template, {"level1", "match_pool"}
    // takes no rows.
    const Json* parent = value_at(tpl, Place(place.begin(), place.end() - 1));
    return parent != nullptr && parent->is_object();
}

const Json* row_value(const Json& tpl, const Place& place, std::size_t row) {
    const Json* list = value_at(tpl, place);
    if (list == nullptr || !list->is_array() || row >= list->size()) {
        return nullptr;
    }
    return &(*list)[row];
}

Json* row_value(Json& tpl, const Place& place, std::size_t row) {
    Json* list = mutable_value_at(tpl, place);
    if (list == nullptr || !list->is_array() || row >= list->size()) {
        return nullptr;
    }
    return &(*list)[row];
}

std::string element_text(const Json& row, int column) {
    // Tested before the cast below, which would turn -1 into a huge index.
    if (column == WHOLE_ROW) {
        return shown_text(row);
    }
    if (!row.is_array()) {
        // A row that is a plain text shows in column 0 and leaves the other columns empty.
        return column == 0 ? shown_text(row) : std::string();
    }
    const auto index = static_cast<std::size_t>(column);
    return index < row.size() ? shown_text(row[index]) : std::string();
}

void set_element_text(Json& row, int column, const std::string& text) {
    if (column == WHOLE_ROW) {
        row = text;
        return;
    }
    const auto index = static_cast<std::size_t>(column);
    if (!row.is_array()) {
        row = Json::array();
    }
    // Setting column 2 of ["a"] pads it to ["a", "", ""] before the write.
    while (row.size() <= index) {
        row.push_back("");
    }
    row[index] = text;
}

void insert_row(Json& tpl, const Place& place, std::size_t row, Json blank) {
    Json* list = list_for_rows(tpl, place);
    if (list == nullptr) {
        return;
    }
    auto& rows = list->get_ref<Json::array_t&>();
    // A row past the end is clamped, so `blank` is appended.
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(row, rows.size())),
                std::move(blank));
}

void remove_row(Json& tpl, const Place& place, std::size_t row) {
    // A row found here proves that the list exists and the index is in range, which the lines
    // below rely on.
    if (row_value(tpl, place, row) == nullptr) {
        return;
    }
    auto& rows = mutable_value_at(tpl, place)->get_ref<Json::array_t&>();
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
}

void move_row(Json& tpl, const Place& place, std::size_t from, std::size_t to) {
    const std::size_t count = row_count(tpl, place);
    // A missing list counts zero rows, so it returns here as well.
    if (from >= count || to >= count || from == to) {
        return;
    }
    auto& rows = mutable_value_at(tpl, place)->get_ref<Json::array_t&>();
    const auto at = [&](std::size_t i) { return rows.begin() + static_cast<std::ptrdiff_t>(i); };
    if (from < to) {
        // Moving 1 to 3 in [a, b, c, d] rotates b, c, d by one and gives [a, c, d, b].
        std::rotate(at(from), at(from + 1), at(to + 1));
    } else {
        // Moving 3 to 1 in [a, b, c, d] gives [a, d, b, c].
        std::rotate(at(to), at(from), at(from + 1));
    }
}

std::string text_at(const Json& tpl, const Place& place) {
    const Json* value = value_at(tpl, place);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

void set_text(Json& tpl, const Place& place, const std::string& text) {
    // The place must hold at least one name, as the last is cut off here. Missing objects on the
    // way are not created.
    Json* parent = mutable_value_at(tpl, Place(place.begin(), place.end() - 1));
    if (parent != nullptr && parent->is_object()) {
        (*parent)[place.back()] = text;
    }
}

std::vector<std::string> match_tags(const Json& tpl) {
    std::vector<std::string> tags;
    for (const char* level : {"level1", "level2"}) {
        const Place place{level, "match_pool"};
        for (std::size_t row = 0; row < row_count(tpl, place); ++row) {
            const Json& pair = (*value_at(tpl, place))[row];
            // Rows that are not pairs with a text second are passed over.
            if (pair.is_array() && pair.size() >= 2 && pair[1].is_string()) {
                const auto& tag = pair[1].get_ref<const std::string&>();
                // A linear search instead of a set keeps the order of first use.
                if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
                    tags.push_back(tag);
                }
            }
        }
    }
    return tags;
}

}  // namespace kvilo
