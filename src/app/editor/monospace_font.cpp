/*
 * Picks a fixed-pitch font by checking which face a requested family really resolves to.
 */
#include "app/editor/monospace_font.hpp"

#include <QFontDatabase>
#include <QFontInfo>

namespace kvilo {

namespace {

QFont sized(QFont font, int pixel_size) {
    font.setPixelSize(pixel_size);
    font.setStyleHint(QFont::Monospace);
    return font;
}

}  // namespace

QFont monospace_font(const QString& family, int pixel_size) {
    const QFont named = sized(QFont(family), pixel_size);
    // QFontInfo describes the font that was matched, while QFont would only repeat the request.
    if (QFontInfo(named).fixedPitch()) {
        return named;
    }
    return sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), pixel_size);
}

}  // namespace kvilo
