/*
 * Keeps the window's colours, fonts and spacing in one constant Qt style sheet, and gives widgets
 * the property that its [style="..."] selectors match on.
 */
#include "app/window_style.hpp"

#include <QWidget>

namespace kvilo {

// Where two rules set the same thing, the more specific selector wins, then the later one. So
// `#card QLabel#preview_message` needs both ids to beat the background of `#card QLabel`, and the
// bold of `#gen_btn` must stay below the shared `font` rule, which would reset it. The transparent
// button border keeps the 1px that the dotted focus border takes, so focus moves nothing. A radio
// indicator is 12px plus two 1px borders, 14px across, hence its 7px radius.
QString window_style_sheet() {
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
#gen_btn, #help_btn { padding: 10px 14px; font: 11px "Segoe UI"; }
#gen_btn { background: #2563EB; font-weight: bold; }
#gen_btn:hover, #gen_btn:pressed { background: #1D4ED8; }
#help_btn { background: #0F766E; }
#help_btn:hover, #help_btn:pressed { background: #0D9488; }

#btn_load, #btn_save, #btn_validate, #btn_apply, #btn_reset {
    padding: 8px 10px; font: bold 10px "Segoe UI";
}
#btn_load, #btn_save { background: #334155; }
#btn_validate { background: #0F766E; }
#btn_apply { background: #2563EB; }
#btn_reset { background: #111827; font-weight: normal; }

#preview_prev, #preview_next { padding: 4px 10px; background: #334155; font: 10px "Segoe UI"; }
#preview_prev:hover, #preview_next:hover { background: #475569; }
#preview_prev:disabled, #preview_next:disabled { color: #64748B; background: #1E293B; }
#preview_scroll, #preview_scroll > QWidget { background: #0B1220; border: none; }
#card QLabel#preview_message { background: #0B1220; color: #FCA5A5; padding: 24px; }

QPlainTextEdit#editor {
    background: #0B1220; color: #E5E7EB; border: none; font: 10px "Consolas";
}
)";
}

// Selectors read the property when Qt styles the widget, so set the name before the widget is
// first shown; a later change needs the widget polished again.
void set_named_style(QWidget& widget, const char* name) {
    widget.setProperty("style", name);
}

}  // namespace kvilo
