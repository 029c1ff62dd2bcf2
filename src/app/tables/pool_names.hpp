#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace kvilo {

// The name a level's pool goes by in the tables ("Кръстословица" for "crossword"); an unknown
// member goes by its own name.
QString pool_title(std::string_view member);

// The pools whose task a template may give its own heading, in the order they are offered.
std::vector<std::string> headed_pools();

}  // namespace kvilo
