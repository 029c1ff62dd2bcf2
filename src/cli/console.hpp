#pragma once

#include <string>
#include <vector>

namespace kvilo {

// The command line's arguments after the program's name, as UTF-8. On Windows they are read from
// the wide command line: `argv` has them in the ANSI code page, where Cyrillic names turn into
// question marks.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// Makes the console show the program's UTF-8 output as the text it is. Linux consoles already do.
void use_utf8_console();

}  // namespace kvilo
