#pragma once

#include <cstddef>
#include <string>

#include "template/default_template.hpp"
#include "template/template.hpp"

namespace kvilo::testing {

// A copy of the built-in template with the value at a JSON pointer replaced.
inline Json default_with(const std::string& pointer, Json value) {
    Json tpl = DEFAULT_TEMPLATE();
    tpl[Json::json_pointer(pointer)] = std::move(value);
    return tpl;
}

// A copy of the built-in template with the member at a JSON pointer removed.
inline Json default_without(const std::string& pointer) {
    Json tpl = DEFAULT_TEMPLATE();
    const Json::json_pointer ptr(pointer);
    tpl[ptr.parent_pointer()].erase(ptr.back());
    return tpl;
}

// An array of n distinct [word, tag]-style pairs: ["w0", "x"], ["w1", "x"], ...
inline Json distinct_pairs(int n, const std::string& prefix = "w") {
    Json pairs = Json::array();
    for (int i = 0; i < n; ++i) {
        pairs.push_back({prefix + std::to_string(i), "x"});
    }
    return pairs;
}

// The built-in template whose level-2 verb_derive pool has seven distinct words where eight are
// drawn ("ж" and "Ж!" are one word): valid, and level 1 still generates, but level 2 runs short.
inline Json level2_shortfall() {
    return default_with("/level2/verb_derive", Json::array({{"а", "1"},
                                                            {"б", "2"},
                                                            {"в", "3"},
                                                            {"г", "4"},
                                                            {"д", "5"},
                                                            {"е", "6"},
                                                            {"ж", "7"},
                                                            {"Ж!", "8"}}));
}

// `value` with " n" after each of its words, in lists too; as it is for n = 0.
inline Json numbered(Json value, std::size_t n) {
    if (value.is_string() && n > 0) {
        value = value.get<std::string>() + " " + std::to_string(n);
    }
    if (value.is_array()) {
        for (Json& item : value) {
            item = numbered(std::move(item), n);
        }
    }
    return value;
}

// The built-in template with every list grown to `entries` entries, repeating the built-in ones
// numbered, so that the words stay distinct and the template valid. 40,000 make about 50 MB.
inline Json grown_template(std::size_t entries) {
    const auto grow = [entries](Json& list) {
        Json longer = Json::array();
        for (std::size_t i = 0; i < entries; ++i) {
            longer.push_back(numbered(list[i % list.size()], i / list.size()));
        }
        list = std::move(longer);
    };
    Json tpl = DEFAULT_TEMPLATE();
    grow(tpl["questions"]);
    for (const char* level : {"level1", "level2"}) {
        for (auto& [key, value] : tpl[level].items()) {
            if (value.is_array()) {
                grow(value);
            } else if (value.is_object()) {
                for (auto& [inner, items] : value.items()) {
                    if (items.is_array()) {
                        grow(items);
                    }
                }
            }
        }
    }
    return tpl;
}

// The content of every optional pool for one level of every_pool_template(): more entries than
// one page takes from each, so that the pages really draw.
inline Json optional_pools_level1() {
    return Json::parse(R"({
  "sentence_marks": ["Днес е хубав ден.", "Къде е моята чанта?", "Колко е красиво!",
    "Мама готви супа.", "Кой чука на вратата?", "Ура, ваканция!", "Котката спи на стола.",
    "Имаш ли молив?", "Внимавай, идва кола!", "Утре ще вали сняг."],
  "syllables": ["у-чи-ли-ще", "мо-лив", "стол", "ки-но", "ли-си-ца", "ма-ма", "кни-га", "ку-че",
    "ре-ка", "чан-та"],
  "capitals": ["Иван и Мария отидоха в София.", "Моето куче се казва Шаро.",
    "Ани живее във Варна.", "Дядо Петър има голяма градина.", "Река Дунав е дълга.",
    "Моят брат се казва Георги.", "Лятото ходим в Бургас."],
  "gender_nouns": [["стол", "m"], ["книга", "f"], ["море", "n"], ["молив", "m"],
    ["чанта", "f"], ["куче", "n"], ["нос", "m"], ["котка", "f"], ["слънце", "n"],
    ["хляб", "m"], ["ябълка", "f"], ["дърво", "n"]],
  "word_pairs": {
    "heading": "Свържи думите с противоположно значение.",
    "pairs": [["голям", "малък"], ["висок", "нисък"], ["бял", "черен"], ["ден", "нощ"],
      ["горе", "долу"], ["топъл", "студен"], ["бърз", "бавен"], ["нов", "стар"],
      ["весел", "тъжен"], ["дълъг", "къс"]]
  }
})");
}

inline Json optional_pools_level2() {
    return Json::parse(R"({
  "sentence_marks": ["Навън вали силен дъжд.", "Кога започва училището?",
    "Какъв прекрасен подарък!", "Децата играят в парка.", "Защо небето е синьо?",
    "Браво, ти успя!", "Баба пече вкусна баница.", "Ще дойдеш ли с нас?",
    "Колко бързо тича конят!", "Птиците летят на юг."],
  "syllables": ["у-чи-тел-ка", "ве-ло-си-пед", "пе-пе-ру-да", "те-ле-фон", "при-я-тел",
    "сла-до-лед", "пла-ни-на", "гра-ди-на", "сне-жин-ка", "зай-че"],
  "capitals": ["Вчера Елена и Стефан гледаха филм.", "Столицата на България е София.",
    "Котката на Мила се казва Пухи.", "Рила е висока планина.", "Баба Нели живее в Пловдив.",
    "Нашият учител се казва Иванов.", "През лятото Николай ходи на море в Созопол."],
  "gender_nouns": [["учител", "m"], ["маса", "f"], ["езеро", "n"], ["самолет", "m"],
    ["врата", "f"], ["яйце", "n"], ["камък", "m"], ["планина", "f"], ["мляко", "n"],
    ["часовник", "m"], ["тетрадка", "f"], ["огледало", "n"]],
  "word_pairs": {
    "heading": "Свържи думите с близко значение.",
    "pairs": [["красив", "хубав"], ["тичам", "бягам"], ["малък", "мъничък"], ["смел", "храбър"],
      ["тъжен", "печален"], ["весел", "радостен"], ["лекар", "доктор"], ["приятел", "другар"],
      ["дом", "къща"], ["говоря", "приказвам"]]
  }
})");
}

// The built-in template with every optional pool in both levels, each level its own, and
// headings of its own for two tasks.
inline Json every_pool_template() {
    Json tpl = DEFAULT_TEMPLATE();
    tpl["level1"].update(optional_pools_level1());
    tpl["level2"].update(optional_pools_level2());
    tpl["headings"] = {{"crossword", "Реши кръстословицата за животните."},
                       {"syllables", "Раздели на срички думите от приказката."}};
    return tpl;
}

}  // namespace kvilo::testing
