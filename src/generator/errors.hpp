#pragma once

#include <stdexcept>
#include <string>

namespace kvilo {

// Every error that ends a generation carries the Bulgarian text shown to the user.

// Invalid template, too few distinct words, malformed content, or a failure to write the PDF
// other than a refusal.
class GenerationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A generation that was asked to stop before it ended: the window has moved on to new settings.
class GenerationStopped : public std::runtime_error {
  public:
    GenerationStopped() : std::runtime_error("Генерирането е прекъснато.") {}
};

// No usable regular or bold Cyrillic font was found.
class FontNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The operating system refused to open or write the output PDF: the file is in use (open in a
// viewer that holds it), or writing there is not permitted.
class OutputPermissionError : public std::runtime_error {
  public:
    explicit OutputPermissionError(const std::string& text, bool in_use = false)
        : std::runtime_error(text), in_use_(in_use) {}
    bool in_use() const { return in_use_; }

  private:
    bool in_use_;
};

}  // namespace kvilo
