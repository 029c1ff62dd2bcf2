/*
 * Builds the plain widgets and layouts the window is put together from. Each widget gets an object
 * name, and the frames and boxes a named style too; the style sheet finds them by these. Widgets
 * belong to the parent passed in, layouts to the widget they fill.
 */
#include "app/window/window_parts.hpp"

#include <QBoxLayout>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

#include "app/window/window_style.hpp"

namespace kvilo {

namespace {

// The constructor installs the layout on `widget`, which must not have one yet.
QBoxLayout* layout_in(QWidget& widget, QBoxLayout::Direction direction, int padding) {
    auto* layout = new QBoxLayout(direction, &widget);
    layout->setContentsMargins(padding, padding, padding, padding);
    // Without this the style's own default gaps would appear between the parts.
    layout->setSpacing(0);
    return layout;
}

}  // namespace

QFrame* panel_frame(const char* name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    set_named_style(*frame, "Panel.TFrame");
    return frame;
}

QBoxLayout* column_in(QWidget& widget, int padding) {
    return layout_in(widget, QBoxLayout::TopToBottom, padding);
}

QBoxLayout* row_in(QWidget& widget) {
    return layout_in(widget, QBoxLayout::LeftToRight, 0);
}

QGroupBox* labelled_box(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    set_named_style(*box, "Panel.TLabelframe");
    return box;
}

QPushButton* plain_button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // The button's colours hang on this name: a rule such as #gen_btn applies only while both
    // agree.
    button->setObjectName(name);
    button->setFlat(true);
    // Enter presses the focused button as Space does; outside a dialog only an auto-default
    // button takes Enter.
    button->setAutoDefault(true);
    return button;
}

}  // namespace kvilo
