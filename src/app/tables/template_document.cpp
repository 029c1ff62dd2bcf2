/*
 * Holds the template as a Json value together with what is derived from it: its validation and its
 * known words. An edit changes the value at once, then records the content of one part before and
 * after as a PartEdit on the undo stack; undo and redo put such content back through restore. Both
 * paths refresh the derived state before follow_change sends any signal, so listeners find it up
 * to date. reset swaps the whole value and drops the history.
 */
#include "app/tables/template_document.hpp"

#include <optional>
#include <utility>

#include "template/spelling.hpp"

namespace kvilo {

// {"level1", "match_pool"} becomes the pointer /level1/match_pool, and row_part adds a row counted
// from 0. An empty place points to the whole value.
Part place_part(const Place& place) {
    Part part;
    for (const auto& member : place) {
        part /= member;
    }
    return part;
}

Part row_part(const Place& place, std::size_t row) {
    return place_part(place) / row;
}

namespace {

// What `part` of `value` holds, or nothing where there is no such part.
std::optional<Json> content_of(const Json& value, const Part& part) {
    // Nothing means the part is absent, which differs from a part that holds null; restore depends
    // on this to know when to erase.
    if (!value.contains(part)) {
        return std::nullopt;
    }
    return value.at(part);
}

}  // namespace

PartEdit::PartEdit(TemplateDocument& document, const QString& what, Part part,
                   std::optional<Json> before, std::optional<Json> after, int merge_id)
    : QUndoCommand(what),
      document(document),
      part_(std::move(part)),
      before_(std::move(before)),
      after_(std::move(after)),
      merge_id(merge_id) {}

void PartEdit::undo() {
    document.restore(part_, before_);
}

void PartEdit::redo() {
    // Pushed once the edit is made: there is nothing to do the first time.
    if (done) {
        document.restore(part_, after_);
    }
    done = true;
}

bool PartEdit::mergeWith(const QUndoCommand* other) {
    // The cast holds because QUndoStack offers only commands with the same id.
    const auto* next = static_cast<const PartEdit*>(other);
    if (next->part_ != part_) {
        return false;
    }
    // before_ stays that of the first edit, so typing "а", "аб", "абв" into one part is undone in
    // a single step.
    after_ = next->after_;
    return true;
}

TemplateDocument::TemplateDocument(QObject* parent)
    : QObject(parent), validation_(validate_template(value)) {
    // Qt accepts a limit only while the stack is empty.
    undo_stack.setUndoLimit(UNDO_LIMIT);
}

Json TemplateDocument::reset(Json start, Validation checked) {
    // The recorded edits belong to the value being replaced and would put its parts into the new
    // one. The caller supplies the validation, which must be that of start.
    undo_stack.clear();
    Json held = std::exchange(value, std::move(start));
    validation_ = std::move(checked);
    const bool other_words = take_known_words();
    emit changed();
    if (other_words) {
        emit spelling_changed();
    }
    return held;
}

void TemplateDocument::set_dictionary(std::shared_ptr<const Dictionary> dictionary) {
    dictionary_ = std::move(dictionary);
    // The value is as it was: the views repaint, and an open cell editor keeps what is typed.
    emit spelling_changed();
}

std::vector<TextWord> TemplateDocument::unknown_words(std::string_view text, TextKind kind) const {
    if (dictionary_ == nullptr) {
        return {};
    }
    // The qualified name is needed because the method hides the free function of the same name.
    return kvilo::unknown_words(text, kind, *dictionary_, known_words_);
}

bool TemplateDocument::take_known_words() {
    auto known = kvilo::known_words(value);
    if (known == known_words_) {
        return false;
    }
    known_words_ = std::move(known);
    return true;
}

void TemplateDocument::edit(const QString& what, const Part& part,
                            const std::function<void(Json&)>& change, int merge_id) {
    std::optional<Json> before = content_of(value, part);
    // The change gets the whole value but must stay inside part: only that part is compared and
    // recorded, so anything else it touched would not be undone.
    change(value);
    std::optional<Json> after = content_of(value, part);
    if (after == before) {
        return;
    }
    validation_ = validate_template(value);
    const bool other_words = take_known_words();
    // push calls redo at once, which does nothing this first time. The edit is on the stack before
    // the signals go out.
    undo_stack.push(new PartEdit(*this, what, part, std::move(before), std::move(after), merge_id));
    follow_change(part, other_words);
}

QList<QKeySequence> undo_keys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

QList<QKeySequence> redo_keys() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

void TemplateDocument::restore(const Part& part, const std::optional<Json>& content) {
    if (content) {
        value[part] = *content;
    } else if (value.contains(part)) {
        // The part is erased by its key, so its parent must be an object.
        value.at(part.parent_pointer()).erase(part.back());
    }
    validation_ = validate_template(value);
    follow_change(part, take_known_words());
}

void TemplateDocument::follow_change(const Part& part, bool other_words) {
    emit changed();
    emit edited(part);
    // Last: what shows the value has followed it by now.
    if (other_words) {
        emit spelling_changed();
    }
}

}  // namespace kvilo
