/*
 * Builds a page's operators as text in ops_ and keeps its glyph strings apart in runs_, each with
 * the offset in ops_ where it belongs. bytes() weaves the two together once the caller can map
 * glyphs to their embedded numbers, while stored() and from_stored() turn the same pair into bytes
 * and back. Runs are added as the text grows, so their offsets ascend, and bytes() relies on that.
 */
#include "pdf/content_stream.hpp"

#include <cstring>
#include <stdexcept>

#include "pdf/pdf_number.hpp"

namespace kvilo::pdf {

namespace {

// Writes the low 16 bits as exactly four digits, so 0x2A becomes 002A; higher bits are dropped.
void append_hex4(std::string& out, std::uint32_t value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += HEX[(value >> shift) & 0xF];
    }
}

// The stored form is read back by the same program that wrote it, so numbers keep the machine's
// own byte order.
template <class Number>
void put(std::string& out, Number value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Consumes the value from the front of `in`, so fields must be taken in the order and with the
// types that put() wrote.
template <class Number>
Number take(std::string_view& in) {
    Number value{};
    if (in.size() < sizeof value) {
        throw std::logic_error("a stored page ends too early");
    }
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return value;
}

}  // namespace

std::size_t ContentStream::weight() const {
    std::size_t bytes = ops_.size();
    for (const GlyphRun& run : runs_) {
        bytes += sizeof run + run.glyphs.size() * sizeof(std::uint32_t);
    }
    return bytes;
}

std::string ContentStream::stored() const {
    std::string out;
    out.reserve(weight() + 2 * sizeof(std::uint64_t));
    put<std::uint64_t>(out, ops_.size());
    out += ops_;
    put<std::uint64_t>(out, runs_.size());
    for (const GlyphRun& run : runs_) {
        put<std::uint64_t>(out, run.at);
        put<std::int32_t>(out, run.font);
        put<std::uint64_t>(out, run.glyphs.size());
        out.append(reinterpret_cast<const char*>(run.glyphs.data()),
                   run.glyphs.size() * sizeof(std::uint32_t));
    }
    return out;
}

ContentStream ContentStream::from_stored(std::string_view in) {
    ContentStream page;
    const auto ops = take<std::uint64_t>(in);
    // Checked first because substr() would quietly shorten the text and remove_prefix() must not
    // pass the end.
    if (in.size() < ops) {
        throw std::logic_error("a stored page ends too early");
    }
    page.ops_.assign(in.substr(0, ops));
    in.remove_prefix(ops);
    page.runs_.resize(take<std::uint64_t>(in));
    for (GlyphRun& run : page.runs_) {
        run.at = take<std::uint64_t>(in);
        run.font = take<std::int32_t>(in);
        run.glyphs.resize(take<std::uint64_t>(in));
        for (std::uint32_t& glyph : run.glyphs) {
            glyph = take<std::uint32_t>(in);
        }
    }
    return page;
}

// A space follows each number, the last one too, so the operator name can be appended directly.
void ContentStream::operands(std::initializer_list<double> numbers) {
    for (const double number : numbers) {
        append_number(ops_, number);
        ops_ += ' ';
    }
}

void ContentStream::color_operands(double r, double g, double b) {
    for (const double component : {r, g, b}) {
        append_color_component(ops_, component);
        ops_ += ' ';
    }
}

void ContentStream::m(double x, double y) {
    operands({x, y});
    ops_ += "m\n";
}

void ContentStream::l(double x, double y) {
    operands({x, y});
    ops_ += "l\n";
}

void ContentStream::c(double x1, double y1, double x2, double y2, double x3, double y3) {
    operands({x1, y1, x2, y2, x3, y3});
    ops_ += "c\n";
}

void ContentStream::h() {
    ops_ += "h\n";
}

void ContentStream::re(double x, double y, double w, double h) {
    operands({x, y, w, h});
    ops_ += "re\n";
}

void ContentStream::S() {
    ops_ += "S\n";
}

void ContentStream::f() {
    ops_ += "f\n";
}

void ContentStream::B() {
    ops_ += "B\n";
}

void ContentStream::n() {
    ops_ += "n\n";
}

void ContentStream::w(double width) {
    operands({width});
    ops_ += "w\n";
}

void ContentStream::rg(double r, double g, double b) {
    color_operands(r, g, b);
    ops_ += "rg\n";
}

void ContentStream::RG(double r, double g, double b) {
    color_operands(r, g, b);
    ops_ += "RG\n";
}

// Leaves a gap before " Tj": ops_ alone has no string operand there until bytes() fills it in.
void ContentStream::show_glyphs(int font, double size, double x, double y,
                                std::vector<std::uint32_t> glyphs) {
    ops_ += "BT\n/F";
    ops_ += std::to_string(font);
    ops_ += ' ';
    operands({size});
    ops_ += "Tf\n";
    operands({x, y});
    ops_ += "Td\n";
    // The offset is taken after Td and before Tj. On an empty page, font 1 with the numbers
    // written as 12, 10 and 20 gives "BT\n/F1 12 Tf\n10 20 Td\n", so `at` is 22.
    runs_.push_back({ops_.size(), font, std::move(glyphs)});
    ops_ += " Tj\nET\n";
}

std::string ContentStream::bytes(
    const std::function<std::uint32_t(int, std::uint32_t)>& embedded_glyph) const {
    std::string out;
    // Only a size hint: a run of 15 glyphs takes 62 bytes with its brackets, and longer ones make
    // the string grow.
    out.reserve(ops_.size() + runs_.size() * 64);
    std::size_t from = 0;
    for (const GlyphRun& run : runs_) {
        // With runs at 22 and 60 this copies [0, 22), then [22, 60); an offset lower than the one
        // before would make the length wrap.
        out.append(ops_, from, run.at - from);
        out += '<';
        for (const std::uint32_t glyph : run.glyphs) {
            append_hex4(out, embedded_glyph(run.font, glyph));
        }
        out += '>';
        from = run.at;
    }
    // The text after the last run, or all of ops_ when the page has no glyphs.
    out.append(ops_, from);
    return out;
}

}  // namespace kvilo::pdf
