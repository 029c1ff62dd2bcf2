#pragma once

#include <QString>
#include <cstdint>

namespace kvilo {

// The seed a generation uses for the text in the seed entry: a decimal integer with an optional
// sign, white space around it allowed. An empty text, anything else, and a number that does not
// fit in 64 bits all give 42; a bad seed is no error.
std::int64_t seed_from_text(const QString& text);

}  // namespace kvilo
