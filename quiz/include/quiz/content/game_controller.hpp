#pragma once
// The hub of one quiz visit: it owns the loaded assets, the resources and loading managers, the
// progress store, the playable category lists, the interface texts and the coins, and routes
// between the quiz's scenes and back to the app. It lives on an object that survives scene loads
// until the quiz is quit.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/content/assets.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz/content/list_rule.hpp"
#include "quiz/content/loading.hpp"
#include "quiz/content/resources.hpp"
#include "quiz/content/save_manager.hpp"
#include "quiz/menus/generic_popup.hpp"

namespace PictureQuiz {

class Letter;
class LetterField;
using LetterTiles = std::vector<engine::Ref<Letter>>;
using LetterFields = std::vector<engine::Ref<LetterField>>;

class GameController : public engine::Script<GameController> {
 public:
  static void Describe(engine::ClassBuilder<GameController>& c);

  inline static engine::Static<engine::Ref<GameController>> Instance;
  // Whether the level state has its level ready; the level state sets it while a level runs.
  inline static engine::Static<std::function<bool()>> LevelReady;

  std::shared_ptr<LoadingSettings> loadingSettings;
  std::shared_ptr<GameSettings> gameSettings;
  std::shared_ptr<ResourcesManager> resourcesManager;
  std::shared_ptr<SaveManager> saveManager;
  engine::Ref<LoadingManager> loadingManager;
  engine::Ref<GenericPopupController> popup;
  std::shared_ptr<LocalizationData> localizationData;
  std::string errorMessage;
  Category CurrentCategory;
  std::optional<std::vector<Category>> Categories;
  std::optional<std::vector<SubCategory>> SubCategories;
  std::optional<std::map<LocalizationItemType, std::string>> LocalizedText;
  std::vector<char> RandomLetters;
  bool IsCategoryCompleted = false;
  bool IsSharing = false;
  int Coins = 0;
  Localization CurrentLocalization;
  int attemptsToLoadNextLevelResource = 0;

  void Awake() override;
  void OnDestroy() override;

  engine::Routine Initialize();
  bool IsSettingsReady() const { return gameSettings != nullptr; }
  bool IsDataReady() const;
  bool LoadingScreenClosed() const;
  std::string GetLocalizedValue(LocalizationItemType key) const;
  engine::Color GetColor(ThemeColorEnum key) const;
  int GetCoinsCount() const { return Coins; }
  // Takes the hint's current price; the balance reaches the file with the next save.
  void SpendCoins(Hint hint);
  void EarnCoins(int value, bool sound);
  void SaveGameState(LevelInfo info);
  void UpdateCategories();
  void LoadNextCategory() { UpdateCategories(); }
  void ResetHintsOnLanguageChange();
  void Reload();
  void ReloadDirectory();
  // The error popup with `message` and the current quiz's error title; only its reload and quit
  // lead on.
  void OpenErrorPopup(std::string message);
  std::optional<std::vector<Level>> GetTasksInfo(const std::string& folderName) const;
  Category GetCategoryByName(const std::string& folderName) const;
  engine::Routine prepareNextLevelData();
  // Loads the menu of quiz `digit` in place of the open scenes, then loads that quiz afresh.
  engine::Routine SwitchQuiz(int digit);

  // Settings forwarded under their names with a capital first letter.
  int SolveTaskCost() const { return gameSettings ? gameSettings->solveTaskCost : GameSettings{}.solveTaskCost; }
  int StartCoins() const { return gameSettings ? gameSettings->startCoins : GameSettings{}.startCoins; }
  bool UseBets() const { return gameSettings && gameSettings->useBets; }
  bool DebugButton() const { return gameSettings ? gameSettings->debugButton : true; }
  bool EnableSubcategories() const { return gameSettings ? gameSettings->enableSubcategories : true; }
  bool IsContentStoredOnWebServer() const { return loadingSettings && loadingSettings->isContentStoredOnWebServer; }
  std::string HttpStorageUrl() const { return loadingSettings ? loadingSettings->httpStorageUrl : ""; }
  std::string CheckInternetConnectionUrl() const { return loadingSettings ? loadingSettings->checkInternetConnectionUrl : ""; }
  std::string CheckHostConnectionFile() const { return loadingSettings ? loadingSettings->checkHostConnectionFile : ""; }
  std::string RemoteImagesExtension() const { return loadingSettings ? loadingSettings->remoteImagesExtension : "png"; }
  const std::vector<Localization>& Localizations() const;
  const Level& CurrentLevel() const { return CurrentCategory.currentLevel; }

  // Bound for the player: the loaded state by name.
  std::string CurrentQuiz() { return CurrentLocalization.filename; }
  int CategoryCount() { return Categories ? static_cast<int>(Categories->size()) : 0; }
  int CoinsCount() { return Coins; }
  bool DataReady() { return IsDataReady(); }
  bool ScreenClosed() { return LoadingScreenClosed(); }
  std::string LocalizedValue(LocalizationItemType key) { return GetLocalizedValue(key); }

