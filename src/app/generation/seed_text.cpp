/*
 * Converts the text to UTF-8, trims Unicode white space and parses the rest, falling back to
 * DEFAULT_SEED when parsing yields no number.
 */
#include "app/generation/seed_text.hpp"

#include <string>

#include "generator/seed.hpp"
#include "template/unicode_text.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {

std::int64_t seed_from_text(const QString& text) {
    const std::string utf8 = text.toStdString();
    return parse_seed(trim_unicode_white_space(utf8)).value_or(DEFAULT_SEED);
}

}  // namespace kvilo
