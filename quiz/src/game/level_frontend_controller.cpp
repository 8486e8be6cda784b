/*
 * Runs the play screen of one quiz level: it wires the buttons, shows the picture or text, builds
 * the letter board and compares the laid letters with the answer. Answer, letters and prices come
 * from static fields of LevelStateController, so Spawn waits for IsLevelReady and then starts
 * either the choice mode or the letter board. Hints go through UseHint, which applies them and
 * raises OnHintUsed, where subscribers take the coins and record the hint. A full, correct board
 * leads to LevelCompleted, which raises OnLevelComplete before any win popup opens.
 */
#include "quiz/game/level_frontend_controller.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/run.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "quiz/content/resource_requests.hpp"
#include "quiz/game/chose_an_answer.hpp"
#include "quiz/game/erasure_manager.hpp"
#include "quiz/game/four_images.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/hint_popup.hpp"
#include "quiz/game/letter_mode.hpp"
#include "quiz/game/level_color.hpp"
#include "quiz/game/level_reveal_host.hpp"
#include "quiz/game/pixel_manager.hpp"
#include "quiz/game/planks_manager.hpp"
#include "quiz/menus/sounds_controller.hpp"

namespace PictureQuiz {
namespace {

using State = LevelStateController;

// A scene reference the wiring needs; its absence stops the wiring with the reference's name.
struct MissingReference : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Turns an optional scene reference into one that must be there; the name it throws is what
// WireEvents logs.
template <class T>
T& Required(const engine::Ref<T>& ref, const char* name) {
  if (!ref) throw MissingReference(name);
  return *ref;
}

// An empty reference is skipped, so callers need no check for panels that a scene leaves out.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (auto* o = object.Get()) o->SetActive(on);
}

// The cast to unsigned char matters because toupper is undefined for negative values other than
// EOF, which a char above 127 can become.
std::string Upper(char c) { return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))); }

bool HasNoPicture() { return State::currentLevel->noImage; }

// Without a controller or a resources manager the list is empty, so callers test for that before
// they take the first picture.
std::vector<std::shared_ptr<Picture>> LevelPictures(const Level& level) {
  auto* controller = Controller();
  if (!controller || !controller->resourcesManager) return {};
  return GetResource<LevelImagesResource>(*controller->resourcesManager, &level)->GetAll();
}

// A null object or one with no Animator is passed over, so callers can hand on a lookup unchecked.
void PlayOn(engine::GameObject* object, const std::string& state) {
  if (auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr) animator->Play(state);
}

// The reveal mode of the picture's object, switched on; none where the scene has not put it there.
template <class Mode>
Mode* Enabled(engine::GameObject& picture) {
  auto* mode = picture.GetComponent<Mode>();
  if (mode) mode->SetEnabled(true);
  return mode;
}

}  // namespace

// The name IsImageReady is bound to ImageReady, whereas LevelRevealHost calls the const member
// IsImageReady directly.
void LevelFrontendController::Describe(engine::ClassBuilder<LevelFrontendController>& c) {
  c.Name("LevelFrontendController")
      .Method("UseHint", &LevelFrontendController::UseHint)
      .Method("ClearAll", &LevelFrontendController::ClearAll)
      .Method("CheckForSharing", &LevelFrontendController::CheckForSharing)
      .Method("GameReloadAfterFinish", &LevelFrontendController::GameReloadAfterFinish)
      .Method("ActivateSimpleMenu", &LevelFrontendController::ActivateSimpleMenu)
      .Method("IsImageReady", &LevelFrontendController::ImageReady);
}

