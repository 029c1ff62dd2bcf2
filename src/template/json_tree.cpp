/*
 * Builds a JSON value tree from the events of the library's SAX parser. TreeBuilder keeps a stack
 * of open containers, and add puts a finished value into the innermost one, or into the root when
 * none is open. Array elements go straight into their array, while object members wait in a vector
 * until end_object moves them over. A builder serves one parse, since take moves the root out.
 */
#include "template/json_tree.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kvilo {

namespace {

// One object or array still open. An object's members wait here, movable, until it closes.
struct OpenValue {
    Json value;
    std::vector<std::pair<std::string, Json>> members;
    // The key read last, waiting for its value. A nested object has its own, so the outer key
    // survives until the inner one closes.
    std::string key;
};

class TreeBuilder {
  public:
    TreeBuilder(int max_depth, void (*too_deep)()) : max_depth_(max_depth), too_deep_(too_deep) {}

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return add(Json(value)); }
    bool string(std::string& value) { return add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(std::string& key) {
        open_.back().key = std::move(key);
        return true;
    }
    bool end_object() {
        // Taken off the stack first, so that add sees the enclosing container as the parent.
        OpenValue closing = std::move(open_.back());
        open_.pop_back();
        Json::object_t& object = closing.value.get_ref<Json::object_t&>();
        // With the full size reserved, the object does not grow while it is filled. emplace_back
        // looks for no equal key; add has already merged them.
        object.reserve(closing.members.size());
        for (auto& [key, value] : closing.members) {
            object.emplace_back(std::move(key), std::move(value));
        }
        return add(std::move(closing.value));
    }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() {
        Json closing = std::move(open_.back().value);
        open_.pop_back();
        return add(std::move(closing));
    }

    // Thrown as the library's own parser throws it, of its own kind.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        // The template parameter keeps the static type, which is what throw copies; a base class
        // parameter would slice the error.
        throw error;
    }

    Json take() { return std::move(root_); }

  private:
    bool open(Json empty) {
        // Tested before the push: with a limit of 2, the third nested container calls too_deep_.
        // That call has to throw, or the container is opened all the same.
        if (static_cast<int>(open_.size()) >= max_depth_) {
            too_deep_();
        }
        open_.push_back({std::move(empty), {}, {}});
        return true;
    }

    bool add(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        OpenValue& parent = open_.back();
        if (parent.value.is_array()) {
            parent.value.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        }
        // A key given twice keeps its first place and its last value, as the library's map does.
        auto& members = parent.members;
        const auto same = std::find_if(members.begin(), members.end(), [&](const auto& member) {
            return member.first == parent.key;
        });
        // {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
        if (same != members.end()) {
            same->second = std::move(value);
        } else {
            members.emplace_back(std::move(parent.key), std::move(value));
        }
        return true;
    }

    int max_depth_;
    void (*too_deep_)();
    std::vector<OpenValue> open_;
    Json root_;
};

}  // namespace

Json parse_json_tree(std::string_view text, int max_depth, void (*too_deep)()) {
    TreeBuilder builder(max_depth, too_deep);
    // The result can be ignored: the handlers return true and parse_error throws.
    Json::sax_parse(text.begin(), text.end(), &builder);
    return builder.take();
}

}  // namespace kvilo
