/*
 * Turns JSON text into the library's value tree by recursive descent, in one forward pass.
 * document() reads the root through value(), which picks a reader by the next byte; objects and
 * arrays call value() again for what they hold. The readers share one position, at_, and on
 * success leave it just past what they read, so the calls must follow the order of the text. The
 * first mistake ends the reading with an exception that carries no partial tree.
 */
#include "template/builtin_json.hpp"

#include <unicode/utf8.h>

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "template/template_text.hpp"

namespace kvilo {

namespace {

// The halves of a UTF-16 surrogate pair: high ones from 0xD800, low ones from 0xDC00, up to but
// not including 0xE000. Each half carries ten bits of a code point that is 0x10000 or above.
constexpr char32_t HIGH_SURROGATES = 0xD800;
constexpr char32_t LOW_SURROGATES = 0xDC00;
constexpr char32_t SURROGATES_END = 0xE000;
constexpr char32_t SURROGATE_BITS = 10;
constexpr char32_t SUPPLEMENTARY_START = 0x10000;
constexpr int HEX_DIGITS = 4;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    Json document() {
        Json root = value(0);
        skip_space();
        // Only white space may follow the root: "{} x" fails at byte 3.
        if (at_ != text_.size()) {
            fail();
        }
        return root;
    }

  private:
    [[noreturn]] void fail() const {
        throw std::logic_error("the built-in JSON is malformed at byte " + std::to_string(at_));
    }

