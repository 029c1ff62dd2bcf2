/*
 * Switches a page between two states by whether the document holds the member at a place: a note
 * with a button that adds it, or its editor with a button that removes it. Adding and removing
 * only edit the document. What is visible is set in one method, run at construction and on each
 * changed signal, so the page follows whichever edit made the member come or go.
 */
#include "app/tables/optional_part.hpp"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "app/tables/pool_editor.hpp"
#include "app/tables/template_document.hpp"

namespace kvilo {

namespace {

// The object that holds the member at `place`, or nothing where there is no such object.
Json* holder_of(Json& tpl, const Place& place) {
    // For the place a, b, c this is the object at a, b. The pointer leads into `tpl`, so the
    // callers change the template through it.
    const Part holder = place_part(place).parent_pointer();
    return tpl.contains(holder) && tpl.at(holder).is_object() ? &tpl.at(holder) : nullptr;
}

}  // namespace

// `body` becomes a child of this widget, while `counted` is kept as a bare reference and has to
// live as long as the counts are asked for.
OptionalPart::OptionalPart(TemplateDocument& document, Place place, const QString& name, Json blank,
                           QWidget& body, const CountedPart& counted, QWidget* parent)
    : QWidget(parent),
      document(document),
      place(std::move(place)),
      name(name),
      blank(std::move(blank)),
      body(body),
      counted(counted),
      absent_note(new QLabel("В шаблона няма „" + name + "“.", this)),
      add_button(new QPushButton("Добави „" + name + "“", this)),
      remove_button(new QPushButton("Премахни „" + name + "“", this)) {
    // The parameter `place` hides the field and has been moved from, so the field is named through
    // `this`.
    const QString member = place_name(this->place);
    setObjectName("optional_" + member);
    add_button->setObjectName("add_part_" + member);
    add_button->setToolTip("Добавя „" + name + "“ в шаблона с един празен ред.");
    remove_button->setObjectName("remove_part_" + member);
    remove_button->setToolTip("Маха „" + name + "“ от шаблона (Ctrl+Z отменя).");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_button);
    buttons->addWidget(remove_button);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(absent_note);
    column->addLayout(buttons);
    body.setParent(this);
    column->addWidget(&body, 1);
    // While the member is absent, the buttons stand at the top of the page.
    column->addStretch();

    connect(add_button, &QPushButton::clicked, this, &OptionalPart::add);
    connect(remove_button, &QPushButton::clicked, this, &OptionalPart::remove);
    connect(&document, &TemplateDocument::changed, this, &OptionalPart::follow_document);
    follow_document();
}

bool OptionalPart::present() const {
    return value_at(document.json(), place) != nullptr;
}

void OptionalPart::add() {
    document.edit("Добавяне на „" + name + "“", place_part(place), [&](Json& tpl) {
        // A member already there is left as it is, so adding never overwrites its content with the
        // blank.
        if (Json* holder = holder_of(tpl, place);
            holder != nullptr && !holder->contains(place.back())) {
            (*holder)[place.back()] = blank;
        }
    });
    body.setFocus();
}

void OptionalPart::remove() {
    document.edit("Премахване на „" + name + "“", place_part(place), [&](Json& tpl) {
        // Without a holder the edit leaves the template as it was, and erasing an absent key does
        // nothing.
        if (Json* holder = holder_of(tpl, place); holder != nullptr) {
            holder->erase(place.back());
        }
    });
}

void OptionalPart::follow_document() {
    const bool here = present();
    // The place without its last step, so it must have at least one. Where no object stands there,
    // the add button is greyed, as add() would have nowhere to put the member.
    const Json* holder = value_at(document.json(), Place(place.begin(), place.end() - 1));
    absent_note->setVisible(!here);
    add_button->setVisible(!here);
    add_button->setEnabled(holder != nullptr && holder->is_object());
    remove_button->setVisible(here);
    body.setVisible(here);
}

}  // namespace kvilo
