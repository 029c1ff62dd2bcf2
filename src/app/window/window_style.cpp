/*
 * Gives the window its look from three sides: the application font with its substitutes, a style
 * sheet, and a palette for what the sheet does not reach. The sheet picks widgets by object name
 * and by the "style" property that set_named_style writes. The colours are plain literals in both
 * sheet and palette, so a shade they share, such as #111A2E, has to be changed in both.
 */
#include "app/window/window_style.hpp"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace kvilo {

namespace {

// The style sheet spells this face out in its own font rules; a change here must be made there
// too.
constexpr const char* WINDOW_FACE = "Segoe UI";

}  // namespace

void use_window_fonts() {
    // Qt tries these in order on a system without the face. Names already in the list are not
    // added again.
    QFont::insertSubstitutions(WINDOW_FACE,
                               {"DejaVu Sans", "Noto Sans", "Liberation Sans", "Tahoma", "Arial"});
    // What the style sheet does not name, such as the tab titles, in the same face.
    QFont face = QApplication::font();
    // Only the family changes; size and weight stay those of the platform's font.
    face.setFamily(WINDOW_FACE);
    QApplication::setFont(face);
}

// Rules of equal weight are settled by order, the later one winning: #gen_btn sets its bold after
// the shared font rule, and #btn_reset takes its normal weight after the shared bold one. Moving
// such a rule up would undo it.
QString window_style_sheet() {
    // Buttons carry a transparent 1px border so that the dotted focus border does not shift their
    // text. The reset button needs the longer selector #card QPushButton#btn_reset, because
    // #btn_reset alone weighs less than #card QPushButton and would lose its border colour; having
    // it, it also outweighs the common focus rule and so needs a focus rule of its own. A radio
    // indicator is 12px plus a 1px border on each side, 14px across, so a radius of 7px makes it
    // round. The check mark comes from the program's resources under :/kvilo.
    return R"(
QMainWindow#app, [style="Card.TFrame"] { background: #0B1220; }
[style="Panel.TFrame"] { background: #111A2E; }

#card QLabel, #card QRadioButton, #card QCheckBox {
    background: #111A2E; color: #E5E7EB; font: 11px "Segoe UI";
}
#card QRadioButton::indicator, #card QCheckBox::indicator {
    width: 12px; height: 12px; border: 1px solid #94A3B8; background: #FFFFFF;
}
#card QRadioButton::indicator { border-radius: 7px; }
#card QRadioButton::indicator:checked {
    background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
        stop: 0 #2563EB, stop: 0.5 #2563EB, stop: 0.6 #FFFFFF, stop: 1 #FFFFFF);
}
#card QCheckBox::indicator:checked {
    border-color: #2563EB; background: #2563EB; image: url(:/kvilo/check.png);
}
#card QLineEdit { font: 11px "Segoe UI"; }
#card QLabel[style="Title.TLabel"] { color: #FFFFFF; font: bold 16px "Segoe UI"; }
#card QLabel[style="Status.TLabel"] { color: #A7F3D0; font: 10px "Segoe UI"; }

QGroupBox[style="Panel.TLabelframe"] {
    background: #111A2E; color: #E5E7EB; font: bold 12px "Segoe UI";
    border: 1px solid #334155; margin-top: 9px; padding-top: 6px;
}
QGroupBox[style="Panel.TLabelframe"]::title {
    subcontrol-origin: margin; subcontrol-position: top left; left: 10px; padding: 0 3px;
    background: #111A2E; color: #E5E7EB;
}

#card QPushButton { color: white; border: 1px solid transparent; }
#card QPushButton:focus { border: 1px dotted white; }
#gen_btn, #print_btn, #help_btn { padding: 10px 14px; font: 11px "Segoe UI"; }
#gen_btn { background: #2563EB; font-weight: bold; }
#gen_btn:hover, #gen_btn:pressed { background: #1D4ED8; }
#print_btn { background: #334155; }
#print_btn:hover, #print_btn:pressed { background: #475569; }
#help_btn { background: #0F766E; }
#help_btn:hover, #help_btn:pressed { background: #0D9488; }

