#include "app/run_gui.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>

#include "app/app.hpp"
#include "app/first_paint_probe.hpp"
#include "app/native_dialogs.hpp"
#include "worksheet/allocator_tuning.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {

namespace {

BuiltPdf write_worksheet(const std::filesystem::path& out_path, const Json& tpl,
                         const std::string& which_level, bool include_key, std::int64_t seed) {
    return build_pdf(out_path, tpl, which_level, include_key, seed);
}

}  // namespace

int run_gui(int& argc, char** argv) {
    QElapsedTimer since_start;
    since_start.start();
    tune_allocator_for_pdf();

    QApplication application(argc, argv);
    // No display name: Qt would append it to the window title, which is given in full.
    QApplication::setApplicationName("КВИЛО");
    QApplication::setDesktopFileName("kvilo");
    QApplication::setWindowIcon(QIcon(":/kvilo/kvilo.png"));
    // The native Windows look where there is one; elsewhere the default stays.
    QApplication::setStyle("windowsvista");

    NativeDialogs dialogs;
    App window(dialogs, write_worksheet);
    if (qEnvironmentVariableIsSet("KVILO_QUIT_AFTER_FIRST_PAINT")) {
        quit_after_first_paint(window, since_start);
    }
    window.show();
    return QApplication::exec();
}

}  // namespace kvilo
