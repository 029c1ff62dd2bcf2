/*
 * Keeps finished pages in memory until one would push the total past the limit; that page and all
 * later ones are written to a scratch file. Walking the pages reads those back in the order they
 * were added.
 */
#include "pdf/page_store.hpp"

#include <utility>

namespace kvilo::pdf {

void PageStore::add(ContentStream page) {
    const std::size_t weight = page.weight();
    if (!file_ && in_memory_ + weight <= PAGES_IN_MEMORY) {
        in_memory_ += weight;
        pages_.emplace_back(std::move(page));
        return;
    }
    if (!file_) {
        file_ = std::make_unique<ScratchFile>();
    }
    const std::string stored = page.stored();
    // The write comes before the entry is added, so a failed write leaves no page behind.
    pages_.emplace_back(Stored{file_->append(stored), stored.size()});
}

void PageStore::for_each(const std::function<void(const ContentStream&)>& use) const {
    for (const auto& page : pages_) {
        if (const auto* kept = std::get_if<ContentStream>(&page)) {
            use(*kept);
        } else {
            const Stored& stored = std::get<Stored>(page);
            use(ContentStream::from_stored(file_->read(stored.offset, stored.size)));
        }
    }
}

}  // namespace kvilo::pdf
