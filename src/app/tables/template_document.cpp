#include "app/tables/template_document.hpp"

#include <optional>
#include <utility>

namespace kvilo {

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
    const auto* next = static_cast<const PartEdit*>(other);
    if (next->part_ != part_) {
        return false;
    }
    after_ = next->after_;
    return true;
}

TemplateDocument::TemplateDocument(QObject* parent)
    : QObject(parent), validation_(validate_template(value)) {
    undo_stack.setUndoLimit(UNDO_LIMIT);
}

void TemplateDocument::reset(Json start, Validation checked) {
    undo_stack.clear();
    value = std::move(start);
    validation_ = std::move(checked);
    emit changed();
}

void TemplateDocument::edit(const QString& what, const Part& part,
                            const std::function<void(Json&)>& change, int merge_id) {
    std::optional<Json> before = content_of(value, part);
    change(value);
    std::optional<Json> after = content_of(value, part);
    if (after == before) {
        return;
    }
    validation_ = validate_template(value);
    undo_stack.push(new PartEdit(*this, what, part, std::move(before), std::move(after), merge_id));
    emit changed();
    emit edited(part);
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
        value.at(part.parent_pointer()).erase(part.back());
    }
    validation_ = validate_template(value);
    emit changed();
    emit edited(part);
}

}  // namespace kvilo
