/*
 * Holds loaded data as plain structs whose member initializers are the fallback values. Each
 * FromJson hands back a shared pointer, GameController keeps such pointers, and a loading step
 * that ends with a null one counts as failed. Content stays apart from progress:
 * BuildCategoryLists combines LocalizationData, GameSettings and the saved entries into new lists.
 * LoadingSettings carries a list of Localization entries, each with its own set of loading
 * messages.
 */
#pragma once
// The quiz's three assets: the content of one quiz, its settings, and the loading settings. Each
// is read from JSON (a built-in resource or a bundle's asset); a key that is missing, or of the
// wrong type, leaves its field at the constructor default.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/sprite.hpp"
#include "engine/media/texture2d.hpp"
#include "quiz/content/records.hpp"

namespace PictureQuiz {

// The content as authored. BuildCategoryLists takes it by const reference, and the controller has
// its own `Categories` and `SubCategories`, so locks and progress belong there and not in these
// vectors.
struct LocalizationData {
  LocalizationData();
  std::vector<Category> tasksData;
  std::vector<LocalizationItem> gameItems;
  std::vector<SubCategory> subCategories;
  std::vector<char> randomLetters;

  void AfterRead();
  // None for text that is not a JSON object.
  static std::shared_ptr<LocalizationData> FromJson(std::string_view text);
};

// The English default text of a key ("Undefined" keys have none: nullopt).
std::optional<std::string_view> DefaultText(LocalizationItemType key);

// These defaults also serve before any settings are loaded: the controller's SolveTaskCost() and
// StartCoins() then read them from a temporary GameSettings{}.
struct GameSettings {
  int defaultWinReward = 60;
  int solveTaskCost = 200;
  int startCoins = 1000;
  int fullLettersCount = 16;
  bool isThirdRowRequired = false;
  int addSecondLineAfterXLetters = 12;
  bool disableCharacters = false, disableFireworks = false, disablePictureMoveInWithHand = false,
       simplifiedWinPopup = false, withoutWinPopup = false;
  // GameController::EnableSubcategories() repeats this default as a literal for the time before
  // loading, as DebugButton() and UseBets() do for theirs; change both places together.
  bool enableSubcategories = true;
  bool imageDescriptionButton = false;
  bool debugButton = true;
  bool aboutButton = true;
  bool rightToLeftWords = false;
  bool enableEducation = true;
  int pixelateFirst = 15, pixelateSecond = 20, pixelateThird = 25, finalImage = 50;
  float animationSpeed = 4.0f;
  int pixelateCost = 0;
  engine::TextureRef pen;
  int erasureCost = 5;
  float penFrequnecy = 0.15f;
  int huskFrequnecy = 3;
  int gridSize = 5;
  float aimSpeed = 6.0f;
  bool disableAiming = false;
  int plankCost = 20;
  int firstBet = 50, secondBet = 60, thirdBet = 70, fourthBet = 80;
  bool useBets = false;
  bool deductCoinsWhenWrong = false;
  // Starts null, so test it before use.
  std::shared_ptr<engine::Sprite> backgroundIfWithoutImage;
  bool enableLevelLocking = true;
  int unlockedAtStart = 4;
  int mustBeAvailableAtLeast = 2;
  bool enableSubcategoryLocking = true;
  int unlockedSubCategoriesAtStart = 2;
  int subCategoriesMustBeAvailableAtLeast = 1;
  bool isMoreGamesEnabled = false;
  bool sharing = false;
  bool useSimpleMenu = false;
  std::vector<ThemeColor> colors;
  std::vector<engine::Color> levelColors;
  bool GDPRconsent = false, consentOnStart = true, gdprButton = true;
  bool googlePlaySaves = false, instaLoginGpGames = false;
  std::string policyLink = "https://quiz.corvane.local/privacy";

  // Its JSON text.
  std::string ToString() const;
  // The controller's IsSettingsReady() is a plain null test on the pointer it holds, so a null
  // result reads as not loaded yet.
  static std::shared_ptr<GameSettings> FromJson(std::string_view text);
};

// LoadingStep stores its own copy and answers its type and message queries from it. A record whose
// type is never set passes for a `settings` step.
struct LoadingStepData {
  LoadingStepType type = LoadingStepType::settings;
  std::string loadingMessage;
  std::string errorMessage;
};

struct LocalizedLoadingSteps {
  LocalizedLoadingSteps();
  std::string defaultLoadingBarMessage = "Loading...";
  std::string startingMessage = "Let's get started!";
  std::string fileNotFoundMessage = "One of the resources was not found.";
  std::string unknownErrorMessage = "Something went wrong.";
  std::string errorPopupTitle = "Unable to continue";
  std::string errorPopupReload = "Reload";
  std::string errorPopupQuit = "Quit";
  std::vector<LoadingStepData> localizedLoadingSteps;
};

struct Localization : IResource {
  std::string name = "English";
  std::string filename = "english";
  LocalizedLoadingSteps messages;

  std::vector<std::string> Parents() const override { return {}; }
  // The resource goes by `filename`, not by the display `name`: the defaults give "english", not
  // "English". The controller's CurrentQuiz() returns the same field.
  std::string Name() const override { return filename; }
  GameMode GetGameType() const override { return GameMode::Default; }
};

struct LoadingSettings {
  LoadingSettings();
  std::vector<Localization> localizations;
  bool isContentStoredOnWebServer = false;
  std::string httpStorageUrl = "https://quiz.corvane.local";
  std::string checkInternetConnectionUrl = "https://www.corvane.local/";
  std::string checkHostConnectionFile = "index.html";
  // RemoteImagesExtension() in the controller falls back to the same "png" without loaded
  // settings, whereas its URL accessors fall back to an empty string, not to the defaults above.
  std::string remoteImagesExtension = "png";

  // This getter and the string ones below return copies, so a result stays valid after
  // `localizations` changes or the settings object is gone.
  LoadingStepData getByTypeAndLanguage(LoadingStepType type, const std::string& language) const;
  std::string getDefaultLoadingBarMessage(const std::string& language) const;
  std::string getStartingMessage(const std::string& language) const;
  std::string getErrorPopupTitle(const std::string& language) const;
  std::string getErrorPopupReload(const std::string& language) const;
  std::string getErrorPopupQuit(const std::string& language) const;
  std::string getFileNotFoundMessage(const std::string& language) const;
  std::string getUnknownErrorMessage(const std::string& language) const;

  static std::shared_ptr<LoadingSettings> FromJson(std::string_view text);

 private:
  const Localization* Find(const std::string& language) const;
};

}  // namespace PictureQuiz
