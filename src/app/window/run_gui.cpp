#include "app/window/run_gui.hpp"

#include <QApplication>
#include <QElapsedTimer>

#include "app/editor/editor_probe.hpp"
#include "app/editor/editor_tab.hpp"
#include "app/generation/preview_probe.hpp"
#include "app/generation/set_preview_probe.hpp"
#include "app/window/app.hpp"
#include "app/window/bulgarian_texts.hpp"
#include "app/window/first_paint_probe.hpp"
#include "app/window/font_config.hpp"
#include "app/window/native_dialogs.hpp"
#include "app/window/window_style.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {

int run_gui(int& argc, char** argv) {
    QElapsedTimer since_start;
    since_start.start();
    // The menu bar stands in the window on every desktop. Otherwise Qt asks the desktop over D-Bus
    // whether it shows menus in a bar of its own, and connecting to the bus held up the first
    // frame by up to 100 ms.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    FontConfigReading font_config;
    QApplication application(argc, argv);
    font_config.wait();
    use_bulgarian_texts(application);
    use_window_fonts();
    // No display name: Qt would append it to the window title, which is given in full.
    QApplication::setApplicationName("КВИЛО");
    QApplication::setDesktopFileName("kvilo");
    // One dark look on every platform. The native Windows style draws light buttons with the
    // theme engine and takes only their text colour from the palette, which would leave white
    // text on light buttons in the message boxes; Fusion draws everything from the palette.
    QApplication::setStyle("Fusion");

    NativeDialogs dialogs;
    App window(dialogs, WorksheetOutput::real());
    if (qEnvironmentVariableIsSet("KVILO_QUIT_AFTER_FIRST_PAINT")) {
        time_first_paint(window, since_start, AfterFirstPaint::QUIT);
    } else if (qEnvironmentVariableIsSet("KVILO_PREVIEW_PROBE")) {
        // The first preview page is measured from the start: this says where the first paint was.
        time_first_paint(window, since_start, AfterFirstPaint::GO_ON);
    }
    if (qEnvironmentVariableIsSet("KVILO_PREVIEW_PROBE")) {
        probe_preview(window, since_start, qEnvironmentVariable("KVILO_PREVIEW_PROBE"));
    }
    if (qEnvironmentVariableIsSet("KVILO_SET_PREVIEW_PROBE")) {
        probe_set_preview(window, *window.findChild<EditorTab*>("tab_ed"),
                          qEnvironmentVariable("KVILO_SET_PREVIEW_PROBE"));
    }
    if (qEnvironmentVariableIsSet("KVILO_EDITOR_PROBE")) {
        probe_editor(window, window.editor_tab(), qEnvironmentVariable("KVILO_EDITOR_PROBE"));
    }
    window.show();
    return QApplication::exec();
}

}  // namespace kvilo
