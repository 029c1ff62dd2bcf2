#pragma once

class QString;
class QWidget;

namespace kvilo {

class EditorTab;

// For measurements: loads the template file `path` into the editor of `window`, validates it,
// shows its tables and the JSON again, edits one cell of a table and undoes the edit. For each
// step it prints the longest time the event loop went without turning and the memory the process
// holds; then quits the event loop. Message boxes are closed as they open.
void probe_editor(QWidget& window, EditorTab& editor, const QString& path);

}  // namespace kvilo
