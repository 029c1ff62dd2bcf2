#include "app/window/font_config.hpp"

#ifdef KVILO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace kvilo {

FontConfigReading::FontConfigReading() {
#ifdef KVILO_FONTCONFIG
    // Qt's font database reads the same configuration, once, when it is first asked for a font.
    reading = std::thread([] { FcInit(); });
#endif
}

void FontConfigReading::wait() {
    if (reading.joinable()) {
        reading.join();
    }
}

}  // namespace kvilo
