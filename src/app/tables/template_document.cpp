#include "app/tables/template_document.hpp"

#include <QUndoCommand>
#include <utility>

namespace kvilo {

// One edit: the whole value before it and after it.
class Snapshot : public QUndoCommand {
  public:
    Snapshot(TemplateDocument& document, const QString& what, Json before, Json after, int merge_id)
        : QUndoCommand(what),
          document(document),
          before(std::move(before)),
          after(std::move(after)),
          merge_id(merge_id) {}

    void undo() override { document.restore(before); }
    void redo() override { document.restore(after); }
    int id() const override { return merge_id; }

    bool mergeWith(const QUndoCommand* other) override {
        after = static_cast<const Snapshot*>(other)->after;
        return true;
    }

  private:
    TemplateDocument& document;
    Json before;
    Json after;
    int merge_id;
};

TemplateDocument::TemplateDocument(QObject* parent) : QObject(parent) {}

void TemplateDocument::reset(Json start) {
    undo_stack.clear();
    value = std::move(start);
    emit changed();
}

void TemplateDocument::edit(const QString& what, const std::function<void(Json&)>& change,
                            int merge_id) {
    Json after = value;
    change(after);
    if (after == value) {
        return;
    }
    undo_stack.push(new Snapshot(*this, what, value, std::move(after), merge_id));
}

QList<QKeySequence> undo_keys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

QList<QKeySequence> redo_keys() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

void TemplateDocument::restore(const Json& snapshot) {
    value = snapshot;
    emit changed();
    emit edited();
}

}  // namespace kvilo
