/*
 * Gives the built-in English text of an interface key, looked up in a constant table. The content
 * generator asks for each key in turn and writes the result into the quiz's localization JSON,
 * from which GameController fills its own map. Texts may hold placeholders in double braces, such
 * as {{category}}, which stay as they are here and are rendered when the controller reads a value.
 * The quotation marks around that one are written as UTF-8 bytes; each hex escape ends at the next
 * backslash or at a character that is not a hex digit, so a letter from A to F must not follow
 * directly.
 */
#include <array>
#include <utility>

#include "quiz/content/assets.hpp"

namespace PictureQuiz {
namespace {

using K = LocalizationItemType;

// The English text of every key that has one; the keys missing here read as "Undefined".
constexpr std::pair<K, std::string_view> kDefaults[] = {
    {K::play_button, "Play"},
    {K::about_button, "About"},
    {K::quit_button, "Quit"},
    {K::back_button, "Back"},
    {K::about_text,
     "Get ready to solve some picture puzzles! Get stuck? Use hints! Earn coins by completing tasks or watching short videos! Have fun!"},
    {K::locked_text, "locked"},
    {K::reveal_one_letter, "Reveal one letter"},
    {K::remove_excess, "Remove excess"},
    {K::get_answer, "Get the answer"},
    {K::continue_, "Continue"},
    {K::main_menu, "Main menu"},
    {K::level_complete, "Level complete!"},
    {K::rate_text, "Do you like the game? Please rate it!"},
    {K::rate, "Rate"},
    {K::never, "Never"},
    {K::later, "Later"},
    {K::data_collection_consent, "Data collection consent"},
    {K::personalized_ads, "Personalized ads"},
    {K::ads_dialog, "Do you want to see ads that suit you?"},
    {K::yes, "Yes"},
    {K::no, "No"},
    {K::saved_progress_message, "Saved progress found"},
    {K::wish_to_load, "Do you wish to load it?"},
    {K::gdpr_dialog, "We care about your privacy."},
    {K::gdpr_dialog_ads, "We use your data to show ads that suit you."},
    {K::confirm, "Confirm"},
    {K::learn_more, "Learn more"},
    {K::remove_one_option, "Remove one option"},
    {K::remove_two_options, "Remove two options"},
    {K::chanse_to_mistake, "Chance to mistake"},
    {K::sharing_text, "Please help me to complete the level in the category \xC2\xAB{{category}}\xC2\xBB!"},
    {K::sharing_title, "Help me!"},
    {K::sharing_button, "Ask a friend"},
    {K::bet, "Bet"},
    {K::education_hints, "Get stuck? Use hints!"},
    {K::education_clear, "Tap the picture to clear it!"},
    {K::education_erasure, "Scrape the film to reveal the image!"},
    {K::education_pixelate_button, "Press the button to make the picture clearer!"},
    {K::education_aim_button, "Press the button to open a plank!"},
    {K::education_task_description, "Read the description of the task!"},
    {K::education_bet,
     "How difficult this task is? Make a bet! If you answer incorrectly, then you will lose the bet, otherwise it will double"},
    {K::more_games, "More games"},
    {K::retry, "Retry"},
    {K::settings, "Settings"},
    {K::googleplaygames, "Play games"},
    {K::privacy, "Privacy"},
    {K::language, "Language"},
    {K::sounds, "Sounds"},
    {K::music, "Music"},
    {K::privacy_policy, "Privacy policy"},
    {K::ads_settings, "Ads settings"},
    {K::advertising, "Advertising"},
    {K::my_data, "My data"},
    {K::policy, "Policy"},
    {K::cloud_save, "Cloud save"},
    {K::no_thanks, "No, thanks"},
    {K::empty, ""},
    {K::reload, "Reload"},
    {K::unable_to_continue, "Unable to continue"},
    {K::get, "Get"},
    {K::coins, "coins"},
    {K::select_category, "Select a category"},
    {K::suggest_gpgames, "Sign in to save your progress"},
    {K::education_chance_to_mistake,
     "You can answer incorrectly and the game will continue. If you answer correctly, you will get back the spent coins"},
    {K::bonus, "Bonus"},
};

}  // namespace

// Returns none for a key without a row, and leaves the choice of a substitute to the caller, as
// LocalizationJson does with value_or. The view points at a string literal, so it stays valid for
// the whole run and needs no copy.
std::optional<std::string_view> DefaultText(LocalizationItemType key) {
  // A plain search from the top: the order of the rows need not follow the enum, and if a key were
  // listed twice the first row would win. It is cheap enough for a table this small.
  for (const auto& [k, text] : kDefaults)
    if (k == key) return text;
  // At present education_pixelate_image, education_aim_image and sharing_message end up here.
  return std::nullopt;
}

}  // namespace PictureQuiz
