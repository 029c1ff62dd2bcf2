/*
 * Pins how the bytes of a text become UTF-8 and which encoding is reported for them. The order of
 * the decisions matters: a byte-order mark settles the encoding, unmarked bytes that are valid
 * UTF-8 are taken as such, and others are tried as Windows-1251, where nearly every byte stands
 * for some character. Bytes that fit none of these end in a TextDecodingError with a Bulgarian
 * message.
 */
#include "template/text_decoding.hpp"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <memory>
#include <string>

namespace kvilo {
namespace {

using namespace std::string_literals;

// "Иван" in the encodings Windows editors save.
const std::string IVAN_UTF8 = "Иван";
// Each letter is a 16-bit unit with its low byte first: И is U+0418, so \x18\x04.
const std::string IVAN_UTF16LE = "\x18\x04\x32\x04\x30\x04\x3D\x04"s;
const std::string IVAN_UTF16BE = "\x04\x18\x04\x32\x04\x30\x04\x3D"s;
// Not valid UTF-8: \xC8 opens a two-byte letter and \xE2 cannot continue it, so decoding goes on
// to Windows-1251.
const std::string IVAN_CP1251 = "\xC8\xE2\xE0\xED";

TEST(TextDecoding, ReadsTheEncodingsWindowsEditorsSave) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        TextEncoding encoding;
    };
    for (const Case& c : {
             // The s suffix keeps the zero byte in "\n\0"; a plain literal would be cut before it.
             // The pair's units are D83D and DE00, and 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
             // Line ends come through unchanged, and an empty input counts as UTF-8.
             Case{"UTF-8", IVAN_UTF8 + "\nМария", "Иван\nМария", TextEncoding::Utf8},
             Case{"UTF-8 with its mark", "\xEF\xBB\xBF" + IVAN_UTF8, "Иван", TextEncoding::Utf8},
             Case{"UTF-16LE with its mark", "\xFF\xFE" + IVAN_UTF16LE + "\n\0"s, "Иван\n",
                  TextEncoding::Utf16},
             Case{"UTF-16BE with its mark", "\xFE\xFF" + IVAN_UTF16BE, "Иван", TextEncoding::Utf16},
             // A name past the Basic Multilingual Plane: a surrogate pair.
             Case{"UTF-16LE, a pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\U0001F600",
                  TextEncoding::Utf16},
             Case{"Windows-1251", IVAN_CP1251 + "\r\n\xB9 \xE9\xEE\xF0\xE4\xE0\xED",
                  "Иван\r\n№ йордан", TextEncoding::Windows1251},
             Case{"Windows-1251, Ё and quotes", "\xA8\xEB\xE0 \x84\xC4\x93", "Ёла „Д“",
                  TextEncoding::Windows1251},
             Case{"empty", "", "", TextEncoding::Utf8},
         }) {
        const DecodedText decoded = decode_text(c.bytes);
        EXPECT_EQ(decoded.utf8, c.text) << c.what;
        EXPECT_EQ(decoded.encoding, c.encoding) << c.what;
    }
}

TEST(TextDecoding, RefusesBytesThatAreNoText) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    for (const Case& c : {
             // Bytes count from one, the mark included: after the three bytes of the UTF-8 mark
             // the first bad one is byte 4. A mark rules out a fallback, so the last case is
             // refused although the same bytes without it read as Windows-1251.
             Case{"Windows-1251's unassigned byte", IVAN_CP1251 + "\x98",
                  "Файлът не е текст в UTF-8, UTF-16 или Windows-1251 (байт 5)."},
             Case{"UTF-16 cut in half a letter", "\xFF\xFE" + IVAN_UTF16LE + "\x41",
                  "Файлът започва като текст в UTF-16, но не е."},
             Case{"UTF-16 with half a pair", "\xFF\xFE\x3D\xD8\x41\x00"s,
                  "Файлът започва като текст в UTF-16, но не е."},
             Case{"UTF-8's mark before other bytes", "\xEF\xBB\xBF" + IVAN_CP1251,
                  "Файлът започва като текст в UTF-8, но не е (байт 4)."},
         }) {
        try {
            decode_text(c.bytes);
            ADD_FAILURE() << c.what << " was read";
        } catch (const TextDecodingError& e) {
            EXPECT_EQ(e.what(), c.message) << c.what;
        }
    }
}

// The program's own table of Windows-1251 agrees with ICU's, where ICU carries its tables.
TEST(TextDecoding, Windows1251IsReadAsIcuReadsIt) {
    UErrorCode status = U_ZERO_ERROR;
    // Opened just to learn whether ICU has the table; ucnv_convert below finds its converter by
    // name.
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> icu(ucnv_open("windows-1251", &status),
                                                                 &ucnv_close);
    if (U_FAILURE(status)) {
        GTEST_SKIP() << "this ICU carries no conversion tables";
    }
    // UTF-8 is decided first, so each byte goes after one that is never UTF-8.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // Windows-1251 assigns no character to 0x98, and decode_text throws on it.
        if (byte == 0x98) {
            continue;
        }
        const std::string bytes{'\xC0', static_cast<char>(byte)};
        // Two characters from this table take at most six bytes in UTF-8, so the terminator fits
        // too.
        char utf8[16] = {};
        // ICU functions do nothing when status already holds a failure, so it is reset for each
        // byte.
        status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_convert("UTF-8", "windows-1251", utf8, sizeof utf8, bytes.data(), 2, &status);
        ASSERT_TRUE(U_SUCCESS(status)) << byte;
        EXPECT_EQ(decode_text(bytes).utf8, std::string(utf8, static_cast<std::size_t>(length)))
            << std::hex << byte;
    }
}

TEST(TextDecoding, NamesTheEncodings) {
    EXPECT_STREQ(encoding_name(TextEncoding::Utf8), "UTF-8");
    EXPECT_STREQ(encoding_name(TextEncoding::Utf16), "UTF-16");
    EXPECT_STREQ(encoding_name(TextEncoding::Windows1251), "Windows-1251");
}

}  // namespace
}  // namespace kvilo