#btn_load, #btn_save, #btn_validate, #btn_apply, #btn_builtin, #btn_reset {
    padding: 8px 10px; font: bold 10px "Segoe UI";
}
#btn_load, #btn_save, #btn_builtin { background: #334155; }
#btn_validate { background: #0F766E; }
#btn_apply { background: #2563EB; }
#btn_reset { background: #111827; font-weight: normal; }
#card QPushButton#btn_reset { border-color: #334155; }
#card QPushButton#btn_reset:focus { border-color: white; }
#find_previous, #find_next, #find_close, #names_btn { background: #334155; padding: 4px 10px; }

#preview_prev, #preview_next { padding: 4px 10px; background: #334155; font: 10px "Segoe UI"; }
#preview_prev:hover, #preview_next:hover { background: #475569; }
#preview_prev:disabled, #preview_next:disabled { color: #64748B; background: #1E293B; }
#preview_scroll, #preview_scroll > QWidget { background: #0B1220; border: none; }
#preview_scroll { border: 2px solid #0B1220; }
#preview_scroll:focus { border-color: #60A5FA; }
#card QLabel#preview_message { background: #0B1220; color: #FCA5A5; padding: 24px; }

QPlainTextEdit#editor { background: #0B1220; color: #E5E7EB; border: none; }

#nb::pane { background: #111A2E; border: 1px solid #334155; top: -1px; }
#nb > QTabBar::tab {
    background: #0B1220; color: #94A3B8; border: 1px solid #334155; padding: 5px 14px;
}
#nb > QTabBar::tab:selected { background: #111A2E; color: #E5E7EB; border-bottom-color: #111A2E; }
#nb > QTabBar::tab:!selected { margin-top: 2px; }

#card QScrollBar:vertical { background: #0B1220; width: 12px; margin: 0; border: none; }
#card QScrollBar::handle:vertical { background: #334155; min-height: 24px; margin: 2px; }
#card QScrollBar::handle:vertical:hover { background: #475569; }
#card QScrollBar::add-line:vertical, #card QScrollBar::sub-line:vertical { height: 0; border: none; }
#card QScrollBar::add-page:vertical, #card QScrollBar::sub-page:vertical { background: none; }
)";
}

// Returns the palette without applying it; that is left to the caller.
QPalette window_palette() {
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, const char* colour) {
        // Without a colour group this sets the role for active, inactive and disabled widgets
        // alike.
        palette.setColor(role, QColor(colour));
    };
    set(QPalette::Window, "#111A2E");
    set(QPalette::WindowText, "#E5E7EB");
    set(QPalette::Base, "#0B1220");
    set(QPalette::AlternateBase, "#111827");
    set(QPalette::Text, "#E5E7EB");
    set(QPalette::PlaceholderText, "#94A3B8");
    set(QPalette::Button, "#334155");
    set(QPalette::ButtonText, "#FFFFFF");
    set(QPalette::BrightText, "#FFFFFF");
    set(QPalette::Highlight, "#2563EB");
    set(QPalette::HighlightedText, "#FFFFFF");
    set(QPalette::Link, "#60A5FA");
    set(QPalette::LinkVisited, "#A78BFA");
    set(QPalette::ToolTipBase, "#111827");
    set(QPalette::ToolTipText, "#E5E7EB");
    // The shades that styles draw frames and bevels with.
    set(QPalette::Light, "#475569");
    set(QPalette::Midlight, "#3B4A5F");
    set(QPalette::Mid, "#1E293B");
    set(QPalette::Dark, "#0B1220");
    set(QPalette::Shadow, "#020617");
    // Has to come after the calls above, which also write the disabled group and would paint over
    // this grey.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, QColor("#64748B"));
    }
    return palette;
}

// Qt matches [style="…"] rules when it polishes a widget, so the name should be set before the
// widget is first shown; a later change shows only after the style is applied again.
void set_named_style(QWidget& widget, const char* name) {
    // "style" is not a declared property of QWidget, so Qt stores it as a dynamic one. A name that
    // no rule mentions has no effect on the look.
    widget.setProperty("style", name);
}

}  // namespace kvilo
