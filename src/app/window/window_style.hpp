#pragma once

#include <QPalette>
#include <QString>

class QWidget;

namespace kvilo {

// The window's look as one style sheet. A widget joins a named style through its "style"
// property, e.g. [style="Panel.TFrame"]; a widget without one takes the look of its kind. Sizes
// are in pixels, one point to one pixel. Rules are scoped to the window's content; message boxes
// and dialogs take the same colours from the palette.
QString window_style_sheet();

// The window's colours as a palette, for what the style sheet does not reach: message boxes, file
// dialogs, tooltips, the menu.
QPalette window_palette();

// The window's face is Segoe UI, which every Windows since Vista has, for all its texts. Where it is
// missing (Wine, Linux) they take the first of a few sans-serif faces that the system has, not
// whatever the system would pick, which under Wine is a serif face. Call once the application exists.
void use_window_fonts();

// Joins `widget` to the named style `name` of the window style sheet.
void set_named_style(QWidget& widget, const char* name);

}  // namespace kvilo
