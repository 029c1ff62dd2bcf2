#pragma once

namespace kvilo {

// Makes the C library keep freed memory instead of handing it back at once. Writing a PDF
// allocates and frees large compression buffers over and over, and glibc returning them to the
// system each time cost 40% of the run. Called once at the start of a program; does nothing where
// the C library has no such setting.
void tune_allocator_for_pdf();

}  // namespace kvilo
