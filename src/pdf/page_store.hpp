#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "pdf/content_stream.hpp"
#include "platform/scratch_file.hpp"

namespace kvilo::pdf {

// The finished pages of a document, in order. They stay in memory while they are few; past
// PAGES_IN_MEMORY bytes the further ones go to a scratch file, so that a document of any length,
// a class set of sixty pupils, takes no more memory than its first pages.
class PageStore {
  public:
    static constexpr std::size_t PAGES_IN_MEMORY = 1024 * 1024;

    void add(ContentStream page);
    std::size_t size() const { return pages_.size(); }
    // The bytes of the pages kept in memory: never more than PAGES_IN_MEMORY.
    std::size_t in_memory() const { return in_memory_; }
    // Hands each page to `use` in order, one at a time: a page in the scratch file is read back
    // for its turn only.
    void for_each(const std::function<void(const ContentStream&)>& use) const;

  private:
    struct Stored {
        std::uint64_t offset;
        std::size_t size;
    };

    std::vector<std::variant<ContentStream, Stored>> pages_;
    std::size_t in_memory_ = 0;
    std::unique_ptr<ScratchFile> file_;
};

}  // namespace kvilo::pdf
