/*
 * Keeps one table of the template's pools, from which pool_title looks up a pool's shown name and
 * headed_pools gathers those that may have their own heading.
 */
#include "app/tables/pool_names.hpp"

#include <array>

namespace kvilo {

namespace {

struct PoolName {
    std::string_view member;
    const char* title;
    // Whether the template's headings may name the pool's task; the word pairs carry their own.
    bool headed;
};

// The order here is the order headed_pools returns; with one entry false, it gives fifteen of the
// sixteen, "match_pool" first and "word_pairs" left out.
constexpr std::array POOL_NAMES = {
    PoolName{"match_pool", "Свържи с въпроса", true},
    PoolName{"number_pairs", "Единствено и множествено", true},
    PoolName{"ortho_words", "Липсваща буква", true},
    PoolName{"filltext", "Попълни изреченията", true},
    PoolName{"order_sentences", "Подреди думите", true},
    PoolName{"crossword", "Кръстословица", true},
    PoolName{"verb_copy_text", "Препиши текста", true},
    PoolName{"verb_choose", "Глаголи: избери", true},
    PoolName{"verb_derive", "Глаголи: образувай", true},
    PoolName{"verb_opp", "Глаголи: противоположни", true},
    PoolName{"verb_cloze", "Глаголи: текст", true},
    PoolName{"sentence_marks", "Знаци в края на изречението", true},
    PoolName{"syllables", "Срички", true},
    PoolName{"capitals", "Главни букви", true},
    PoolName{"gender_nouns", "Род на съществителните", true},
    PoolName{"word_pairs", "Думи по двойки", false},
};

}  // namespace

QString pool_title(std::string_view member) {
    // The bindings follow the order of PoolName's fields, so a field moved there must move here
    // and in headed_pools too.
    for (const auto& [known, title, headed] : POOL_NAMES) {
        if (known == member) {
            return title;
        }
    }
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(member.data(), static_cast<qsizetype>(member.size()));
}

std::vector<std::string> headed_pools() {
    std::vector<std::string> pools;
    for (const auto& [member, title, headed] : POOL_NAMES) {
        if (headed) {
            pools.emplace_back(member);
        }
    }
    return pools;
}

}  // namespace kvilo
