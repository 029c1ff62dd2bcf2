// kvilo: the desktop program that makes the worksheets.

// Defines __GLIBC__ where the C library is glibc.
#if __has_include(<features.h>)
#include <features.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/window/run_gui.hpp"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Blocks from this size up are mapped from the system on their own. A big template's text
    // grows in the editor by doubling its buffers; mapped, a buffer grows by remapping its pages,
    // while glibc's own threshold, which rises to 32 MB once a big text has been freed, would copy
    // 8 or 16 MB in one go and hold up the window for up to 80 ms.
    constexpr int MAP_BLOCKS_FROM = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, MAP_BLOCKS_FROM);
#endif
    return kvilo::run_gui(argc, argv);
}
