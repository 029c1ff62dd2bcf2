#pragma once

#include <string_view>

namespace kvilo {

// The instructions of the tasks, as the pupil's pages and the key by task show them.
inline constexpr std::string_view MATCH_TASK = "Свържи думите с подходящия въпрос.";
inline constexpr std::string_view NUMBER_TASK = "Промени числото. Запиши.";
inline constexpr std::string_view ORTHO_TASK = "Допълни липсващата буква. Препиши думите.";
inline constexpr std::string_view FILL_TASK = "Попълни изреченията с думи от банката.";
inline constexpr std::string_view ORDER_TASK = "Подреди думите и препиши изречението правилно.";
inline constexpr std::string_view CROSSWORD_TASK = "Попълни кръстословицата по описанията.";
inline constexpr std::string_view COPY_TASK = "Препиши текста вярно и красиво.";
inline constexpr std::string_view UNDERLINE_TASK = "Подчертай глаголите с две черти ( // ).";
inline constexpr std::string_view CHOOSE_TASK =
    "Избери подходящ глагол за всяко изречение. Напиши изреченията.";
inline constexpr std::string_view DERIVE_TASK = "Образувай глаголи от думите.";
inline constexpr std::string_view OPPOSITE_TASK = "Напиши глаголи с противоположно значение.";
inline constexpr std::string_view CLOZE_TASK =
    "Прочети текста. Попълни празните места с подходящите глаголи.";
inline constexpr std::string_view MARKS_TASK = "Постави точка, въпросителен или удивителен знак.";
inline constexpr std::string_view SYLLABLES_TASK = "Раздели думите на срички.";
inline constexpr std::string_view CAPITALS_TASK = "Препиши, като поставиш главните букви.";
inline constexpr std::string_view GENDER_TASK = "Подреди думите в три групи.";

// The subtitles of the pages whose answers only the key by task lists, which name the page in a
// message about its content.
inline constexpr std::string_view MATCH_SUBTITLE = "Свържи думите с подходящия въпрос";
inline constexpr std::string_view ORDER_SUBTITLE = "Подреди думите в изречение";

}  // namespace kvilo
