/*
 * Presents the members of the template's headings object as rows of two columns and turns each
 * change of the table into an edit of the document. Nothing is cached: a row number is a position
 * in the object's order, looked up anew in the document on every call. Inserting, removing and
 * both kinds of cell edit pass through one method, which replaces the whole object with one
 * computed from the old. The views learn of it through the base class, which follows the document.
 */
#include "app/tables/headings_model.hpp"

#include <algorithm>
#include <iterator>

#include "app/tables/pool_model.hpp"
#include "app/tables/pool_names.hpp"
#include "app/tables/template_document.hpp"

namespace kvilo {

namespace {

// Where the headings stand in the template.
const Part HEADINGS_PART{"/headings"};

// The member at `row` of an object.
Json::const_iterator member_at(const Json& object, int row) {
    // Stepping past the end is undefined, so callers compare `row` with rowCount() first.
    return std::next(object.begin(), row);
}

}  // namespace

HeadingsModel::HeadingsModel(TemplateDocument& document, QObject* parent)
    : DocumentTable(document, parent) {
    // Called here and not in the base constructor, because counting the rows needs this class's
    // rowCount(), which virtual calls reach only once the base is built.
    follow_rows();
}

const Json* HeadingsModel::headings() const {
    const Json& tpl = document.json();
    // The pointer leads into the document's own JSON, so it is fetched again for each use and not
    // kept across an edit.
    return tpl.contains(HEADINGS_PART) && tpl.at(HEADINGS_PART).is_object() ? &tpl.at(HEADINGS_PART)
                                                                            : nullptr;
}

std::vector<std::string> HeadingsModel::free_tasks() const {
    std::vector<std::string> tasks = headed_pools();
    if (const Json* given = headings()) {
        // Keeps the order of headed_pools(): with a, b and c there and b already headed, a and c
        // are left, and insert_row takes a.
        std::erase_if(tasks, [given](const std::string& task) { return given->contains(task); });
    }
    return tasks;
}

std::vector<Choice> HeadingsModel::task_choices(int row) const {
    std::vector<std::string> tasks = free_tasks();
    if (row < rowCount()) {
        // The row's own task comes first in the list; a row past the end gets just the free tasks.
        tasks.insert(tasks.begin(), member_at(*headings(), row).key());
    }
    std::vector<Choice> choices;
    for (const std::string& task : tasks) {
        choices.push_back({pool_title(task), QString::fromStdString(task)});
    }
    return choices;
}

bool HeadingsModel::takes_rows() const {
    return headings() != nullptr && !free_tasks().empty();
}

void HeadingsModel::change(const QString& what, const std::function<Json(const Json&)>& change) {
    if (headings() == nullptr) {
        return;
    }
    // The callback reads the present headings and returns a separate value, so the old object
    // stays whole until the assignment. In this body `change` is the callback, which hides the
    // method's name.
    document.edit(what, HEADINGS_PART,
                  [&](Json& tpl) { tpl.at(HEADINGS_PART) = change(tpl.at(HEADINGS_PART)); });
}

void HeadingsModel::insert_row(int row) {
    if (!takes_rows()) {
        return;
    }
    // takes_rows() has made sure that there is a first one.
    const std::string task = free_tasks().front();
    change("Ново заглавие", [&](const Json& old) {
        Json updated = Json::object();
        int at = 0;
        for (const auto& [key, text] : old.items()) {
            // `at` counts the old members. With A and B and `row` 1, A is copied, then the new
            // task goes in, then B.
            if (at++ == row) {
                updated[task] = "";
            }
            updated[key] = text;
        }
        // When `row` is the number of members or more, the loop never met it, and the new task
        // goes last.
        if (!updated.contains(task)) {
            updated[task] = "";
        }
        return updated;
    });
}

void HeadingsModel::remove_rows(const std::set<int>& rows) {
    change(rows.size() == 1 ? "Изтрито заглавие" : "Изтрити заглавия", [&](const Json& old) {
        Json updated = Json::object();
        int at = 0;
        for (const auto& [key, text] : old.items()) {
            // Rows are numbered as they stood before the removal, so several go in one pass: 0 and
            // 2 out of A, B, C leave B.
            if (!rows.contains(at++)) {
                updated[key] = text;
            }
        }
        return updated;
    });
}

int HeadingsModel::rowCount(const QModelIndex& parent) const {
    const Json* given = headings();
    return parent.isValid() || given == nullptr ? 0 : static_cast<int>(given->size());
}

int HeadingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant HeadingsModel::data(const QModelIndex& index, int role) const {
    // Also covers a template without headings: rowCount() is then 0, so headings() is not null
    // below.
    if (index.row() >= rowCount()) {
        return {};
    }
    const auto member = member_at(*headings(), index.row());
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole;
    if (index.column() == TASK && shown) {
        return pool_title(member.key());
    }
    // The task's name as the template has it, not the title shown: setData compares and stores
    // that name.
    if (index.column() == TASK && role == VALUE_ROLE) {
        return QString::fromStdString(member.key());
    }
    if (index.column() == TEXT && shown) {
        return QString::fromStdString(element_text(member.value(), WHOLE_ROW));
    }
    return {};
}

QString HeadingsModel::column_title(int column) const {
    return column == TASK ? "Задача" : "Заглавие на задачата";
}

Qt::ItemFlags HeadingsModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool HeadingsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.row() >= rowCount()) {
        return false;
    }
    // Copied out of the document, since the edit below replaces the object it is read from.
    const std::string key = member_at(*headings(), index.row()).key();
    const std::string text = value.toString().toStdString();
    if (index.column() == TEXT) {
        change("Промяна на заглавие", [&](const Json& old) {
            Json updated = old;
            updated[key] = text;
            return updated;
        });
        return true;
    }
    // Each task has one heading: a task another row names is not taken.
    if (text != key && headings()->contains(text)) {
        return false;
    }
    // A key cannot be renamed in place, so the object is built anew with the new key at the old
    // one's turn: A renamed to C in A, B gives C, B. The heading's text moves over unchanged.
    change("Промяна на задача", [&](const Json& old) {
        Json updated = Json::object();
        for (const auto& [member, heading] : old.items()) {
            updated[member == key ? text : member] = heading;
        }
        return updated;
    });
    return true;
}

}  // namespace kvilo
