#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "template/pool_rows.hpp"

class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QBoxLayout;

namespace kvilo {

class CountedPart;
class PoolEditor;
class TemplateDocument;
struct PoolShape;

// The template as tables: the questions and, per level, a page for each task's words, sentences
// and texts, listed at the left with their counts. The first rule the template breaks stands
// above them.
class TablesView : public QWidget {
    Q_OBJECT

  public:
    explicit TablesView(TemplateDocument& document, QWidget* parent = nullptr);

    // The text is being read anew: the validation line says so until the tables hold it.
    void show_unread();

  private:
    // A page of the list at the left: its item, what it counts, and the template members it
    // shows as validation messages name them ("level1.match_pool").
    struct Section {
        QTreeWidgetItem* item;
        std::vector<const CountedPart*> parts;
        std::vector<std::string> paths;
    };

    QWidget* build_history_buttons();
    void build_level(const std::string& level, const QString& label);
    // A new page, listed under `parent`; the widgets added next count on it.
    QBoxLayout* add_page(QTreeWidgetItem* parent, const QString& title);
    PoolEditor* add_pool(QBoxLayout& into, PoolShape shape, const QString& heading,
                         std::size_t least);
    // The word bank and the answers of `member` side by side.
    void add_bank_and_answers(QBoxLayout& page, const std::string& level, const char* member,
                              const QString& word, const QString& bank);
    void add_text(QBoxLayout& into, Place place, const QString& heading, std::size_t least);
    // A page of its own for a list the level may leave out, added with one blank row.
    PoolEditor* add_optional_pool(QTreeWidgetItem* level_item, PoolShape shape,
                                  const QString& heading);
    // The level's word pairs: the heading of their task over the pairs.
    void add_word_pairs(QTreeWidgetItem* level_item, const std::string& level);
    // The template's own headings of the tasks.
    void add_headings();
    // A member at `place` that the template may leave out: `body` edits it while it is there,
    // and `blank` is what it holds once added.
    void add_optional(QBoxLayout& page, const Place& place, const QString& name, Json blank,
                      QWidget& body, const CountedPart& counted);
    void follow_document();
    // A validation message with the member it names put as the page's title in the list.
    QString in_section_words(const std::string& message) const;

    TemplateDocument& document;
    QLabel* validation;
    QTreeWidget* nav;
    QStackedWidget* pages;
    std::vector<Section> sections;
    int text_boxes = 0;
};

}  // namespace kvilo
