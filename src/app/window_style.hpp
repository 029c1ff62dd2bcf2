#pragma once

#include <QString>

class QWidget;

namespace kvilo {

// The window's look as one style sheet. A widget joins a named style through its "style"
// property, e.g. [style="Panel.TFrame"]; a widget without one takes the look of its kind. Sizes
// are in pixels, one point to one pixel. Rules are scoped to the window's content so that the
// message boxes and dialogs keep the platform's look.
QString window_style_sheet();

// Joins `widget` to the named style `name` of the window style sheet.
void set_named_style(QWidget& widget, const char* name);

}  // namespace kvilo