// One screen is live at a time: a second one destroys its object and returns before it touches the
// shared state, and OnDestroy leaves that state alone for it too. Spawn is started last and does
// the work that needs the other behaviours awake.
void LevelFrontendController::Awake() {
  if (auto* live = Instance->Get(); live && live != this) {
    engine::run().Destroy(gameObject());
    return;
  }
  *Instance = engine::Ref<LevelFrontendController>(*this);
  if (Settings().useSimpleMenu) ActivateSimpleMenu(true);
  letterPrefab = "Prefabs/Letter";
  letterFieldPrefab = "Prefabs/LetterField";
  *levelCompleted = false;
  // Without the quiz there are no settings to hold level colours: the wiring below says why.
  if (Controller()) {
    // The random number is used directly as an index, so Range has to exclude its upper bound: 4
    // colours need 0 to 3. An empty list would leave nothing to index, hence the throw.
    const auto& colours = Settings().levelColors;
    if (colours.empty()) throw std::runtime_error("LevelColors not specified");
    *levelColor = colours[static_cast<std::size_t>(engine::run().random().Range(0, static_cast<int>(colours.size())))];
  }
  // The animator is looked up on the parent of the picture, not on the picture itself.
  if (auto* image = taskImage.Get())
    if (auto* parent = image->gameObject().transform().parent()) imageAnimator = parent->gameObject().GetComponent<engine::Animator>();
  WireEvents();
  Utils::SetCoinsText();
  if (auto* label = taskLevel.Get()) label->text = std::to_string(State::currentLevel->index);
  // Exactly one of the two flags is set. A level without a picture takes the bordered entrance
  // even where the settings allow the hand.
  if (auto* animator = imageAnimator.Get()) {
    const bool border = Settings().disablePictureMoveInWithHand || State::currentLevel->noImage;
    animator->SetBool(border ? "withBorder" : "withHand", true);
  }
  StartCoroutine(Spawn());
}

// Buttons are wired in a fixed order up to the first missing one: those before it keep their
// listeners, those after it get none, and the coin subscription at the end is not made. Listeners
// that need the screen capture an engine::Ref and look it up on each click, so a click after the
// screen is gone does nothing.
void LevelFrontendController::WireEvents() {
  try {
    const engine::Ref<LevelFrontendController> self(*this);
    hintPopupSubscription_ = HintPopup::OnHintPopupClicked->Subscribe([self](HintPopup& popup) {
      if (auto* screen = self.Get()) screen->AddButtonsListeneres(popup);
    });
    Required(letterDeleteButton, "letterDeleteButton").AddListener([self] {
      if (auto* screen = self.Get()) screen->ClearLast();
    });
    Required(letterClearButton, "letterClearButton").AddListener([self] {
      if (auto* screen = self.Get()) screen->ClearAll();
    });
    Required(hintsButton, "hintsButton").AddListener([self] {
      if (auto* screen = self.Get()) screen->OpenHints();
    });
    Required(menuButton, "menuButton").AddListener([self] {
      if (auto* screen = self.Get()) screen->OpenMenu();
    });
    Required(topCoinsButton, "topCoinsButton").AddListener([] { Utils::PlaySound("menus"); });
    if (!Controller()) throw std::runtime_error("no quiz controller");
    // Coins are taken on the event and not where a hint is applied, so hints raised by the reveal
    // modes through their host are charged by this same subscription.
    OnHintUsed->Subscribe([](Hint hint, const HintData&) {
      if (auto* controller = Controller()) controller->SpendCoins(hint);
    });
  } catch (const MissingReference& missing) {
    engine::Log(std::string("There is no reference to ") + missing.what());
  } catch (const std::exception&) {
    engine::Log("You should start the game from 'StartMenu' scene. Or some references are broken");
  }
}

// Clear drops all subscribers of the two static events, the level state's included, so no handler
// of this scene is left on them. From the popup event only this screen's own subscription is
// taken.
void LevelFrontendController::OnDestroy() {
  if (Instance->Get() != this) return;
  OnHintUsed->Clear();
  OnLevelComplete->Clear();
  HintPopup::OnHintPopupClicked->Unsubscribe(hintPopupSubscription_);
  *Instance = {};
}

// The pause check makes the button dead while the letters are still being dealt and again once the
// level is complete.
void LevelFrontendController::OpenHints() {
  if (!*State::isPaused) SetActive(hintsPopup, true);
}

void LevelFrontendController::OpenMenu() {
  if (!*State::isPaused) SetActive(menuPopup, true);
}

// normalizedTime counts plays of the current state: 0.5 is halfway, and above 1 the entrance has
// run through once. Without an animator the answer stays false.
bool LevelFrontendController::IsImageReady() const {
  const auto* animator = imageAnimator.Get();
  return animator && animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1 && !animator->IsInTransition(0);
}

