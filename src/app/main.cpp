// kvilo: the desktop program that makes the worksheets.

#include "app/window/run_gui.hpp"

int main(int argc, char** argv) {
    return kvilo::run_gui(argc, argv);
}
