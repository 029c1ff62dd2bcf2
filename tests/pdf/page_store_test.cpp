#include "pdf/page_store.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvilo::pdf {
namespace {

// A page of about `kilobytes` KB of operations, with text in two fonts, that says which it is.
ContentStream page(int number, int kilobytes) {
    ContentStream content;
    for (int i = 0; i < kilobytes * 16; ++i) {
        content.re(number, i, 10.5, 20);
        content.f();
        content.show_glyphs(1 + i % 2, 12, number, i, {3, 70, static_cast<std::uint32_t>(number)});
    }
    return content;
}

// Every glyph numbered as the embedded subset would: here, the font's number more than in the
// font.
std::string bytes_of(const ContentStream& content) {
    constexpr std::uint32_t GLYPHS = 256;
    std::vector<std::vector<std::uint32_t>> embedded(2, std::vector<std::uint32_t>(GLYPHS));
    for (std::uint32_t font = 1; font <= embedded.size(); ++font) {
        for (std::uint32_t glyph = 0; glyph < GLYPHS; ++glyph) {
            embedded[font - 1][glyph] = glyph + font;
        }
    }
    return content.bytes(embedded);
}

TEST(PageStoreTest, GivesBackEveryPageInOrderFromMemoryAndFromTheScratchFile) {
    PageStore store;
    std::vector<std::string> expected;
    std::size_t weight = 0;
    // Past the memory's share: the later pages go to the scratch file.
    const int pages = static_cast<int>(PageStore::PAGES_IN_MEMORY / (64 * 1024)) + 8;
    for (int number = 0; number < pages; ++number) {
        ContentStream content = page(number, 64);
        expected.push_back(bytes_of(content));
        weight += content.weight();
        store.add(std::move(content));
    }
    EXPECT_EQ(store.size(), static_cast<std::size_t>(pages));
    EXPECT_GT(weight, 2 * PageStore::PAGES_IN_MEMORY);
    EXPECT_LE(store.in_memory(), PageStore::PAGES_IN_MEMORY);
    EXPECT_GT(store.in_memory(), 0u);
    std::vector<std::string> given;
    store.for_each([&](const ContentStream& content) { given.push_back(bytes_of(content)); });
    EXPECT_EQ(given, expected);
}

TEST(PageStoreTest, AnEmptyPageComesBackEmpty) {
    const ContentStream empty = ContentStream::from_stored(ContentStream().stored());
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(bytes_of(empty), "");
}

}  // namespace
}  // namespace kvilo::pdf
