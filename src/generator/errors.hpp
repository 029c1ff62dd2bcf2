#pragma once

#include <stdexcept>

namespace kvilo {

// Every error that ends a generation carries the Bulgarian text shown to the user.

// Invalid template, too few distinct words, malformed content, or a failure to write the PDF
// other than a refusal.
class GenerationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// No usable regular or bold Cyrillic font was found.
class FontNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The operating system refused to open or write the output PDF.
class OutputPermissionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kvilo
