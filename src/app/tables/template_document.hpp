#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QUndoStack>
#include <functional>

#include "template/template.hpp"

namespace kvilo {

// The template as the tables edit it: one JSON value and the history of the edits made to it.
// Every edit replaces the whole value, so undo and redo give back exactly the value before and
// after, whatever the edit touched.
class TemplateDocument : public QObject {
    Q_OBJECT

  public:
    explicit TemplateDocument(QObject* parent = nullptr);

    const Json& json() const { return value; }
    QUndoStack& history() { return undo_stack; }

    // Starts over from `start`, with no history.
    void reset(Json start);

    // Applies `change` to the value and records it for undo; a change that changes nothing is not
    // recorded. Successive edits with the same `merge_id` (not -1) are undone as one, as the
    // letters typed into one text box are.
    void edit(const QString& what, const std::function<void(Json&)>& change, int merge_id = -1);

  signals:
    // The value changed, by an edit, an undo, a redo or a reset.
    void changed();
    // The value changed by an edit, an undo or a redo: the JSON text should follow it.
    void edited();

  private:
    friend class Snapshot;
    void restore(const Json& snapshot);

    Json value;
    QUndoStack undo_stack;
};

// The keys that undo and redo the tables' edits, whichever platform conventions apply.
QList<QKeySequence> undo_keys();
QList<QKeySequence> redo_keys();

}  // namespace kvilo