// The order inside matters: the picture is set before a reveal mode starts on it, and the letter
// row is switched on before BuildBoard fills it.
engine::Routine LevelFrontendController::Spawn() {
  // From the next frame on: every behaviour of the scene has woken (the choice mode empties its
  // lists as it wakes).
  do co_await engine::NextFrame{};
  while (!*State::IsLevelReady);
  if (!Controller()) co_return;
  const GameSettings& settings = Settings();
  // A non-empty two-line answer means that one row was too short. BuildBoard makes the same test
  // to choose the row it fills, so the two have to stay in step.
  if (!State::twoLineRightAnswer->empty()) {
    SetActive(lettersFields, false);
    SetActive(lettersFields2Row, true);
    if (settings.rightToLeftWords)
      if (auto* grid = lettersFields2Row ? lettersFields2Row->GetComponent<engine::GridLayoutGroup>() : nullptr)
        grid->startCorner = engine::GridLayoutGroup::Corner::UpperRight;
  }
  ShowPicture();
  ShowTexts();
  // This is a copy, so the replay of earlier hints works from the loaded counts even if infoTosave
  // changes while the letters are dealt.
  const LevelInfo saved = *State::infoTosave;
  const GameMode mode = State::currentLevel->gameType;
  if (mode == GameMode::FourImages) StartFourImages();
  else StartRevealMode(mode, saved);
  // The choice branch leaves isPaused as it is, while the letter branch lifts the pause at the end
  // of DealLetters.
  if (State::IsChoiceLevel()) {
    SetActive(inputActions, false);
    if (auto* image = taskImage.Get())
      if (auto* choice = image->gameObject().GetComponent<ChoseAnAnswerManager>()) choice->Initialize(saved);
  } else {
    BuildBoard();
    StartCoroutine(DealLetters(saved));
  }
  Utils::PlaySound("start");
}

// Four-image levels take neither branch, since StartFourImages loads their pictures itself. If no
// picture is found, the sprite is cleared.
void LevelFrontendController::ShowPicture() {
  auto* image = taskImage.Get();
  if (!image) return;
  const Level& level = *State::currentLevel;
  // Through SetSprite, so the picture's pixels are at hand for the reveal modes' materials.
  if (HasNoPicture()) {
    const auto& background = Settings().backgroundIfWithoutImage;
    image->SetSprite(background);
    if (!background) image->color = engine::Color{1, 1, 1, 1};
  } else if (level.gameType != GameMode::FourImages) {
    const auto pictures = LevelPictures(level);
    if (!pictures.empty()) PictureName(pictures.front(), level);
    image->SetSprite(pictures.empty() ? nullptr : pictures.front());
  }
}

// At most one of the two areas is on: fullTextArea for a level without a picture, textArea next to
// a picture, and neither when the text is empty. The label is then filled in whichever one is
// active.
void LevelFrontendController::ShowTexts() {
  const bool hasText = !State::imageText->empty();
  SetActive(fullTextArea, HasNoPicture() && hasText);
  SetActive(textArea, !HasNoPicture() && hasText);
  for (auto* area : {fullTextArea.Get(), textArea.Get()})
    if (area && area->activeSelf())
      if (auto* label = area->GetComponentInChildren<engine::Text>()) label->text = *State::imageText;
}

// A host is made only when the component of the mode is found, and the component is enabled before
// its OnStart runs. The host carries the saved hints, from which a mode can restore what was
// already opened.
void LevelFrontendController::StartRevealMode(GameMode mode, const LevelInfo& saved) {
  auto* image = taskImage.Get();
  if (!image) return;
  auto& picture = image->gameObject();
  const auto host = [&] { return std::make_shared<LevelRevealHost>(*this, saved); };
  const GameSettings& settings = Settings();
  switch (mode) {
    case GameMode::Pixel:
      ShowAction(pixelateBtn);
      if (auto* pixelate = Enabled<PixelManager>(picture)) pixelate->OnStart(host(), settings);
      break;
    case GameMode::Erasure:
      if (auto* erasure = Enabled<ErasureManager>(picture)) erasure->OnStart(host(), settings);
      break;
    case GameMode::Planks:
      // With aiming disabled the action control is not brought up, but the planks themselves still
      // start.
      if (!settings.disableAiming) ShowAction(aimBtn);
      if (auto* planks = Enabled<PlanksManager>(picture)) planks->OnStart(host(), settings);
      break;
    default: break;
  }
}

void LevelFrontendController::ShowAction(const std::string& icon) {
  SetActive(gameActions, true);
  if (auto* shown = gameActionIcon ? gameActionIcon->gameObject().GetComponent<engine::Image>() : nullptr) shown->sprite = icon;
}

