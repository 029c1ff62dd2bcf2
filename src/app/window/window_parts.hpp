#pragma once

#include <QString>

class QBoxLayout;
class QFrame;
class QGroupBox;
class QPushButton;
class QWidget;

namespace kvilo {

// The building blocks both tabs are made of. Spacing is in pixels and written where a widget is
// placed, as the window's layout thinks of it: inner padding of a frame, space above and below.

// A frame in the named style "Panel.TFrame" holding a column or a row with no spacing of its own.
QFrame* panel_frame(const char* name, QWidget* parent);
QBoxLayout* column_in(QWidget& widget, int padding);
QBoxLayout* row_in(QWidget& widget);

// A labelled box in the style "Panel.TLabelframe" with its inner padding.
QGroupBox* labelled_box(const QString& caption, const char* name, QWidget* parent);

// A flat push button with its own colours, taken from the window style sheet by its name. Enter
// presses it when it has the focus.
QPushButton* plain_button(const QString& text, const char* name, QWidget* parent);

}  // namespace kvilo
