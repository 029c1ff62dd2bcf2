#pragma once

#include <cairo.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kvilo {

// A font file is there but the font library cannot load it (a folder, a damaged file). The text
// names the file and gives the library's reason.
class FontLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A cairo font face; the registry and every holder of a copy share one cairo reference.
using FontFace = std::shared_ptr<cairo_font_face_t>;

// The process-wide table of the fonts the canvas draws with, by name (BG, BG-B).

// Loads the TrueType file at `path` and registers it under `name`, replacing an earlier
// registration of that name. On FontLoadError the name keeps whatever it had before.
void register_font(std::string_view name, const std::string& path);

// The face registered under `name`, or null when there is none.
FontFace find_font(std::string_view name);

// The width in points of `text` set in the font registered under `name` at `size` points: the
// sum of the glyphs' unhinted advances, with no kerning, exactly as the canvas places them.
// Throws std::logic_error for a name that is not registered.
double text_width(std::string_view name, double size, std::string_view text);

}  // namespace kvilo
