#pragma once

#include <QWidget>

namespace kvilo {

// The window's widget named `name`; a probe cannot go on without it, so its absence ends the run.
template <class Widget>
Widget& child(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(name);
    if (widget == nullptr) {
        qFatal("the window has no %s", name);
    }
    return *widget;
}

}  // namespace kvilo
