#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kvilo {

// How the bytes of a text file were written: as Windows' Notepad, spreadsheets and gradebooks
// save lists, UTF-8 (with or without a byte-order mark), UTF-16 with its byte-order mark, or the
// Cyrillic code page Windows-1251 of older Bulgarian Windows.
enum class TextEncoding { Utf8, Utf16, Windows1251 };

// Bytes that are none of those: a broken UTF-16 text, or a byte Windows-1251 leaves unassigned.
class TextDecodingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct DecodedText {
    std::string utf8;  // without the byte-order mark
    TextEncoding encoding;
};

// The text of `bytes` as UTF-8. A byte-order mark says UTF-8 or UTF-16; without one, bytes that
// are valid UTF-8 are UTF-8 and any others Windows-1251. Throws TextDecodingError.
DecodedText decode_text(std::string_view bytes);

// "UTF-8", "UTF-16", "Windows-1251".
const char* encoding_name(TextEncoding encoding);

}  // namespace kvilo
