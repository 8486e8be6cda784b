#pragma once
// The preference pair the picture quiz reads at its start to pick its content set; the zone
// menus write both before they open a bundle scene so the quiz opens that zone's set.
#include <string>
#include <string_view>

namespace quiz {

// String: the name of the content set to use ("english" when missing).
inline constexpr std::string_view kLanguageKey = "language";
// Integer: 1 = the content set is already chosen, so the quiz keeps "language" as it is.
inline constexpr std::string_view kLangChosenKey = "lang_chosen";

// The quiz's scenes by the digit of its quiz (0 dinosaurs, 1 universe, 2 community heroes,
// 3 air defence): its menu and its game screen.
inline std::string MenuSceneOf(int digit) { return "PictureQuizStartMenu" + std::to_string(digit); }
inline std::string GameSceneOf(int digit) { return "PictureQuizStartMenuGS" + std::to_string(digit); }

}  // namespace quiz