// The grid on the picture is switched off before the prefab becomes its child, because it would
// otherwise arrange the prefab as one of its cells. LevelColor is added only if missing, so there
// are not two on one object.
void LevelFrontendController::StartFourImages() {
  auto* image = taskImage.Get();
  if (!image) return;
  auto& picture = image->gameObject();
  if (!picture.GetComponent<LevelColor>()) picture.AddComponent<LevelColor>();
  if (auto* grid = picture.GetComponent<engine::GridLayoutGroup>()) grid->SetEnabled(false);
  auto* four = Utils::CreateFromPrefab("FourPictures", &picture.transform());
  if (auto* manager = four ? four->GetComponent<FourImagesManager>() : nullptr) manager->OnStart(LevelPictures(*State::currentLevel), *State::currentLevel);
}

// Fills the two lists that the checks and hints work on: letterList holds the tiles to pick from,
// letterFieldsList the slots in answer order. A gap gets an object but no list entry: "new york"
// on one row makes 8 objects and 7 fields, which matches the 7 letters of rightAnswerNoSpaces.
void LevelFrontendController::BuildBoard() {
  auto& run = engine::run();
  letterList.clear();
  letterFieldsList.clear();
  const engine::Ref<LevelFrontendController> self(*this);
  if (auto* board = lettersBoard.Get()) {
    for (char c : *State::fullList) {
      auto& tile = run.Instantiate(letterPrefab, &board->transform());
      tile.name = "Letter" + std::to_string(letterList.size());  // each tile by its own path
      auto* letter = tile.GetComponent<Letter>();
      if (!letter) continue;
      if (auto* label = letter->textField.Get()) label->text = Upper(c);
      // The slots do not exist yet at this point, so the listener reads letterFieldsList through
      // the screen at click time.
      letter->Clicked.Subscribe([self](Letter& clicked) {
        if (auto* screen = self.Get()) Utils::LetterClick(clicked, screen->letterFieldsList);
      });
      letterList.emplace_back(*letter);
    }
  }
  const bool twoRows = !State::twoLineRightAnswer->empty();
  auto* row = (twoRows ? lettersFields2Row : lettersFields).Get();
  if (!row) return;
  std::vector<engine::GameObject*> created;
  for (char c : *State::rightAnswerList) {
    auto& object = run.Instantiate(letterFieldPrefab, &row->transform());
    object.name = "LetterField" + std::to_string(created.size());
    created.push_back(&object);
    auto* field = object.GetComponent<LetterField>();
    // A one-row answer parts its words with spaces, the two-row layout parts and pads them with
    // underscores. The object is kept with its image off, so its cell stays in the grid as a
    // blank.
    if (c == ' ' || c == '_') {
      if (auto* image = object.GetComponent<engine::Image>()) image->enabled = false;
      continue;
    }
    if (!field) continue;
    auto& button = object.GetComponent<engine::Button>() ? *object.GetComponent<engine::Button>() : object.AddComponent<engine::Button>();
    const engine::Ref<LetterField> cleared(*field);
    button.AddListener([cleared] {
      if (auto* f = cleared.Get()) Utils::Clear(*f);
    });
    letterFieldsList.emplace_back(*field);
  }
  // Moving each object to the front in turn reverses the shown order: 0, 1, 2 ends as 2, 1, 0,
  // while letterFieldsList keeps the order of rightAnswerList. The length counts gaps too, so a
  // limit of 10 covers 10 characters but not 11. A negative limit is raised to 0 first, as it
  // would turn into a huge unsigned number.
  const auto oneRowLimit = static_cast<std::size_t>(std::max(0, Settings().addSecondLineAfterXLetters));
  if (Settings().rightToLeftWords && State::rightAnswerList->size() <= oneRowLimit)
    for (std::size_t i = 0; i < created.size(); ++i) created[i]->transform().SetSiblingIndex(0);
  // Both grids are applied last, after the final change to the number and order of their children.
  if (auto* grid = row->GetComponent<engine::GridLayoutGroup>()) grid->Apply();
  if (auto* grid = lettersBoard ? lettersBoard->GetComponent<engine::GridLayoutGroup>() : nullptr) grid->Apply();
}

