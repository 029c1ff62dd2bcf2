#include "worksheet/set_warnings.hpp"

#include <string_view>

#include "pages/variant_mark.hpp"

namespace kvilo {

namespace {

constexpr std::string_view PAGE = "Стр. ";

// A warning without the page's number: "Стр. 62 („Решение: …“, Ниво 2 (по-трудно)): …" becomes
// "„Решение: …“, Ниво 2 (по-трудно): …", "Стр. 3: шрифтът няма …" becomes "шрифтът няма …". A
// warning that names no page is kept whole.
std::string without_page_number(const std::string& warning) {
    if (!warning.starts_with(PAGE)) {
        return warning;
    }
    std::size_t at = PAGE.size();
    while (at < warning.size() && warning[at] >= '0' && warning[at] <= '9') {
        ++at;
    }
    if (at == PAGE.size()) {
        return warning;
    }
    const std::string_view rest = std::string_view(warning).substr(at);
    if (rest.starts_with(": ")) {
        return std::string(rest.substr(2));
    }
    // The page's name ends at the first "): ": a level label's own bracket closes just before it.
    const std::size_t end = rest.find("): ");
    if (!rest.starts_with(" (") || end == std::string_view::npos) {
        return warning;
    }
    return std::string(rest.substr(2, end - 2)) + std::string(rest.substr(end + 1));
}

}  // namespace

void SetWarnings::add(const SetPart& part, const FitWarnings& warnings) {
    const bool teacher = part.kind == SetPart::Kind::teacher;
    const std::string name = set_.names.empty() ? std::string() : set_.names[part.variant];
    const std::string pupil =
        variant_mark_text(part.variant + 1, name) + (teacher ? ", ключ: " : ": ");
    for (const std::string& warning : warnings) {
        std::string shared = teacher ? without_page_number(warning) : warning;
        const std::string key = (teacher ? "ключ\n" : "\n") + shared;
        auto [found, is_new] = index_.try_emplace(key, places_.size());
        if (is_new) {
            places_.push_back({pupil + warning, std::move(shared), teacher, {}});
        }
        places_[found->second].variants.insert(part.variant);
    }
}

FitWarnings SetWarnings::lines() const {
    FitWarnings lines;
    for (const Place& place : places_) {
        const std::size_t count = place.variants.size();
        if (count == 1) {
            lines.push_back(place.named);
        } else {
            lines.push_back(place.shared + (place.teacher ? " (в ключовете на " : " (в ") +
                            std::to_string(count) + " варианта)");
        }
    }
    return lines;
}

}  // namespace kvilo
