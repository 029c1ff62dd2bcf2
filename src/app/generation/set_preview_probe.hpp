#pragma once

class QString;
class QWidget;

namespace kvilo {

class EditorTab;

// For measurements: loads the template file `path` into the editor of `window` and applies it,
// then makes a class set of 60 variants in the preview, adds the solved pages, turns to the last
// page, packs the sheets ("Пести хартия") and types a seed while a preview is being made. For
// each step it prints how long the new preview took, the window's longest stall and the memory
// the process holds, and what the status line said once the step began; then quits the event
// loop.
void probe_set_preview(QWidget& window, EditorTab& editor, const QString& path);

}  // namespace kvilo