// The saved state comes by value because this coroutine runs on after Spawn's own variables are
// gone. With 14 tiles the deal takes at least 14 * 0.03 + 0.4 = 0.82 seconds.
engine::Routine LevelFrontendController::DealLetters(LevelInfo saved) {
  for (auto& field : letterFieldsList)
    if (auto* f = field.Get()) PlayOn(&f->gameObject(), "fade");
  for (auto& ref : letterList) {
    auto* tile = ref.Get();
    if (!tile) continue;
    if (auto* image = tile->gameObject().GetComponent<engine::Image>()) image->enabled = true;
    if (auto* label = tile->textField.Get()) label->enabled = true;
    PlayOn(&tile->gameObject(), "FadeIn");
    co_await engine::WaitSeconds{0.03};
  }
  co_await engine::WaitSeconds{0.4};
  // Earlier hints are replayed through Utils and not through UseHint, so its coin check and its
  // hint event do not run again. The pause is lifted only after this, which keeps Update from
  // judging a half-restored board.
  for (int i = 0; i < saved.lettersOppened; ++i) Utils::RevealLetter(letterFieldsList, letterList, *State::rightAnswerList);
  if (saved.isLettersRemoved) Utils::RemoveWrongLetters(letterFieldsList, letterList, *State::rightAnswerList);
  *State::isPaused = false;
}

// The board is checked on each frame and not on clicks, so letters placed by a hint are judged in
// the same way as those placed by hand.
void LevelFrontendController::Update() {
  if (*State::isPaused || State::IsChoiceLevel()) return;
  CheckAnswer();
}

