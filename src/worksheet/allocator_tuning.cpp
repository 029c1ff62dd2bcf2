/*
 * Raises two glibc malloc settings, and does nothing where their macros are not defined.
 */
#include "worksheet/allocator_tuning.hpp"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace kvilo {

void tune_allocator_for_pdf() {
#if defined(M_TRIM_THRESHOLD) && defined(M_TOP_PAD)
    constexpr int MIB = 1024 * 1024;
    // Free memory at the top of the heap is returned only past 64 MiB.
    mallopt(M_TRIM_THRESHOLD, 64 * MIB);
    mallopt(M_TOP_PAD, 16 * MIB);
#endif
}

}  // namespace kvilo