 private:
  void OnStepCompleted(ILoadingStep& step);
  void ResetForLoading();
  // The level whose pictures the next-level routine fetches ahead, and its attempts so far.
  std::string prefetchLevel_;
  int prefetchAttempts_ = 0;
  int dataSaveSubscription_ = 0;  // 0: not subscribed to the level state's saves
};

// The quiz's digit d of the active scene ("PictureQuizStartMenu1" → 1), tried 0 to 3 in order.
std::optional<int> QuizDigitOfActiveScene();
std::string QuizOfDigit(int digit);
std::string MenuSceneOf(int digit);
std::string GameSceneOf(int digit);

struct Utils {
  // Plays a quiz sound by name; the sounds controller fills it in.
  inline static engine::Static<std::function<void(const std::string&)>> SoundPlayer;

  static void LoadScene(int index);
  // True when the coins cover the hint's current price; else "wrong" plays (when asked) and false.
  static bool EnoughCoinsForHint(Hint hint, bool isSoundNeeded = true);
  static void PlaySound(const std::string& name);
  static void SetCoinsText();
  static engine::GameObject* CreateFromPrefab(const std::string& name, engine::Transform* parent = nullptr);
  static engine::Transform* getRootTransform();
  template <class T>
  static void Shuffle(std::vector<T>& list);
  static std::string BuildUrl(const std::vector<std::string>& parts);
  // The sound switches on buttons: a switched-off channel dims its button's image by 0.5 alpha
  // (menus/sounds_controller.cpp).
  static void ToggleMusic(engine::Button& button);
  static void ToggleMusic(engine::Button& button, bool state);
  static void ToggleSounds(engine::Button& button);
  static void ToggleSounds(engine::Button& button, bool state);
  static void ToggleSoundsAndMusic(engine::Button& button);
  // The combined button follows the separate switches (after a change in the settings popup).
  static void RefreshCombined(engine::Button& button);
  static void Dim(engine::Button& button);
  static void Undim(engine::Button& button);
  static bool MusicOn();
  static bool SoundsOn();
  // The four pictures of a four-pictures level as one 360×360 square: 1 bottom left, 2 bottom right,
  // 3 top left, 4 top right, each at 180×180. A missing picture is white; a texture that cannot be
  // read gives back the first sprite (menus/picture_utils.cpp).
  static std::shared_ptr<Picture> CombineFourPictures(const std::vector<std::shared_ptr<Picture>>& sprites);
  // A pixel copy; none (logged) for a texture whose pixels cannot be read.
  static engine::TextureRef DuplicateTexture(const engine::Texture2D& texture);

  // The letter mode's actions and hints (game/letter_mode.cpp). `rightLetters` is the answer still
  // to be revealed, consumed from the front.
  static void LetterClick(Letter& letter, LetterFields& list);
  static void Clear(LetterField& item);
  static void ClearAll(LetterFields& list);
  static void ClearField(LetterFields& list);
  static void RevealOneLetter(LetterFields& fields, LetterTiles& letters, std::vector<char>& rightLetters);
  // False when no tile matched and nothing was taken from `rightLetters`.
  static bool RevealLetter(LetterFields& fields, LetterTiles& letters, std::vector<char>& rightLetters);
  static void RemoveWrongLetters(LetterFields& fields, LetterTiles& letters, std::vector<char>& rightLetters);
  static void SolveTask(LetterFields& fields, LetterTiles& letters, std::vector<char>& rightLetters);
  static void DisableButton(engine::Button& button);
  static void EnableButton(engine::Button& button);
  static void SetUpCost(engine::GameObject& go, int value);
  // The choice mode's hints (game/chose_an_answer.cpp): the text of each option hidden; empty
  // when no wrong option was left to hide.
  static std::string RemoveOneWrongAnswer(std::vector<engine::Ref<engine::Button>>& items);
  static std::vector<std::string> RemoveTwoWrongAnswers(std::vector<engine::Ref<engine::Button>>& items);
  static void ChanseToMistake(std::vector<engine::Ref<engine::Animator>>& animators, bool value);
  // After a level (game/level_flow.cpp): the next level's scene, or the category-complete panel.
  static void OnLevelComplete();
  // The coin result of the level just finished, as both result popups show it.
  static std::string CoinResultText();
  // The screenshot routine of the share button; `owner` runs it.
  static engine::Routine Share();
  static engine::Routine SpawnResourcesObject(std::string path, float delay, std::string sound,
                                              engine::Ref<engine::GameObject> parent);
  // The screen's longer side over its shorter one (game/game_scene_canvas.cpp).
  static float GetScreenRatio();
  static void CheckResolution();
  // Fills the placeholders of `text` (interface_texts.cpp).
  static std::string RenderMustache(const std::string& text, std::optional<LocalizationItemType> ownKey = std::nullopt);
};

class QuitScript : public engine::Script<QuitScript> {
 public:
  static void Describe(engine::ClassBuilder<QuitScript>& c);
  inline static engine::Static<bool> isQuit;

  void QuitGame();
  void ChangeLang();
  void LevelReload();
  void LoadQuizGame(int sceneno);
};

int RandomIndex(int count);

template <class T>
void Utils::Shuffle(std::vector<T>& list) {
  for (std::size_t n = list.size(); n >= 2; --n) {
    const auto k = static_cast<std::size_t>(RandomIndex(static_cast<int>(n)));
    std::swap(list[n - 1], list[k]);
  }
}

}  // namespace PictureQuiz
