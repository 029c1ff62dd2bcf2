#pragma once

namespace kvilo {

// Opens the window and runs the event loop until it is closed; returns the exit code. The
// arguments go to Qt alone (platform options such as -platform); the program reads none.
int run_gui(int& argc, char** argv);

}  // namespace kvilo
