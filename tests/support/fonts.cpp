#include "support/fonts.hpp"

namespace kvilo::testing {

std::string face_name(const FontFace& face) {
    return face->full_style_name();
}

std::string registered_face_name(std::string_view name) {
    const FontFace face = find_font(name);
    return face ? face_name(face) : "";
}

}  // namespace kvilo::testing
