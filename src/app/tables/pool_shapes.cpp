#include "app/tables/pool_shapes.hpp"

#include <array>
#include <utility>

#include "generator/crossword.hpp"
#include "template/entry_text.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr std::string_view BLANK_MARK = "__";

struct TagName {
    std::string_view tag;
    const char* name;
};

constexpr std::array TAG_NAMES = {
    TagName{"noun", "съществително"},          TagName{"adj_m", "прилагателно, м. р."},
    TagName{"adj_f", "прилагателно, ж. р."},   TagName{"adj_n", "прилагателно, ср. р."},
    TagName{"adj_pl", "прилагателно, мн. ч."},
};

PoolColumn value_column(const QString& title, int column) {
    return {title,
            [column](const Json& row) { return element_text(row, column); },
            [column](Json& row, const std::string& text) { set_element_text(row, column, text); },
            {},
            column};
}

PoolColumn shown_column(const QString& title, int column) {
    return {title, [column](const Json& row) { return element_text(row, column); }, {}, {}, column};
}

// Marks a text without a blank: the pupil would have nowhere to write.
std::function<QString(const Json&)> needs_blank(int column) {
    return [column](const Json& row) {
        return element_text(row, column).find(BLANK_MARK) == std::string::npos
                   ? QString("Няма празно място (__________).")
                   : QString();
    };
}

Json blank_pair() {
    return Json::array({"", ""});
}

}  // namespace

QString tag_name(const std::string& tag) {
    for (const auto& [known, name] : TAG_NAMES) {
        if (known == tag) {
            return name;
        }
    }
    return QString::fromStdString(tag);
}

PoolShape text_list(Place place, const QString& title) {
    return {std::move(place), {value_column(title, WHOLE_ROW)}, ""};
}

PoolShape pair_list(Place place, const QString& first, const QString& second) {
    return {std::move(place), {value_column(first, 0), value_column(second, 1)}, blank_pair()};
}

PoolShape sentence_list(Place place, const QString& title) {
    PoolShape shape = text_list(std::move(place), title);
    shape.columns[0].warning = needs_blank(WHOLE_ROW);
    return shape;
}

PoolShape verb_sentence_list(Place place) {
    PoolShape shape = pair_list(std::move(place), "Глагол", "Изречение с празно място");
    shape.columns[1].warning = needs_blank(1);
    return shape;
}

PoolShape match_list(Place place) {
    PoolShape shape = pair_list(std::move(place), "Дума", "Вид");
    shape.columns[1].show = [](const Json& row) {
        return tag_name(element_text(row, 1)).toStdString();
    };
    return shape;
}

PoolShape crossword_list(Place place) {
    PoolShape shape = pair_list(std::move(place), "Дума", "Описание");
    shape.columns[0].warning = [](const Json& row) {
        return code_point_count(element_text(row, 0)) > CROSSWORD_GRID_SIZE
                   ? QString("Думата е по-дълга от %1 букви: не се побира в кръстословицата.")
                         .arg(CROSSWORD_GRID_SIZE)
                   : QString();
    };
    return shape;
}

std::optional<std::size_t> ortho_row_position(const Json& row) {
    return ortho_position(element_text(row, ORTHO_PATTERN), element_text(row, ORTHO_WORD));
}

void set_ortho_position(Json& row, std::size_t position) {
    const OrthoEntry entry = ortho_entry(element_text(row, ORTHO_WORD), position);
    set_element_text(row, ORTHO_PATTERN, entry.pattern);
    set_element_text(row, ORTHO_LETTER, entry.letter);
    set_element_text(row, ORTHO_WORD, entry.word);
}

PoolShape ortho_list(Place place) {
    PoolColumn word = value_column("Дума", ORTHO_WORD);
    // A new word keeps the position of its missing letter where it still has one.
    word.write = [](Json& row, const std::string& text) {
        const auto position = ortho_row_position(row);
        set_element_text(row, ORTHO_WORD, text);
        set_ortho_position(row, position.value_or(code_point_count(text)));
    };
    PoolColumn pattern = shown_column("С пропуск", ORTHO_PATTERN);
    pattern.warning = [](const Json& row) {
        return ortho_row_position(row) ? QString()
                                       : QString("Избери липсващата буква: кликни я в думата.");
    };
    return {std::move(place),
            {word, shown_column("Буква", ORTHO_LETTER), pattern},
            Json::array({"", "", ""})};
}

PoolShape order_list(Place place) {
    PoolColumn sentence{
        "Изречение", [](const Json& row) { return order_sentence(element_text(row, WHOLE_ROW)); },
        [](Json& row, const std::string& text) { row = order_entry(text); }};
    PoolColumn parts{"Части (|)", [](const Json& row) { return element_text(row, WHOLE_ROW); },
                     [](Json& row, const std::string& text) {
                         row = order_entry_from_parts(order_parts(text));
                     }};
    return {std::move(place), {sentence, parts}, ""};
}

}  // namespace kvilo
