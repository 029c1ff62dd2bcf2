#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QUndoCommand>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "template/dictionary.hpp"
#include "template/pool_rows.hpp"
#include "template/spelling_words.hpp"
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
// that part before and after it, not the whole value: an edit of one row costs a row. Its words
// are looked up in the dictionary, once there is one, and in the template's own list.
class TemplateDocument : public QObject {
    Q_OBJECT

  public:
    explicit TemplateDocument(QObject* parent = nullptr);

    // The edits that undo goes back over; the oldest are forgotten first.
    static constexpr int UNDO_LIMIT = 500;

    const Json& json() const { return value; }
    const Validation& validation() const { return validation_; }
    QUndoStack& history() { return undo_stack; }

    // The dictionary the words are looked up in; none, until it is loaded or where none is found.
    void set_dictionary(std::shared_ptr<const Dictionary> dictionary);
    const Dictionary* dictionary() const { return dictionary_.get(); }
    // The words of `text` that neither the dictionary nor the template knows; none without a
    // dictionary.
    std::vector<TextWord> unknown_words(std::string_view text, TextKind kind) const;

    // Starts over from `start`, which validates as `checked` says, with no history. Gives back
    // the value held before, for the caller to free where it does not hold up the window.
    Json reset(Json start, Validation checked);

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
    // Other words are known now: the dictionary came, or the template's own list changed. The
    // value may be unchanged: what shows it repaints, and leaves open editors alone.
    void spelling_changed();

  private:
    friend class PartEdit;
    // Puts `content` as `part` of the value, or removes the part when there is no content.
    void restore(const Part& part, const std::optional<Json>& content);
    // Takes the value's own words; true when they changed.
    bool take_known_words();
    // Tells of a change of `part`, which made other words known when `other_words`.
    void follow_change(const Part& part, bool other_words);

    Json value;
    Validation validation_;
    QUndoStack undo_stack;
    std::shared_ptr<const Dictionary> dictionary_;
    std::set<std::string> known_words_;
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
