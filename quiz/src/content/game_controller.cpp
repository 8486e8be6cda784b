/*
 * Runs the quiz from one GameController that outlives scene changes. Initialize reads the loading
 * settings, picks the quiz stored in the preferences and starts a LoadingManager, whose finished
 * steps come back through OnStepCompleted and fill settings, texts and categories. Saves flow from
 * LevelStateController through SaveGameState to the SaveManager, after which the category lists
 * are rebuilt. Switching quiz loads the other menu scene and then initialises again. Utils and
 * QuitScript are the helpers and button actions around it, and reach the controller through
 * Instance.
 */
#include "quiz/content/game_controller.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/content/resource_requests.hpp"
#include "quiz/game/chose_an_answer.hpp"
#include "quiz/game/level_frontend_controller.hpp"
#include "quiz/menus/quiz_popups.hpp"
#include "quiz/quiz_language.hpp"
#include "shell/scr_orientation.hpp"

namespace PictureQuiz {
namespace {

constexpr int kPrefetchAttemptsPerLevel = 5;
// The index is the digit found in a scene's name, and the text must equal a localization filename,
// or Initialize stops with "No quiz is named".
constexpr std::string_view kQuizzes[] = {"english", "universe", "community", "airdefense"};

std::string Text(std::string_view text) { return std::string(text); }

// The chosen flag is set along with the name: while it reads 0, Initialize replaces the stored
// language with the first entry.
void StorePreferences(int digit) {
  auto& prefs = engine::prefs();
  prefs.SetInt(Text(quiz::kLangChosenKey), 1);
  prefs.SetString(Text(quiz::kLanguageKey), QuizOfDigit(digit));
}

}  // namespace

// Tries 0 to 3 in turn and returns the lowest digit found anywhere in the name, so a scene name
// should hold just one of them. None without an active scene or a matching digit.
std::optional<int> QuizDigitOfActiveScene() {
  for (int d = 0; d <= 3; ++d) {
    const auto* scene = engine::run().activeScene();
    if (scene && scene->name().find(static_cast<char>('0' + d)) != std::string::npos) return d;
  }
  return std::nullopt;
}

// `digit` must be 0 to 3, as it indexes the table directly.
std::string QuizOfDigit(int digit) { return Text(kQuizzes[static_cast<std::size_t>(digit)]); }
std::string MenuSceneOf(int digit) { return quiz::MenuSceneOf(digit); }
std::string GameSceneOf(int digit) { return quiz::GameSceneOf(digit); }

int RandomIndex(int count) { return engine::run().random().Range(0, count); }

// The text names are what outside callers use, and some differ from the method behind them:
// "GetCoinsCount" is CoinsCount and "IsDataReady" is DataReady. Renaming a C++ method leaves them
// unchanged.
void GameController::Describe(engine::ClassBuilder<GameController>& c) {
  c.Name("GameController")
      .Method("UpdateCategories", &GameController::UpdateCategories)
      .Method("LoadNextCategory", &GameController::LoadNextCategory)
      .Method("ResetHintsOnLanguageChange", &GameController::ResetHintsOnLanguageChange)
      .Method("Reload", &GameController::Reload)
      .Method("ReloadDirectory", &GameController::ReloadDirectory)
      .Method("SpendCoins", &GameController::SpendCoins)
      .Method("EarnCoins", &GameController::EarnCoins)
      .Method("GetCoinsCount", &GameController::CoinsCount)
      .Method("CurrentQuiz", &GameController::CurrentQuiz)
      .Method("CategoryCount", &GameController::CategoryCount)
      .Method("IsDataReady", &GameController::DataReady)
      .Method("LoadingScreenClosed", &GameController::ScreenClosed)
      .Method("GetLocalizedValue", &GameController::LocalizedValue);
}

// The first controller wins. A later one, brought in by another scene, destroys its object and
// returns before it registers or starts loading, so the live one keeps its data.
void GameController::Awake() {
  if (auto* live = Instance->Get(); live && live != this) {
    engine::run().Destroy(gameObject());
    return;
  }
  *Instance = engine::Ref<GameController>(*this);
  // Needed for SwitchQuiz, whose coroutine runs on this object across a scene load.
  engine::run().DontDestroyOnLoad(gameObject());
  StartCoroutine(Initialize());
}

void GameController::OnDestroy() {
  if (dataSaveSubscription_ != 0) LevelStateController::OnDataSave->Unsubscribe(dataSaveSubscription_);
  // Just the registered controller releases resources and clears Instance. Without the test, a
  // duplicate destroyed by Awake would unregister the live one.
  if (Instance->Get() == this) {
    if (resourcesManager) resourcesManager->Release();
    *Instance = {};
  }
}

bool GameController::IsDataReady() const {
  const auto* manager = loadingManager.Get();
  return manager && manager->IsReady() && !manager->IsError();
}

bool GameController::LoadingScreenClosed() const {
  const auto* manager = loadingManager.Get();
  return manager && manager->LoadingScreenClosed();
}

const std::vector<Localization>& GameController::Localizations() const {
  // The function returns a reference, so the empty case needs a vector that outlives the call.
  static const std::vector<Localization> none;
  return loadingSettings ? loadingSettings->localizations : none;
}

// Only what this quiz opened goes: the zone's bundle, its scene and its objects stay loaded.
void GameController::ResetForLoading() {
  // Release comes first: reset only drops this pointer, while another holder may still keep the
  // manager alive.
  if (resourcesManager) resourcesManager->Release();
  resourcesManager.reset();
  if (auto* manager = loadingManager.Get()) engine::run().DestroyImmediate(*manager);
  loadingManager = {};
  if (auto* popups = popup.Get()) engine::run().DestroyImmediate(*popups);
  popup = {};
  RandomLetters.clear();
  Categories.reset();
  SubCategories.reset();
  // Leaves an empty but present map, so OnStepCompleted can add to it without a test. Before the
  // first load it is absent, which GetLocalizedValue checks for.
  LocalizedText.emplace();
}

// Loads the chosen quiz in order: settings, language, resource manager, loading steps, then coins
// and the save subscription. The early returns leave no loading manager behind, so IsDataReady
// stays false.
engine::Routine GameController::Initialize() {
  ResetForLoading();
  auto local = std::make_shared<LocalResourcesManager>();
  loadingSettings = GetResource<LoadingSettingsResource>(*local)->GetFirst();
  if (!loadingSettings || loadingSettings->localizations.empty()) {
    engine::LogError("The quiz has no loading settings");
    co_return;
  }
  auto& prefs = engine::prefs();
  // Until a quiz has been chosen the first entry is used. With a single entry there is nothing to
  // choose, so the flag is set at once.
  if (prefs.GetInt(Text(quiz::kLangChosenKey)) == 0) {
    prefs.SetString(Text(quiz::kLanguageKey), loadingSettings->localizations.front().filename);
    if (loadingSettings->localizations.size() == 1) prefs.SetInt(Text(quiz::kLangChosenKey), 1);
  }
  std::string language = prefs.GetString(Text(quiz::kLanguageKey));
  if (!prefs.HasKey(Text(quiz::kLanguageKey))) language = "english";
  const auto& entries = loadingSettings->localizations;
  // Compares the filename, not the shown name: "universe" matches, "Universe" does not.
  const auto entry = std::find_if(entries.begin(), entries.end(), [&](const Localization& l) { return l.filename == language; });
  if (entry == entries.end()) {
    engine::LogError("No quiz is named \"" + language + "\"");
    co_return;
  }
  CurrentLocalization = *entry;
  if (IsContentStoredOnWebServer())
    resourcesManager = std::make_shared<RemoteResourcesManager>(HttpStorageUrl(), engine::run().folders().data);
  else
    resourcesManager = local;
  auto& manager = gameObject().AddComponent<LoadingManager>();
  loadingManager = engine::Ref<LoadingManager>(manager);
  // The callback and the popup controller are in place before Initialize is called, so a step that
  // finishes at once is not missed.
  manager.stepCompleted = [this](ILoadingStep& step) { OnStepCompleted(step); };
  popup = engine::Ref(gameObject().AddComponent<GenericPopupController>());
  manager.Initialize();
  // A copy of the reference, because a second Initialize replaces the member. The loop then still
  // watches the manager this run created, and ends when that one is destroyed.
  const engine::Ref<LoadingManager> watched = loadingManager;
  // GCC 12 frees a capturing wait's closure twice: plain frames instead.
  while (watched && !watched->IsReady()) co_await engine::NextFrame{};
  // The manager was destroyed by a newer run, which does the remaining work itself.
  if (!watched) co_return;
  // The save manager comes from the settings step, so the coins can be read only after the wait.
  if (saveManager) Coins = saveManager->GetCoins();
  // Once per controller: a reload initialises again, and each save must be stored once.
  if (dataSaveSubscription_ == 0)
    dataSaveSubscription_ = LevelStateController::OnDataSave->Subscribe([self = engine::Ref<GameController>(*this)](const LevelInfo& info) {
      // The subscriber holds a weak kind of reference and tests it, so a save that arrives without
      // a live controller does nothing.
      if (auto* controller = self.Get()) controller->SaveGameState(info);
    });
}

// Takes over the result of a finished step; other step types are ignored. Settings must come
// before game data, as UpdateCategories returns early without them and the lists would stay unset.
void GameController::OnStepCompleted(ILoadingStep& step) {
  if (step.Type() == LoadingStepType::settings) {
    // A step of another payload type gives null here, and an empty payload is treated alike:
    // default settings stand in, so gameSettings is never null after this step.
    auto* loaded = dynamic_cast<LoadingStep<std::shared_ptr<GameSettingsResource>>*>(&step);
    gameSettings = loaded && loaded->Payload() ? loaded->Payload()->GetFirst() : nullptr;
    if (!gameSettings) gameSettings = std::make_shared<GameSettings>();
    saveManager = std::make_shared<SaveManager>(gameSettings->debugButton, gameSettings->startCoins);
  } else if (step.Type() == LoadingStepType::game_data) {
    auto* loaded = dynamic_cast<LoadingStep<std::shared_ptr<LocalizationDataResource>>*>(&step);
    localizationData = loaded && loaded->Payload() ? loaded->Payload()->GetFirst() : nullptr;
    if (!localizationData) localizationData = std::make_shared<LocalizationData>();
    // try_emplace keeps the first value of a key. This is what lets the quiz's own
    // "select_category" text stand before the default one that follows it in the list.
    for (const LocalizationItem& item : localizationData->gameItems) LocalizedText->try_emplace(item.key, item.value);
    UpdateCategories();
    RandomLetters = localizationData->randomLetters;
  }
}

// Gives "Undefined" for a key the data lacks. Placeholders are filled in on each call, so the
// stored text keeps its template.
std::string GameController::GetLocalizedValue(LocalizationItemType key) const {
  if (key == LocalizationItemType::empty || !LocalizedText) return "";
  const auto it = LocalizedText->find(key);
  if (it == LocalizedText->end()) return "Undefined";
  return Utils::RenderMustache(it->second, key);
}

engine::Color GameController::GetColor(ThemeColorEnum key) const {
  if (gameSettings)
    for (const ThemeColor& entry : gameSettings->colors)
      if (entry.key == key) return entry.color;
  // There is no fallback colour: callers must ask for keys that the settings define, and only
  // after the settings step.
  throw std::runtime_error("No color found with key " + Text(NameOf(key)));
}

// Subtracts without testing the balance; Utils::EnoughCoinsForHint is the test to make first. The
// new total is stored before the text is refreshed.
void GameController::SpendCoins(Hint hint) {
  Coins -= LevelStateController::GetHintPrice(hint);
  if (saveManager) saveManager->SetCoinsData(Coins);
  Utils::SetCoinsText();
}

void GameController::EarnCoins(int value, bool sound) {
  Coins += value;
  if (sound) Utils::PlaySound("coins");
  if (saveManager) saveManager->SetCoinsData(Coins);
  Utils::SetCoinsText();
}

void GameController::SaveGameState(LevelInfo info) {
  if (!saveManager) return;
  // State first, then the save, then the rebuild: UpdateCategories reads the state back from the
  // same store, so an earlier call would show the old progress.
  saveManager->SetDirectoryState(std::move(info));
  saveManager->Save();
  UpdateCategories();
}

void GameController::UpdateCategories() {
  engine::Log("Categories Updated");
  if (!localizationData || !gameSettings) return;
  // The callback holds its own shared pointer to the store. Without a store each folder gets a
  // made-up state.
  const auto store = saveManager;
  auto lists = BuildCategoryLists(*localizationData, *gameSettings, [store](const std::string& folder) {
    return store ? store->GetDirectoryState(folder) : LevelInfo::MadeUp(folder);
  });
  // The old lists go away here, so pointers or iterators into them must not be kept across a save.
  Categories = std::move(lists.categories);
  SubCategories = std::move(lists.subCategories);
  // CurrentCategory is a copy and would keep stale progress. It is found again by folder name; if
  // the new lists lack that folder, as after a change of quiz, the old copy stays.
  if (CurrentCategory.sortingIndex > 0) {
    const auto found = std::find_if(Categories->begin(), Categories->end(),
                                    [&](const Category& c) { return c.folderName == CurrentCategory.folderName; });
    if (found != Categories->end()) CurrentCategory = *found;
  }
}

void GameController::ResetHintsOnLanguageChange() {
  // Without a store (loading failed before the settings) there are no hints to reset.
  if (!saveManager) return;
  saveManager->ResetLetters();
  saveManager->Save();
}

void GameController::Reload() {
  // Refuses while a load is running, but lets a failed one through, which is how a retry after an
  // error works.
  if (const auto* manager = loadingManager.Get(); manager && !manager->IsReady() && !manager->IsError()) return;
  const auto digit = QuizDigitOfActiveScene();
  if (!digit) return;
  StorePreferences(*digit);
  // Must come before the switch, because loading creates a new save manager.
  ResetHintsOnLanguageChange();
  StartCoroutine(SwitchQuiz(*digit));
}

// Changes to another quiz: the menu scene first, then the data. If the scene cannot be loaded it
// stops, with the preferences already pointing at the new quiz. `digit` must be 0 to 3.
engine::Routine GameController::SwitchQuiz(int digit) {
  *ChoseAnAnswerManager::wincount = 0;
  StorePreferences(digit);
  auto load = engine::run().LoadSceneAsync(MenuSceneOf(digit));
  if (!load) co_return;
  co_await load;
  // The new menu clears the quiz preferences as it starts: the quiz just chosen is stored again.
  StorePreferences(digit);
  StartCoroutine(Initialize());
}

// Starts the current category again from level 1 by saving a fresh state over the old one.
void GameController::ReloadDirectory() {
  LevelInfo info;
  info.directoryName = CurrentCategory.folderName;
  info.currentLevel = 1;
  *LevelStateController::infoTosave = info;
  // The shared copy above is taken before this move, which leaves `info` without dependable
  // contents.
  SaveGameState(std::move(info));
}

void GameController::OpenErrorPopup(std::string message) {
  // Stored before the tests below, so the message is kept even when no popup can be shown.
  errorMessage = std::move(message);
  auto* popups = popup.Get();
  if (!popups || !loadingSettings) return;
  const std::string title = loadingSettings->getErrorPopupTitle(CurrentLocalization.filename);
  popups->Open<ErrorPopup>(PopupSettings{ThemeColorEnum::Negative, title, true});
  popups->SetCanBeClosed(false);
}

// Returns a copy, so the levels survive a rebuild of the lists. None means that nothing is loaded
// or the folder is unknown; a known category without levels gives an empty vector instead.
std::optional<std::vector<Level>> GameController::GetTasksInfo(const std::string& folderName) const {
  if (!Categories) return std::nullopt;
  for (const Category& c : *Categories)
    if (c.folderName == folderName) return c.Levels;
  return std::nullopt;
}

// An unknown name gives a default-made Category rather than an error, so callers must check what
// they get.
Category GameController::GetCategoryByName(const std::string& folderName) const {
  if (Categories)
    for (const Category& c : *Categories)
      if (c.folderName == folderName) return c;
  return {};
}

// Fetches the next level's pictures while the current one is played. A failed fetch starts the
// routine again after a second, and the attempt count per level ends the chain.
engine::Routine GameController::prepareNextLevelData() {
  ++attemptsToLoadNextLevelResource;
  // Attempts count per level, so a later level of a long visit is still fetched ahead.
  const std::string level = CurrentCategory.folderName + "/" + std::to_string(CurrentLevel().index);
  if (level != prefetchLevel_) {
    prefetchLevel_ = level;
    prefetchAttempts_ = 0;
  }
  // Counts before comparing, so five calls for one level go on and the sixth stops.
  if (++prefetchAttempts_ > kPrefetchAttemptsPerLevel) co_return;
  // An unset LevelReady counts as ready, so the wait cannot hang on it.
  co_await engine::WaitUntil{[] { return !*LevelReady || (*LevelReady)(); }};
  co_await engine::WaitSeconds{3};
  // Read after the waits, since the player may have moved on in the meantime.
  const Level current = CurrentLevel();
  if (current.index >= CurrentCategory.Length()) co_return;
  // Searches by index + 1 rather than by position, so the levels need not be sorted.
  const auto next = std::find_if(CurrentCategory.Levels.begin(), CurrentCategory.Levels.end(),
                                 [&](const Level& l) { return l.index == current.index + 1; });
  // A level without a picture has none to fetch.
  if (next == CurrentCategory.Levels.end() || next->noImage || !resourcesManager) co_return;
  auto* self = Instance->Get();
  if (!self) co_return;
  // A copy in the coroutine's own frame: the request gets its address and runs over several
  // frames, during which a save may rebuild the levels that `next` points into.
  const Level wanted = *next;
  auto request = GetResourceAsync<LevelImagesResource>(*self, resourcesManager, &wanted, true);
  while (request.state() != ProcessingState::complete) co_await engine::NextFrame{};
  if (request.result()) co_return;
  co_await engine::WaitSeconds{1};
  // Instance is looked up again because the controller may have gone during the wait.
  if (auto* controller = Instance->Get()) controller->StartCoroutine(controller->prepareNextLevelData());
}

// --- Utils and QuitScript ------------------------------------------------------------------------

void Utils::LoadScene(int index) {
  const auto digit = QuizDigitOfActiveScene();
  if (!digit) return;
  engine::run().LoadScene(index == 0 ? MenuSceneOf(*digit) : GameSceneOf(*digit));
}

// A balance equal to the price is enough. On failure it also plays the sound, if wanted, and
// refreshes the coin text; without a controller the balance counts as 0.
bool Utils::EnoughCoinsForHint(Hint hint, bool isSoundNeeded) {
  auto* controller = GameController::Instance->Get();
  const int coins = controller ? controller->Coins : 0;
  if (coins >= LevelStateController::GetHintPrice(hint)) return true;
  if (isSoundNeeded) PlaySound("wrong");
  SetCoinsText();
  return false;
}

void Utils::PlaySound(const std::string& name) {
  if (*SoundPlayer) (*SoundPlayer)(name);
}

void Utils::SetCoinsText() {
  // Once a level is completed the coin text is left alone.
  if (*LevelFrontendController::levelCompleted) return;
  auto* controller = GameController::Instance->Get();
  auto* object = engine::run().FindWithTag("coinText");
  if (!controller || !object) return;
  if (auto* animator = object->GetComponent<engine::Animator>()) animator->Play("coinDrag");
  if (auto* text = object->GetComponent<engine::Text>()) text->text = std::to_string(controller->Coins);
}

engine::GameObject* Utils::CreateFromPrefab(const std::string& name, engine::Transform* parent) {
  const auto found = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/" + name);
  if (!found) return nullptr;
  // Instantiates by the name inside the loaded template, not by the path asked for. The load
  // before it serves as the check that the prefab exists.
  return &engine::run().Instantiate(found->name, parent);
}

engine::Transform* Utils::getRootTransform() {
  auto* canvas = engine::run().FindWithTag("main_canvas");
  return canvas ? &canvas->transform() : nullptr;
}

// Joins the parts with single slashes after trimming slashes and spaces from both ends. {"a/",
// "/b/ ", "/"} gives "a/b": the last part has nothing left and is skipped, so no double or
// trailing slash appears. Slashes inside a part stay.
std::string Utils::BuildUrl(const std::vector<std::string>& parts) {
  std::string url;
  for (const std::string& part : parts) {
    const auto first = part.find_first_not_of("/ ");
    if (first == std::string::npos) continue;
    const auto last = part.find_last_not_of("/ ");
    url += (url.empty() ? "" : "/") + part.substr(first, last - first + 1);
  }
  return url;
}

void QuitScript::Describe(engine::ClassBuilder<QuitScript>& c) {
  c.Name("QuitScript")
      .Method("QuitGame", &QuitScript::QuitGame)
      .Method("ChangeLang", &QuitScript::ChangeLang)
      .Method("LevelReload", &QuitScript::LevelReload)
      .Method("LoadQuizGame", &QuitScript::LoadQuizGame);
}

// Leaves the quiz for scene 1, which is addressed by number, unlike the quiz scenes. The win count
// and the quit flag are static state that outlives the scene, so both are set before the load
// starts.
void QuitScript::QuitGame() {
  *ChoseAnAnswerManager::wincount = 0;
  if (auto* bundle = ScrOrientation::loadedBundle->Get()) bundle->Unload(false);
  *isQuit = true;
  engine::run().LoadSceneAsync(1);
}

void QuitScript::ChangeLang() {
  auto& prefs = engine::prefs();
  prefs.SetInt(Text(quiz::kLangChosenKey), 1);
  prefs.SetString(Text(quiz::kLanguageKey), "universe");
  if (auto* controller = GameController::Instance->Get()) {
    controller->ResetHintsOnLanguageChange();
    controller->Reload();
  }
}

void QuitScript::LevelReload() {
  if (auto* controller = GameController::Instance->Get()) controller->Reload();
}

void QuitScript::LoadQuizGame(int sceneno) {
  // The range is checked before anything is stored, as the number is used as an index by
  // QuizOfDigit.
  if (sceneno < 0 || sceneno > 3) return;
  StorePreferences(sceneno);
  // A controller that lives on loads the chosen quiz itself once its menu is in.
  if (auto* controller = GameController::Instance->Get()) {
    // Started on the controller, which survives the scene change; this script's own object may be
    // gone before the new menu is in.
    controller->StartCoroutine(controller->SwitchQuiz(sceneno));
    return;
  }
  engine::run().LoadSceneAsync(MenuSceneOf(sceneno));
}

}  // namespace PictureQuiz