    void skip_space() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' ||
                text_[at_] == '\t')) {
            ++at_;
        }
    }

    // The next byte that is not a space; the text must go on.
    char next() {
        skip_space();
        if (at_ == text_.size()) {
            fail();
        }
        return text_[at_];
    }

    // Steps over the comma before another element, or over `close` after the last one.
    bool another(char close) {
        const char c = next();
        ++at_;
        if (c != ',' && c != close) {
            fail();
        }
        return c == ',';
    }

    Json value(int depth) {
        switch (next()) {
            case '{':
                return object(depth + 1);
            case '[':
                return array(depth + 1);
            case '"':
                return Json(string());
            case 't':
                return word("true", Json(true));
            case 'f':
                return word("false", Json(false));
            case 'n':
                return word("null", Json(nullptr));
            default:
                // Any other byte goes to number(), which refuses it unless a number starts there,
                // so stray characters need no case of their own.
                return number();
        }
    }

    // An object or an array from its opening bracket under `at_` to `close`: `empty` with each
    // element `read_element` reads into it.
    template <class ReadElement>
    Json container(int depth, Json empty, char close, ReadElement read_element) {
        // The root container has depth 1 and each one inside it one more. The check stands before
        // any element is read, so it bounds the recursion and with it the use of the stack.
        if (depth > MAX_NESTING) {
            throw std::logic_error("the built-in JSON nests too deep");
        }
        ++at_;
        if (next() == close) {
            ++at_;
            return empty;
        }
        do {
            // A comma commits to one more element: in "[1,]" the bracket after the comma reaches
            // number() as a value and fails.
            read_element(empty);
        } while (another(close));
        return empty;
    }

    Json object(int depth) {
        return container(depth, Json::object(), '}', [&](Json& object) {
            if (next() != '"') {
                fail();
            }
            std::string key = string();
            if (next() != ':') {
                fail();
            }
            ++at_;
            Json member = value(depth);
            // The subscript finds a key that is already there, so the later value replaces the
            // earlier one: {"a":1,"b":2,"a":3} keeps two members, with "a" as 3.
            object.get_ref<Json::object_t&>()[std::move(key)] = std::move(member);
        });
    }

    Json array(int depth) {
        return container(depth, Json::array(), ']', [&](Json& array) {
            array.get_ref<Json::array_t&>().push_back(value(depth));
        });
    }

    Json word(std::string_view spelled, Json meant) {
        // substr stops at the end of the text, so a word cut short compares unequal. Letters after
        // the word are caught by the caller: "truex" is refused because "x" is no comma, bracket
        // or end.
        if (text_.substr(at_, spelled.size()) != spelled) {
            fail();
        }
        at_ += spelled.size();
        return meant;
    }

    // The string starting at the quote under `at_`, its escapes resolved.
    std::string string() {
        ++at_;
        std::string out;
        for (;;) {
            const std::size_t from = at_;
            // Plain bytes are copied in whole runs. The cast matters where char is signed: the
            // bytes of Cyrillic letters in UTF-8 would be negative there and pass for control
            // characters.
            while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\\' &&
                   static_cast<unsigned char>(text_[at_]) >= ' ') {
                ++at_;
            }
            out.append(text_.substr(from, at_ - from));
            if (at_ == text_.size() || static_cast<unsigned char>(text_[at_]) < ' ') {
                fail();
            }
            // Steps over the quote or the backslash, whichever ended the run, so escape() starts
            // at the character after the backslash.
            if (text_[at_++] == '"') {
                return out;
            }
            escape(out);
        }
    }

    // The escape after the backslash just passed.
    void escape(std::string& out) {
        if (at_ == text_.size()) {
            fail();
        }
        const char c = text_[at_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return;
            case 'b':
                out += '\b';
                return;
            case 'f':
                out += '\f';
                return;
            case 'n':
                out += '\n';
                return;
            case 'r':
                out += '\r';
                return;
            case 't':
                out += '\t';
                return;
            case 'u':
                append_code_point(out, escaped_code_point());
                return;
            default:
                fail();
        }
    }

    // The code point of a \u escape whose "u" is just passed, a surrogate pair taken whole.
    char32_t escaped_code_point() {
        const char32_t unit = hex_unit();
        // A low half cannot come first; a high half must be followed at once by the escape of a
        // low one. Half a pair is no character and has no valid UTF-8 form.
        if (unit >= LOW_SURROGATES && unit < SURROGATES_END) {
            fail();
        }
        if (unit < HIGH_SURROGATES || unit >= LOW_SURROGATES) {
            return unit;
        }
        if (text_.substr(at_, 2) != "\\u") {
            fail();
        }
        at_ += 2;
        const char32_t low = hex_unit();
        if (low < LOW_SURROGATES || low >= SURROGATES_END) {
            fail();
        }
        return SUPPLEMENTARY_START + ((unit - HIGH_SURROGATES) << SURROGATE_BITS) +
               (low - LOW_SURROGATES);
    }

    char32_t hex_unit() {
        const std::string_view digits = text_.substr(at_, HEX_DIGITS);
        unsigned unit = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
        // All three tests are needed: from_chars stops quietly at the first character that is not
        // a hex digit, so "12G4" would pass as 0x12 without the look at `end`, and near the end of
        // the text there may be fewer than four characters.
        if (digits.size() != HEX_DIGITS || error != std::errc() ||
            end != digits.data() + digits.size()) {
            fail();
        }
        at_ += HEX_DIGITS;
        return unit;
    }

    static void append_code_point(std::string& out, char32_t c) {
        std::uint8_t bytes[U8_MAX_LENGTH];
        std::int32_t size = 0;
        // The macro does not check the code point. escaped_code_point() lets through no lone
        // surrogate and nothing above 0x10FFFF, so four bytes are enough.
        U8_APPEND_UNSAFE(bytes, size, c);
        out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    }

    // Skips the digits under `at_`; whether there was one.
    bool digits() {
        const std::size_t from = at_;
        while (at_ < text_.size() && is_digit(text_[at_])) {
            ++at_;
        }
        return at_ > from;
    }

    bool skip(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // A number as the library keeps it: a whole number without a sign unsigned, one with a sign
    // signed, either beyond its kind's range and every other number a double.
    Json number() {
        const std::size_t from = at_;
        const bool negative = skip('-');
        // A leading zero stands alone: "0", "-0" and "0.5" pass, "01" does not.
        if (skip('0')) {
            if (at_ < text_.size() && is_digit(text_[at_])) {
                fail();
            }
        } else if (!digits()) {
            fail();
        }
        bool whole = true;
        if (skip('.')) {
            whole = false;
            if (!digits()) {
                fail();
            }
        }
        if (skip('e') || skip('E')) {
            whole = false;
            // At most one sign is taken, so "1e+-2" fails for want of a digit after the plus.
            if (!skip('+')) {
                skip('-');
            }
            if (!digits()) {
                fail();
            }
        }
        const char* first = text_.data() + from;
        const char* last = text_.data() + at_;
        // from_chars reports a value beyond the type's range as an error, and the number then
        // falls through to the double below: with 64 bits, 18446744073709551615 stays unsigned and
        // 18446744073709551616 becomes a double.
        if (whole) {
            if (negative) {
                Json::number_integer_t n = 0;
                if (std::from_chars(first, last, n).ec == std::errc()) {
                    return Json(n);
                }
            } else {
                Json::number_unsigned_t n = 0;
                if (std::from_chars(first, last, n).ec == std::errc()) {
                    return Json(n);
                }
            }
        }
        Json::number_float_t n = 0;
        // The spelling is already checked, so what can fail here is the range: 1e999 is refused
        // and does not become infinity.
        if (std::from_chars(first, last, n).ec != std::errc()) {
            fail();
        }
        return Json(n);
    }

    // A view: the text must outlive the reader. The tree holds copies of its strings and does not
    // depend on it.
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

Json read_builtin_json(std::string_view text) {
    return Reader(text).document();
}

}  // namespace kvilo
