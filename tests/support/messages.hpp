#pragma once

namespace kvilo::testing {

// The teacher's message when the system refuses to save a PDF because the file is in use.
inline constexpr const char* REFUSED_SAVE_TEXT =
    "Не мога да запиша PDF файла.\n\nНай-честата причина е, че PDF-ът е отворен.\nЗатвори го и "
    "пробвай пак.";

}  // namespace kvilo::testing
