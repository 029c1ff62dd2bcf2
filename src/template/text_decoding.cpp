/*
 * Finds out how the bytes of a text file were written and converts them to UTF-8. decode_text
 * tries the byte-order marks first, then unmarked valid UTF-8, and takes Windows-1251 last, since
 * almost any bytes can be read as that. UTF-16 goes through an ICU converter and Windows-1251
 * through the table here; both yield UTF-16 code units that utf8_of turns into UTF-8. Bytes that
 * fit no form end in a TextDecodingError.
 */
#include "template/text_decoding.hpp"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <array>
#include <memory>

#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
constexpr std::string_view UTF16LE_MARK = "\xFF\xFE";
constexpr std::string_view UTF16BE_MARK = "\xFE\xFF";

// The characters of Windows-1251's bytes 0x80 to 0xFF; 0x98 is unassigned. The table is the
// program's own: the Windows build's ICU carries no conversion tables, only the algorithmic
// converters of the Unicode forms.
constexpr std::array<char16_t, 128> WINDOWS_1251_HIGH = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Converts in two passes: the first has no buffer and only measures, the second writes into a
// string of exactly that length. Half a surrogate pair fails in the second pass and is thrown.
std::string utf8_of(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    // Measuring with no room leaves a buffer overflow error in `status`; ICU functions do nothing
    // when they are handed a failure, so it must be cleared before the real conversion.
    status = U_ZERO_ERROR;
    u_strToUTF8(utf8.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()),
                &status);
    if (U_FAILURE(status)) {
        throw TextDecodingError("Текстът съдържа половин знак от UTF-16.");
    }
    return utf8;
}

std::string from_utf16(std::string_view bytes, const char* converter_name) {
    UErrorCode status = U_ZERO_ERROR;
    // The smart pointer closes the converter on the throwing path as well.
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(
        ucnv_open(converter_name, &status), &ucnv_close);
    // A byte left over, or half a surrogate pair, is an error, not a replacement character.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    // Two bytes make one code unit, and one more is kept for the terminating zero: 6 bytes need at
    // most 3 units in a buffer of 4. The resize below cuts the rest off.
    std::u16string text(bytes.size() / 2 + 1, u'\0');
    const int32_t length =
        ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                      static_cast<int32_t>(bytes.size()), &status);
    // One check covers all three ICU calls, because a failure in an earlier one makes the later
    // ones return at once with `status` unchanged.
    if (U_FAILURE(status)) {
        throw TextDecodingError("Файлът започва като текст в UTF-16, но не е.");
    }
    text.resize(static_cast<std::size_t>(length));
    return utf8_of(text);
}

std::string from_windows_1251(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        // ASCII bytes stand for themselves; the others are looked up by their distance from 0x80,
        // so byte 0xC0 reads index 64, which holds 0x0410.
        const char16_t ch = byte < 0x80 ? char16_t(byte) : WINDOWS_1251_HIGH[byte - 0x80];
        // Zero in the table marks the unassigned byte, 0x98 at index 24. The second test lets a
        // real zero byte through as a character.
        if (ch == 0 && byte != 0) {
            throw TextDecodingError("Файлът не е текст в UTF-8, UTF-16 или Windows-1251 (байт " +
                                    std::to_string(at + 1) + ").");
        }
        text += ch;
    }
    return utf8_of(text);
}

}  // namespace

DecodedText decode_text(std::string_view bytes) {
    if (bytes.starts_with(UTF16LE_MARK)) {
        // The mark is cut off first: a converter with its byte order in its name would keep it as
        // a character of the text.
        return {from_utf16(bytes.substr(UTF16LE_MARK.size()), "UTF-16LE"), TextEncoding::Utf16};
    }
    if (bytes.starts_with(UTF16BE_MARK)) {
        return {from_utf16(bytes.substr(UTF16BE_MARK.size()), "UTF-16BE"), TextEncoding::Utf16};
    }
    if (bytes.starts_with(UTF8_MARK)) {
        bytes.remove_prefix(UTF8_MARK.size());
        if (const auto bad = first_invalid_utf8(bytes)) {
            // The byte is counted from 1 and from the start of the file, mark included: a fault
            // right after the mark is 0 + 3 + 1, byte 4.
            throw TextDecodingError("Файлът започва като текст в UTF-8, но не е (байт " +
                                    std::to_string(*bad + UTF8_MARK.size() + 1) + ").");
        }
        return {std::string(bytes), TextEncoding::Utf8};
    }
    // Pure ASCII and empty input end here too and are reported as UTF-8.
    if (!first_invalid_utf8(bytes)) {
        return {std::string(bytes), TextEncoding::Utf8};
    }
    return {from_windows_1251(bytes), TextEncoding::Windows1251};
}

const char* encoding_name(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return "UTF-8";
        case TextEncoding::Utf16:
            return "UTF-16";
        case TextEncoding::Windows1251:
            return "Windows-1251";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

}  // namespace kvilo
