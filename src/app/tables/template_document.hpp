#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QUndoCommand>
#include <QUndoStack>
#include <functional>
#include <optional>
#include <string>

#include "template/pool_rows.hpp"
#include "template/template.hpp"
#include "template/validate.hpp"

namespace kvilo {

// A part of the template: the member names from the top, then the row of a list where the part
// is a row, as in {"level1", "match_pool", "3"}.
using Part = Json::json_pointer;

// The part that row `row` of the list at `place` is.
Part row_part(const Place& place, std::size_t row);
// The part that the list or text at `place` is.
Part place_part(const Place& place);

// The template as the tables edit it: one JSON value, what validation says of it, and the history
// of the edits made to it. An edit names the part of the value it changes, and the history keeps
// that part before and after it, not the whole value: an edit of one row costs a row.
class TemplateDocument : public QObject {
    Q_OBJECT

  public:
    explicit TemplateDocument(QObject* parent = nullptr);

    // The edits that undo goes back over; the oldest are forgotten first.
    static constexpr int UNDO_LIMIT = 500;

    const Json& json() const { return value; }
    const Validation& validation() const { return validation_; }
    QUndoStack& history() { return undo_stack; }

    // Starts over from `start`, which validates as `checked` says, with no history.
    void reset(Json start, Validation checked);

    // Applies `change` to the value and records for undo what it did to `part`, which is all it
    // may change; a change that changes nothing is not recorded. Successive edits of one part with
    // the same `merge_id` (not -1) are undone as one, as the letters typed into one text box are.
    void edit(const QString& what, const Part& part, const std::function<void(Json&)>& change,
              int merge_id = -1);

  signals:
    // The value changed, by an edit, an undo, a redo or a reset.
    void changed();
    // `part` of the value changed by an edit, an undo or a redo: the JSON text should follow it.
    void edited(const Part& part);

  private:
    friend class PartEdit;
    // Puts `content` as `part` of the value, or removes the part when there is no content.
    void restore(const Part& part, const std::optional<Json>& content);

    Json value;
    Validation validation_;
    QUndoStack undo_stack;
};

// One edit in the history: the part it changed, before and after; nothing where the part was
// absent.
class PartEdit : public QUndoCommand {
  public:
    PartEdit(TemplateDocument& document, const QString& what, Part part, std::optional<Json> before,
             std::optional<Json> after, int merge_id);

    const Part& part() const { return part_; }
    const std::optional<Json>& before() const { return before_; }
    const std::optional<Json>& after() const { return after_; }

    void undo() override;
    void redo() override;
    int id() const override { return merge_id; }
    bool mergeWith(const QUndoCommand* other) override;

  private:
    TemplateDocument& document;
    Part part_;
    std::optional<Json> before_;
    std::optional<Json> after_;
    int merge_id;
    bool done = false;
};

// The keys that undo and redo the tables' edits, whichever platform conventions apply.
QList<QKeySequence> undo_keys();
QList<QKeySequence> redo_keys();

}  // namespace kvilo
