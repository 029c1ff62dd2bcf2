#include "pdf/object_writer.hpp"

#include <algorithm>
#include <stdexcept>

namespace kvilo::pdf {

namespace {

// A comment of bytes above 127 right after the header tells file tools the file is binary.
inline constexpr std::size_t XREF_OFFSET_DIGITS = 10;

inline constexpr std::string_view HEADER = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";

}  // namespace

ObjectWriter::ObjectWriter() : out_(HEADER) {}

std::string ObjectWriter::ref(int number) {
    return std::to_string(number) + " 0 R";
}

void ObjectWriter::begin(int number) {
    const auto index = static_cast<std::size_t>(number) - 1;
    if (offsets_.size() <= index) {
        offsets_.resize(index + 1, 0);
    }
    offsets_[index] = out_.size();
    out_ += std::to_string(number);
    out_ += " 0 obj\n";
}

void ObjectWriter::object(int number, std::string_view dictionary) {
    begin(number);
    out_ += dictionary;
    out_ += "\nendobj\n";
}

void ObjectWriter::stream(int number, std::string_view entries, std::string_view compressed) {
    begin(number);
    out_ += "<< ";
    out_ += entries;
    out_ += "/Filter /FlateDecode /Length ";
    out_ += std::to_string(compressed.size());
    out_ += " >>\nstream\n";
    out_ += compressed;
    out_ += "\nendstream\nendobj\n";
}

std::string ObjectWriter::finish(int root) {
    const std::size_t xref = out_.size();
    const std::size_t count = offsets_.size() + 1;
    out_ += "xref\n0 " + std::to_string(count) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets_) {
        if (offset == 0) {
            throw std::logic_error("a PDF object number was left out");
        }
        // Each entry is exactly 20 bytes: a ten-digit offset, the generation, the kind.
        const std::string digits = std::to_string(offset);
        out_.append(XREF_OFFSET_DIGITS - std::min(digits.size(), XREF_OFFSET_DIGITS), '0');
        out_ += digits;
        out_ += " 00000 n \n";
    }
    out_ += "trailer\n<< /Size " + std::to_string(count) + " /Root " + ref(root) +
            " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return std::move(out_);
}

}  // namespace kvilo::pdf
