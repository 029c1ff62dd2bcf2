#include "pdf/font_registry.hpp"

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace kvilo {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, FontFace, std::less<>> by_name;
    std::map<std::string, FontFace, std::less<>> by_path;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

FontFace load(Registry& r, const std::string& path) {
    {
        const std::lock_guard lock(r.mutex);
        if (const auto read = r.by_path.find(path); read != r.by_path.end()) {
            return read->second;
        }
    }
    // Read outside the lock: a file may be large or slow, and a failure leaves nothing behind.
    FontFace font = std::make_shared<const pdf::Font>(path);
    const std::lock_guard lock(r.mutex);
    return r.by_path.emplace(path, std::move(font)).first->second;
}

// The font registered under `name`, with the lock held. Throws std::logic_error for a name that
// is not registered.
const FontFace& registered(Registry& r, std::string_view name) {
    const auto entry = r.by_name.find(name);
    if (entry == r.by_name.end()) {
        throw std::logic_error("font is not registered: " + std::string(name));
    }
    return entry->second;
}

}  // namespace

FontFace load_font(const std::string& path) {
    return load(registry(), path);
}

void register_font(std::string_view name, const std::string& path) {
    Registry& r = registry();
    FontFace font = load(r, path);
    const std::lock_guard lock(r.mutex);
    r.by_name[std::string(name)] = std::move(font);
}

FontFace find_font(std::string_view name) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    const auto entry = r.by_name.find(name);
    return entry == r.by_name.end() ? nullptr : entry->second;
}

FontFace registered_font(std::string_view name) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    return registered(r, name);
}

double text_width(std::string_view name, double size, std::string_view text) {
    Registry& r = registry();
    const pdf::Font* font = nullptr;
    {
        const std::lock_guard lock(r.mutex);
        // Every font read stays in the table by path for the whole process.
        font = registered(r, name).get();
    }
    return font->width(text, size);
}

}  // namespace kvilo
