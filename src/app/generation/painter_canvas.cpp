#include "app/generation/painter_canvas.hpp"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "pages/geometry.hpp"
#include "pages/round_rect_outline.hpp"
#include "pdf/utf8.hpp"

namespace kvilo {

namespace {

constexpr double DEFAULT_LINE_WIDTH = 1.0;
// PDF's own default: joins of a rectangle's sides come out square.
constexpr double PDF_MITER_LIMIT = 10.0;

QColor to_qt(Color color) {
    return {color.r, color.g, color.b};
}

// A point of the page (y upward from the bottom) where the painter has it (y downward from the
// top).
QPointF on_painter(double x, double y) {
    return {x, PAGE_H - y};
}

// The table `tag` of the font file, as Qt's fontTable() gives it.
QByteArray font_table(const pdf::Font& font, hb_tag_t tag) {
    hb_blob_t* table = hb_face_reference_table(font.face(), tag);
    unsigned length = 0;
    const char* data = hb_blob_get_data(table, &length);
    QByteArray bytes(data, static_cast<qsizetype>(length));
    hb_blob_destroy(table);
    return bytes;
}

// The outline of a shape in the painter's coordinates.
struct PainterPath {
    QPainterPath path;
    void move_to(double x, double y) { path.moveTo(on_painter(x, y)); }
    void line_to(double x, double y) { path.lineTo(on_painter(x, y)); }
    void curve_to(double x1, double y1, double x2, double y2, double x3, double y3) {
        path.cubicTo(on_painter(x1, y1), on_painter(x2, y2), on_painter(x3, y3));
    }
    void close() { path.closeSubpath(); }
};

}  // namespace

const QRawFont& PainterFonts::at(const FontFace& font, double size) {
    auto [entry, made] = sized.try_emplace({font.get(), size});
    if (made) {
        auto [face, new_face] = loaded.try_emplace(font.get());
        if (new_face) {
            face->second = {font, load(font)};
        }
        entry->second = face->second.second;
        entry->second.setPixelSize(size);
    }
    return entry->second;
}

QRawFont PainterFonts::load(const FontFace& font) {
    const std::string_view bytes = font->file_bytes();
    const QByteArray head = font_table(*font, HB_TAG('h', 'e', 'a', 'd'));
    // Through the font database, so that Qt knows the font: a printer's PDF then embeds it with
    // its text, where a font known only by its bytes is printed as outlines. From the bytes the
    // program read: the file is not read again.
    const int id = QFontDatabase::addApplicationFontFromData(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Each try loads a face: the style the font names itself comes first, the others only when
    // Qt names it otherwise.
    const QString own_style = QString::fromStdString(font->full_style_name());
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
        QStringList styles = QFontDatabase::styles(family);
        std::stable_partition(styles.begin(), styles.end(), [&](const QString& style) {
            return family + ' ' + style == own_style;
        });
        for (const QString& style : styles) {
            QFont candidate = QFontDatabase::font(family, style, 1);
            candidate.setHintingPreference(QFont::PreferNoHinting);
            QRawFont raw = QRawFont::fromFont(candidate);
            // The same family may come from another file; only the very same font will do.
            if (raw.isValid() && raw.fontTable("head") == head) {
                return raw;
            }
        }
    }
    // Qt reads the bytes in place; the face kept beside it owns them.
    return QRawFont(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), 1,
                    QFont::PreferNoHinting);
}

PainterCanvas::PainterCanvas(QPainter& painter, PainterFonts& fonts,
                             std::function<void()> turn_page)
    : painter(painter), fonts(fonts), turn_page(std::move(turn_page)) {
    painter.setRenderHint(QPainter::Antialiasing);
    reset_page_state();
}

void PainterCanvas::set_font(std::string_view name, double size) {
    FontFace found = find_font(name);
    if (!found) {
        throw std::logic_error("font is not registered: " + std::string(name));
    }
    font = std::move(found);
    font_size = size;
}

void PainterCanvas::set_fill_color(Color color) {
    fill = to_qt(color);
}

void PainterCanvas::set_stroke_color(Color color) {
    stroke = to_qt(color);
}

void PainterCanvas::set_line_width(double width) {
    line_width = width;
}

void PainterCanvas::draw_string(double x, double y, std::string_view text) {
    draw_text(x, y, text, 0.0);
}

void PainterCanvas::draw_right_string(double x, double y, std::string_view text) {
    draw_text(x, y, text, 1.0);
}

void PainterCanvas::draw_centred_string(double x, double y, std::string_view text) {
    draw_text(x, y, text, 0.5);
}

void PainterCanvas::draw_text(double x, double y, std::string_view text, double share_left) {
    if (!font) {
        throw std::logic_error("text drawn before a font was set on the page");
    }
    if (text.empty()) {
        return;
    }
    // The glyph of each character and its place along the baseline, exactly as the PDF sets them.
    QList<quint32> glyphs;
    QList<QPointF> positions;
    const double scale = font_size / font->units_per_em();
    double advance = 0;
    pdf::for_each_code_point(text, [&](char32_t cp) {
        const std::uint32_t glyph = font->glyph(cp);
        glyphs.push_back(glyph);
        positions.push_back({advance, 0});
        advance += font->advance(glyph) * scale;
    });
    QGlyphRun run;
    run.setRawFont(fonts.at(font, font_size));
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.setPen(fill);
    painter.drawGlyphRun(on_painter(x - share_left * advance, y), run);
}

void PainterCanvas::rect(double x, double y, double w, double h, bool stroke_it, bool fill_it) {
    if (!stroke_it && !fill_it) {
        return;
    }
    use_paint(stroke_it, fill_it);
    painter.drawRect(QRectF(on_painter(x, y + h), QSizeF(w, h)));
}

void PainterCanvas::round_rect(double x, double y, double w, double h, double radius,
                               bool stroke_it, bool fill_it) {
    if (!stroke_it && !fill_it) {
        return;
    }
    PainterPath outline;
    outline.path.setFillRule(Qt::WindingFill);
    trace_round_rect(outline, x, y, w, h, radius);
    use_paint(stroke_it, fill_it);
    painter.drawPath(outline.path);
}

void PainterCanvas::line(double x1, double y1, double x2, double y2) {
    use_paint(true, false);
    painter.drawLine(on_painter(x1, y1), on_painter(x2, y2));
}

void PainterCanvas::use_paint(bool stroke_it, bool fill_it) {
    if (stroke_it) {
        QPen pen(stroke, line_width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(PDF_MITER_LIMIT);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(fill_it ? QBrush(fill) : QBrush(Qt::NoBrush));
}

void PainterCanvas::show_page() {
    if (turn_page) {
        turn_page();
    }
    reset_page_state();
}

void PainterCanvas::reset_page_state() {
    fill = stroke = Qt::black;
    line_width = DEFAULT_LINE_WIDTH;
    font.reset();
    font_size = 0;
}

}  // namespace kvilo
