#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pdf/font.hpp"

namespace kvilo {

using pdf::FontLoadError;

// A registered font; the registry and every holder of a copy share it.
using FontFace = std::shared_ptr<const pdf::Font>;

// The process-wide table of the fonts the canvas draws with, by name (BG, BG-B).

// The font in the TrueType file at `path`, read once per process like the registered ones.
// Throws FontLoadError.
FontFace load_font(const std::string& path);

// Registers the TrueType file at `path` under `name`, replacing an earlier registration of that
// name. A file is read once per process: registering it again reuses what was read. On
// FontLoadError the name keeps whatever it had before.
void register_font(std::string_view name, const std::string& path);

// The font registered under `name`, or null when there is none.
FontFace find_font(std::string_view name);

// The font registered under `name`. Throws std::logic_error for a name that is not registered.
FontFace registered_font(std::string_view name);

// The width in points of `text` set in the font registered under `name` at `size` points: the
// sum of the glyphs' unhinted advances, with no kerning, exactly as the canvas places them.
// Throws std::logic_error for a name that is not registered.
double text_width(std::string_view name, double size, std::string_view text);

}  // namespace kvilo
