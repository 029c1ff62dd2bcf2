/*
 * Splits a sentence from its end marks and lowers text by ICU's rules for Bulgarian.
 */
#include "template/entry_forms.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr std::string_view END_MARKS = ".?!";

}  // namespace

EndMark split_end_mark(std::string_view sentence) {
    // Trimmed first, or a space at the end would hide the marks: "Ела тук ?! " gives "Ела тук" and
    // "?!". Both parts are views into the caller's text, which must outlive them.
    sentence = trim_unicode_white_space(sentence);
    std::size_t end = sentence.size();
    while (end > 0 && END_MARKS.find(sentence[end - 1]) != std::string_view::npos)
        --end;
    return {trim_unicode_white_space(sentence.substr(0, end)), sentence.substr(end)};
}

std::string lower_case(std::string_view text) {
    auto unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    unicode.toLower(icu::Locale("bg"));
    std::string lowered;
    unicode.toUTF8String(lowered);
    return lowered;
}

}  // namespace kvilo
