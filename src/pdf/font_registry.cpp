#include "pdf/font_registry.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <unicode/utf8.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace kvilo {

namespace {

// Tags the FreeType face that a cairo face is made from; cairo releases it with the cairo face.
const cairo_user_data_key_t FT_FACE_KEY{};

struct Registry {
    // FreeType wants calls that create or release faces of one library serialised.
    std::mutex library_mutex;
    FT_Library library = nullptr;

    std::mutex faces_mutex;
    std::map<std::string, FontFace, std::less<>> faces;
};

// Never destroyed: cairo keeps scaled fonts cached after we let go of a face and may release the
// FreeType face as late as process exit, so the library must outlive everything.
Registry& registry() {
    static Registry* const instance = new Registry;
    return *instance;
}

const char* freetype_error_text(FT_Error error) {
    // FreeType's documented way to turn its error list into messages; the library's own
    // FT_Error_String returns nothing unless it was built with the error strings.
#undef FTERRORS_H_
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s) \
    case v:                  \
        return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
    return nullptr;
}

std::string load_error_text(const std::string& path, std::string_view reason) {
    return "Не мога да заредя шрифта " + path + ":\n\n" + std::string(reason);
}

[[noreturn]] void throw_freetype_error(const std::string& path, FT_Error error) {
    const char* text = freetype_error_text(error);
    throw FontLoadError(
        load_error_text(path, text ? text : "FreeType error " + std::to_string(error)));
}

void release_ft_face(void* face) {
    Registry& r = registry();
    const std::lock_guard lock(r.library_mutex);
    FT_Done_Face(static_cast<FT_Face>(face));
}

FT_Face load_ft_face(const std::string& path) {
    Registry& r = registry();
    const std::lock_guard lock(r.library_mutex);
    if (r.library == nullptr) {
        if (const FT_Error error = FT_Init_FreeType(&r.library)) {
            r.library = nullptr;
            throw_freetype_error(path, error);
        }
    }
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(r.library, path.c_str(), 0, &face)) {
        throw_freetype_error(path, error);
    }
    return face;
}

FontFace wrap_for_cairo(FT_Face ft_face, const std::string& path) {
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
    cairo_status_t status = cairo_font_face_status(face);
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_font_face_set_user_data(face, &FT_FACE_KEY, ft_face, release_ft_face);
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        release_ft_face(ft_face);
        throw FontLoadError(load_error_text(path, cairo_status_to_string(status)));
    }
    return FontFace(face, cairo_font_face_destroy);
}

}  // namespace

void register_font(std::string_view name, const std::string& path) {
    FontFace face = wrap_for_cairo(load_ft_face(path), path);
    Registry& r = registry();
    {
        const std::lock_guard lock(r.faces_mutex);
        std::swap(r.faces[std::string(name)], face);
    }
    // `face` now holds the replaced registration, released here outside the lock.
}

FontFace find_font(std::string_view name) {
    Registry& r = registry();
    const std::lock_guard lock(r.faces_mutex);
    const auto entry = r.faces.find(name);
    return entry == r.faces.end() ? nullptr : entry->second;
}

double text_width(std::string_view name, double size, std::string_view text) {
    const FontFace face = find_font(name);
    if (!face) {
        throw std::logic_error("font is not registered: " + std::string(name));
    }
    const auto ft_face =
        static_cast<FT_Face>(cairo_font_face_get_user_data(face.get(), &FT_FACE_KEY));
    Registry& r = registry();
    const std::lock_guard lock(r.library_mutex);
    FT_Fixed units = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 ch = 0;
        U8_NEXT(text.data(), i, length, ch);
        FT_Fixed advance = 0;
        FT_Get_Advance(ft_face, FT_Get_Char_Index(ft_face, static_cast<FT_ULong>(ch)),
                       FT_LOAD_NO_SCALE, &advance);
        units += advance;
    }
    return static_cast<double>(units) * size / ft_face->units_per_EM;
}

}  // namespace kvilo
