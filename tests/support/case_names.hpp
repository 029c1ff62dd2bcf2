#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kvilo::testing {

// Names a parameterised test after the `name` of its case.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

// Prints a case as its name in failure messages; bring it in with `using testing::PrintTo;`
// next to the case's declaration.
template <class Case>
requires requires(std::ostream& os, const Case& c) {
    os << c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace kvilo::testing