// Joins the slots in list order and compares the result with rightAnswerNoSpaces, which is in
// lower case and, for right-to-left words, already reversed like the slots. With no slots at all
// there is nothing to judge.
void LevelFrontendController::CheckAnswer() {
  if (letterFieldsList.empty()) return;
  currentAnswer.clear();
  for (auto& ref : letterFieldsList) {
    const auto* field = ref.Get();
    if (!field) continue;
    // An empty slot arms the wrong-answer effect, and firing disarms it. A full, wrong board
    // therefore shakes once and not on each frame, and a slot has to be seen empty before it can
    // shake again.
    if (field->isEmpty) {
      shouldFireWrongAnswer = true;
      currentAnswer.clear();
      return;
    }
    // The tiles were labelled in capitals, so the text has to be lowered before the comparison.
    for (char c : field->text ? field->text->text : std::string()) currentAnswer += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (currentAnswer == *State::rightAnswerNoSpaces) {
    ++*ChoseAnAnswerManager::wincount;
    engine::Log("Wincount inside keypad =>" + std::to_string(*ChoseAnAnswerManager::wincount));
    // The event raised by LevelCompleted makes the level state set isPaused, and that pause is
    // what stops Update from counting the same answer again.
    StartCoroutine(LevelCompleted(0));
    for (auto& ref : letterFieldsList)
      if (auto* field = ref.Get()) field->OnRightAnswer();
    return;
  }
  // Unlike the shake below, this call is not limited to once per mistake: it repeats on each frame
  // while a wrong answer fills the board.
  LevelStateController::TryToEducate(LocalizationItemType::education_hints, hintsButton ? &hintsButton->gameObject() : nullptr);
  currentAnswer.clear();
  if (!shouldFireWrongAnswer) return;
  shouldFireWrongAnswer = false;
  auto* row = (State::twoLineRightAnswer->empty() ? lettersFields : lettersFields2Row).Get();
  PlayOn(row, "lettersFieldShake");
  for (auto& ref : letterFieldsList)
    if (auto* field = ref.Get()) field->OnWrongAnswer();
}

// The price is checked first, then the hint is applied, and only then does the event charge and
// record it. The data holds what the save needs to repeat the hint: the hidden text for
// one_option, the list of texts for two_options. Letter hints carry nothing, since a count or a
// flag is enough for them. An early return leaves the popup open.
void LevelFrontendController::UseHint(Hint hint) {
  if (!Utils::EnoughCoinsForHint(hint)) return;
  HintData data;
  auto& right = *State::rightAnswerList;
  switch (hint) {
    case Hint::one_letter: Utils::RevealOneLetter(letterFieldsList, letterList, right); break;
    case Hint::excess: Utils::RemoveWrongLetters(letterFieldsList, letterList, right); break;
    case Hint::complete: Utils::SolveTask(letterFieldsList, letterList, right); break;
    case Hint::one_option: {
      std::string hidden = Utils::RemoveOneWrongAnswer(*ChoseAnAnswerManager::wrongAnswers);
      // A hint that hides nothing costs nothing.
      if (hidden.empty()) return;
      data = std::move(hidden);
      break;
    }
    case Hint::two_options: {
      auto hidden = Utils::RemoveTwoWrongAnswers(*ChoseAnAnswerManager::wrongAnswers);
      if (hidden.empty()) return;
      data = std::move(hidden);
      break;
    }
    case Hint::chance:
      Utils::ChanseToMistake(*ChoseAnAnswerManager::animators, true);
      Utils::PlaySound("delete");
      break;
    default: break;
  }
  HintEvent(hint, data);
  SetActive(hintsPopup, false);
}

// Being static, it lets LevelRevealHost raise the same event for the reveal modes without going
// through a screen object.
void LevelFrontendController::HintEvent(Hint hint, const HintData& obj) { OnHintUsed->Raise(hint, obj); }

// The event goes out before the first wait, so the level state can pay the reward and save while
// no popup is up yet. Even with 0 seconds, the end-of-frame wait holds the popup back until the
// current frame is done.
engine::Routine LevelFrontendController::LevelCompleted(float seconds) {
  *levelCompleted = true;
  OnLevelComplete->Raise();
  co_await engine::WaitSeconds{seconds};
  co_await engine::EndOfFrame{};
  const GameSettings& settings = Settings();
  if (settings.withoutWinPopup) {
    if (auto* sounds = SoundsController::instance->Get()) sounds->StopAllSounds();
    Utils::OnLevelComplete();
  } else {
    SetActive(settings.simplifiedWinPopup ? simpleWinPopup : winPopup, true);
  }
}

void LevelFrontendController::AddButtonsListeneres(HintPopup& popup) {
  if (*HintPopup::needRestart) return;
  const bool choice = State::IsChoiceLevel();
  const engine::Ref<LevelFrontendController> self(*this);
  for (int i = 0; i < 3; ++i) {
    auto* button = popup.buttons[static_cast<std::size_t>(i)].Get();
    if (!button) continue;
    // Buttons map to Hint by number: 0 to 2 on a letter level, 6 to 8 on a choice level, so button
    // 1 means 1 or 7. ProvideHintsCost uses the same sum for the prices, so both places and the
    // order of the Hint values have to change together.
    const Hint hint = static_cast<Hint>(choice ? 6 + i : i);
    button->AddListener([self, hint] {
      if (auto* screen = self.Get()) screen->UseHint(hint);
    });
  }
}

// Old listeners are removed first, so a repeated call does not make one click act twice. The shift
// is relative, however: each call with taskShift true adds 25, taking a panel at y 100 to 125 and
// then to 150.
void LevelFrontendController::ActivateSimpleMenu(bool taskShift) {
  SetActive(topMenu, false);
  SetActive(menuActions, true);
  SetActive(coinsActions, true);
  if (auto* label = balance.Get())
    if (auto* controller = Controller()) label->text = std::to_string(controller->Coins);
  if (taskShift)
    if (auto* panel = task.Get()) {
      auto& t = panel->transform();
      t.SetLocalPosition(t.localPosition() + engine::Vector3{0, 25, 0});
    }
  const engine::Ref<LevelFrontendController> self(*this);
  if (auto* b = coinsAction.Get()) {
    b->RemoveAllListeners();
    b->AddListener([] { Utils::PlaySound("menus"); });
  }
  if (auto* b = hintAction.Get()) {
    b->RemoveAllListeners();
    b->AddListener([self] {
      if (auto* screen = self.Get()) screen->OpenHints();
    });
  }
  if (auto* b = menuAction.Get()) {
    b->RemoveAllListeners();
    b->AddListener([self] {
      if (auto* screen = self.Get()) screen->OpenMenu();
    });
  }
}

void LevelFrontendController::ClearAll() { Utils::ClearAll(letterFieldsList); }
void LevelFrontendController::ClearLast() { Utils::ClearField(letterFieldsList); }

// The flag is cleared before the sharing starts, so one request leads to one share.
void LevelFrontendController::CheckForSharing() {
  auto* controller = Controller();
  if (!controller || !controller->IsSharing) return;
  *State::isPaused = true;
  controller->IsSharing = false;
  StartCoroutine(Utils::Share());
}

void LevelFrontendController::GameReloadAfterFinish() {
  if (auto* controller = Controller()) controller->Reload();
}

}  // namespace PictureQuiz
