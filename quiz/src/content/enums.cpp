/*
 * Holds the text names of the quiz enums and hands them out through EnumNames, an overload per
 * enum type. The names are part of the data format: the content generator writes the same
 * spellings into its JSON, so renaming one here breaks the match with that data. The spans point
 * at constant arrays and stay valid for the whole run.
 */
#include "quiz/content/enums.hpp"

namespace PictureQuiz {
namespace {

// Erasure stands before Planks here, the reverse of the Kind enum in the content generator. The
// two lists are separate and must not be matched by position.
constexpr std::string_view kGameModes[] = {"Default", "Pixel", "Erasure", "Planks", "FourImages"};
constexpr std::string_view kAnswerTypes[] = {"Letters", "Variants"};
// GameSettingsJson writes its colours under these same ten names.
constexpr std::string_view kThemeColors[] = {"Primary", "Secondary", "DarkText", "Neutral", "LightText",
                                             "Normal", "Positive", "Light", "Negative", "Decorative"};
constexpr std::string_view kStepTypes[] = {"settings", "resources", "game_data", "internet_connection", "host_connection"};
// "continue" is a C++ keyword: the enumerator carries an underscore, its name does not.
constexpr std::string_view kItemTypes[] = {
    "play_button", "about_button", "quit_button", "back_button", "about_text", "locked_text", "reveal_one_letter",
    "remove_excess", "get_answer", "continue", "main_menu", "level_complete", "rate_text", "rate", "never", "later",
    "data_collection_consent", "personalized_ads", "ads_dialog", "yes", "no", "saved_progress_message",
    "wish_to_load", "gdpr_dialog", "gdpr_dialog_ads", "confirm", "learn_more", "remove_one_option",
    "remove_two_options", "chanse_to_mistake", "sharing_text", "sharing_title", "sharing_button", "bet",
    "education_hints", "education_clear", "education_erasure", "education_pixelate_button",
    "education_pixelate_image", "education_aim_button", "education_aim_image", "education_task_description",
    "education_bet", "more_games", "retry", "sharing_message", "settings", "googleplaygames", "privacy",
    "language", "sounds", "music", "privacy_policy", "ads_settings", "advertising", "my_data", "policy",
    "cloud_save", "no_thanks", "empty", "reload", "unable_to_continue", "get", "coins", "select_category",
    "suggest_gpgames", "education_chance_to_mistake", "bonus",
};
constexpr std::string_view kHints[] = {"one_letter", "excess",      "complete", "pixelate", "plank",
                                      "erasure",    "one_option", "two_options", "chance", "bet"};
// Stops the build when a key is added to the enum count but not to the names, or the other way
// round.
static_assert(std::size(kItemTypes) == kLocalizationItemTypeCount);
// Ties the count to the last enumerator, so a key added after bonus also fails the build until the
// count follows. Neither check notices two names that have changed places.
static_assert(static_cast<int>(LocalizationItemType::bonus) + 1 == kLocalizationItemTypeCount);

}  // namespace

// The argument only selects the overload by its type; its value is ignored, so any value of the
// enum will do.
std::span<const std::string_view> EnumNames(GameMode) { return kGameModes; }
std::span<const std::string_view> EnumNames(AnswerType) { return kAnswerTypes; }
std::span<const std::string_view> EnumNames(ThemeColorEnum) { return kThemeColors; }
std::span<const std::string_view> EnumNames(LoadingStepType) { return kStepTypes; }
std::span<const std::string_view> EnumNames(LocalizationItemType) { return kItemTypes; }
std::span<const std::string_view> EnumNames(Hint) { return kHints; }

}  // namespace PictureQuiz
