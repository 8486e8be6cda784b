#pragma once
// The quiz's enumerations, with the names content files and scripts use for their values.
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace PictureQuiz {

enum class GameMode { Default, Pixel, Erasure, Planks, FourImages };
enum class AnswerType { Letters, Variants };
enum class ThemeColorEnum { Primary, Secondary, DarkText, Neutral, LightText, Normal, Positive, Light, Negative, Decorative };
enum class LoadingStepType { settings, resources, game_data, internet_connection, host_connection };
enum class ProcessingState { initial, pending, complete, failed };
// The letter-mode hints, the reveal-mode actions, the choice-mode hints and the stake of a choice level.
enum class Hint { one_letter, excess, complete, pixelate, plank, erasure, one_option, two_options, chance, bet };

// The interface text keys, in their order.
enum class LocalizationItemType {
  play_button, about_button, quit_button, back_button, about_text, locked_text, reveal_one_letter,
  remove_excess, get_answer, continue_, main_menu, level_complete, rate_text, rate, never, later,
  data_collection_consent, personalized_ads, ads_dialog, yes, no, saved_progress_message, wish_to_load,
  gdpr_dialog, gdpr_dialog_ads, confirm, learn_more, remove_one_option, remove_two_options,
  chanse_to_mistake, sharing_text, sharing_title, sharing_button, bet, education_hints, education_clear,
  education_erasure, education_pixelate_button, education_pixelate_image, education_aim_button,
  education_aim_image, education_task_description, education_bet, more_games, retry, sharing_message,
  settings, googleplaygames, privacy, language, sounds, music, privacy_policy, ads_settings, advertising,
  my_data, policy, cloud_save, no_thanks, empty, reload, unable_to_continue, get, coins, select_category,
  suggest_gpgames, education_chance_to_mistake, bonus,
};
inline constexpr int kLocalizationItemTypeCount = 68;

std::span<const std::string_view> EnumNames(GameMode);
std::span<const std::string_view> EnumNames(AnswerType);
std::span<const std::string_view> EnumNames(ThemeColorEnum);
std::span<const std::string_view> EnumNames(LoadingStepType);
std::span<const std::string_view> EnumNames(LocalizationItemType);
std::span<const std::string_view> EnumNames(Hint);

template <class E>
std::string_view NameOf(E value) {
  const auto names = EnumNames(E{});
  const auto index = static_cast<std::size_t>(value);
  return index < names.size() ? names[index] : std::string_view{};
}

// The value named so, or by its number; none for anything else.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  const auto names = EnumNames(E{});
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace PictureQuiz
