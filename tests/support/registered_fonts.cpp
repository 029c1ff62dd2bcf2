// Pages measure their texts in the registered fonts; their tests draw with DejaVu Sans under the
// names the program gives its fonts.

#include <gtest/gtest.h>

#include "support/fonts.hpp"

namespace kvilo::testing {
namespace {

class RegisteredFonts : public ::testing::Environment {
  public:
    void SetUp() override {
        register_font("BG", DEJAVU_SANS.string());
        register_font("BG-B", DEJAVU_SANS_BOLD.string());
    }
};

const auto* const REGISTERED_FONTS = ::testing::AddGlobalTestEnvironment(new RegisteredFonts);

}  // namespace
}  // namespace kvilo::testing
