// Template text → read → validate and read its words for spelling, and for every text that
// validates, a whole worksheet planned and drawn in memory for a few seeds and level choices. Only
// the errors a user is shown may leave; anything else is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "generator/errors.hpp"
#include "pages/document_canvas.hpp"
#include "template/spelling.hpp"
#include "template/spelling_words.hpp"
#include "template/template_text.hpp"
#include "template/validate.hpp"
#include "worksheet/build_pdf.hpp"

namespace {

struct Choice {
    const char* level;
    bool key;
    std::int64_t seed;
    bool solved;
    bool crossword_numbers;
};

constexpr Choice CHOICES[] = {
    {"both", true, 42, true, true}, {"1", false, -7, false, false}, {"2", true, 2026, false, true}};

void generate(const kvilo::Json& tpl, const Choice& choice) {
    auto worksheet = kvilo::prepare_worksheet(
        tpl, {choice.level, choice.key, choice.seed, choice.solved, choice.crossword_numbers},
        kvilo::FontSearch::from_environment());
    kvilo::DocumentCanvas canvas([](std::string_view pdf) {
        if (pdf.size() < 5 || pdf.substr(0, 5) != "%PDF-")
            __builtin_trap();
    });
    kvilo::draw_worksheet(canvas, tpl, worksheet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kvilo::Json tpl;
    try {
        tpl = kvilo::parse_editor_text(text);
    } catch (const kvilo::TemplateReadError&) {
        return 0;
    }
    // Whatever was read is written back and reads the same.
    if (kvilo::parse_template_text(kvilo::template_json_text(tpl)) != tpl)
        __builtin_trap();
    // Every word to look up lies whole within its text.
    for (const auto& spelled : kvilo::spelled_texts(tpl)) {
        for (const auto& word : kvilo::words_to_check(spelled.text, spelled.kind)) {
            if (word.length == 0 || word.offset + word.length > spelled.text.size())
                __builtin_trap();
        }
    }
    kvilo::add_known_word(tpl, "дума");
    if (!kvilo::validate_template(tpl).ok) {
        return 0;
    }
    for (const auto& choice : CHOICES) {
        try {
            generate(tpl, choice);
        } catch (const kvilo::GenerationError&) {
        }
    }
    return 0;
}
