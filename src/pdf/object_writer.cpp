#include "pdf/object_writer.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kvilo::pdf {

namespace {

// A comment of bytes above 127 right after the header tells file tools the file is binary.
inline constexpr std::size_t XREF_OFFSET_DIGITS = 10;

inline constexpr std::string_view HEADER = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";

// The sink gets the file in pieces of about this size: a file written in many small pieces would
// take a call to the system for each.
inline constexpr std::size_t PIECE = 1024 * 1024;

}  // namespace

ObjectWriter::ObjectWriter(Sink sink) : sink_(std::move(sink)) {
    put(HEADER);
}

void ObjectWriter::put(std::string_view bytes) {
    buffer_ += bytes;
    written_ += bytes.size();
    if (buffer_.size() >= PIECE) {
        sink_(buffer_);
        buffer_.clear();
    }
}

std::string ObjectWriter::ref(int number) {
    return std::to_string(number) + " 0 R";
}

void ObjectWriter::begin(int number) {
    const auto index = static_cast<std::size_t>(number) - 1;
    if (offsets_.size() <= index) {
        offsets_.resize(index + 1, 0);
    }
    offsets_[index] = written_;
    put(std::to_string(number) + " 0 obj\n");
}

void ObjectWriter::object(int number, std::string_view dictionary) {
    begin(number);
    put(dictionary);
    put("\nendobj\n");
}

void ObjectWriter::stream(int number, std::string_view entries, std::string_view compressed) {
    begin(number);
    put("<< " + std::string(entries) + "/Filter /FlateDecode /Length " +
        std::to_string(compressed.size()) + " >>\nstream\n");
    put(compressed);
    put("\nendstream\nendobj\n");
}

void ObjectWriter::finish(int root) {
    const std::uint64_t xref = written_;
    const std::size_t count = offsets_.size() + 1;
    std::string out = "xref\n0 " + std::to_string(count) + "\n0000000000 65535 f \n";
    for (const std::uint64_t offset : offsets_) {
        if (offset == 0) {
            throw std::logic_error("a PDF object number was left out");
        }
        // Each entry is exactly 20 bytes: a ten-digit offset, the generation, the kind.
        const std::string digits = std::to_string(offset);
        out.append(XREF_OFFSET_DIGITS - std::min(digits.size(), XREF_OFFSET_DIGITS), '0');
        out += digits;
        out += " 00000 n \n";
    }
    out += "trailer\n<< /Size " + std::to_string(count) + " /Root " + ref(root) +
           " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    put(out);
    sink_(buffer_);
    buffer_.clear();
}

}  // namespace kvilo::pdf
