/*
 * Builds the game screen in code: the camera and canvas, the picture with its reveal modes, the
 * letter and answer boards and the popups, along with templates for objects made during play.
 * Small helpers make and place single objects; the Build functions assemble one part each and
 * store references in LevelFrontendController or in the part's own component. BuildGameScene runs
 * them in a fixed order, because later parts read references that earlier ones set. Sizes are in
 * units of a 1080 by 1920 canvas, which the canvas scale turns into world units.
 */
#include "quiz/game/game_scene.hpp"

#include <string>

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/scene_parts.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "quiz/content/localized_text.hpp"
#include "quiz/content/quiz_templates.hpp"
#include "quiz/content/tags.hpp"
#include "quiz/game/chose_an_answer.hpp"
#include "quiz/game/education.hpp"
#include "quiz/game/erasure_manager.hpp"
#include "quiz/game/four_images.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/game_scene_canvas.hpp"
#include "quiz/game/hint_popup.hpp"
#include "quiz/game/letter_mode.hpp"
#include "quiz/game/level_frontend_controller.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz/game/menu_popup.hpp"
#include "quiz/game/pixel_manager.hpp"
#include "quiz/game/planks_manager.hpp"
#include "quiz/game/result_popups.hpp"
#include "quiz/game/reveal_templates.hpp"
#include "quiz/menus/menu_scene.hpp"
#include "quiz/menus/theme_color.hpp"
#include "shell/parent_lock_panel.hpp"

namespace PictureQuiz {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::parts::ButtonOn;
using engine::parts::Child;
using engine::parts::TextOn;

constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;
constexpr float kPixelsPerWorldUnit = 192;  // the camera's 10 world units over 1920 pixels
// This is 931.2 canvas units. The erasure mode uses the same 4.85 for screen ratios above 1.7 and
// below 1.9, so the two have to change together.
constexpr float kPictureSide = 4.85f * kPixelsPerWorldUnit;
constexpr float kPictureCentreY = 1 * kPixelsPerWorldUnit;
constexpr double kTileSeconds = 0.25, kShakeSeconds = 0.5;

// Reuses a RectShape the object already has, so a second call resizes and moves it instead of
// adding another. Leaving out the position puts the object back at 0, 0.
engine::RectShape& Place(GameObject& object, engine::Vector2 size, engine::Vector2 at = {}) {
  auto* shape = object.GetComponent<engine::RectShape>();
  if (!shape) shape = &object.AddComponent<engine::RectShape>();
  shape->sizeDelta = size;
  shape->anchoredPosition = at;
  return *shape;
}

// Besides the named states, which last kTileSeconds each, the animator gets an idle state of zero
// length. Switches become bool parameters and add no state. The names must match the strings used
// by the code that plays or sets them.
engine::Animator& AnimatorOn(GameObject& object, std::initializer_list<const char*> states,
                             std::initializer_list<const char*> switches = {}) {
  auto& animator = object.AddComponent<engine::Animator>();
  animator.AddState("idle", 0);
  for (const char* state : states) animator.AddState(state, kTileSeconds);
  for (const char* name : switches) animator.AddParameter({name, engine::AnimatorParameterType::Bool});
  return animator;
}

// With columns left at 0 no constraint is set here; callers that want fixed rows set one on the
// returned grid.
engine::GridLayoutGroup& Grid(GameObject& object, engine::Vector2 cell, int columns = 0) {
  auto& grid = object.AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = cell;
  if (columns > 0) {
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
  }
  grid.childAlignment = engine::TextAnchor::MiddleCenter;
  return grid;
}

// For captions chosen by a localization key; the caption argument of Button is plain text instead.
engine::Text& Localized(GameObject& parent, std::string name, LocalizationItemType key) {
  auto& text = TextOn(parent, std::move(name));
  auto& localized = text.gameObject().AddComponent<LocalizedText>();
  localized.key = key;
  localized.text = Ref(text);
  return text;
}

// ---- templates -------------------------------------------------------------------------------

void BuildLetter(GameObject& root) {
  Place(root, {116, 130});
  root.AddComponent<engine::Image>().enabled = false;  // shown as the board is dealt
  auto& button = root.AddComponent<engine::Button>();
  AnimatorOn(root, {"FadeIn", "FadeOut"});
  auto& letter = root.AddComponent<Letter>();
  auto& text = TextOn(root, "Text");
  text.enabled = false;
  letter.textField = Ref(text);
  // The handler is bound by its name, so renaming Letter's OnClick would leave this string behind
  // without a compile error.
  button.Bind(Ref<engine::Behaviour>(letter), "OnClick");
}

void BuildLetterField(GameObject& root) {
  Place(root, {60, 80});
  root.AddComponent<engine::Image>();
  root.AddComponent<engine::Button>();
  AnimatorOn(root, {"fade", "letterRight", "letterWrong"});
  auto& field = root.AddComponent<LetterField>();
  field.text = Ref(TextOn(root, "Text"));
}

void BuildFourPictures(GameObject& root) {
  Place(root, {kPictureSide, kPictureSide});
  // Two columns of 465.6 unit cells fill the 931.2 unit square with the four pictures.
  Grid(root, {kPictureSide / 2, kPictureSide / 2}, 2);
  auto& manager = root.AddComponent<FourImagesManager>();
  for (int i = 1; i <= 4; ++i) {
    auto& slot = Child(root, "Image" + std::to_string(i));
    Place(slot, {kPictureSide / 2, kPictureSide / 2});
    // The order here decides which picture goes where: FourImagesManager::OnStart puts sprite i
    // into images[i].
    manager.images.emplace_back(slot.AddComponent<engine::Image>());
  }
  if (auto* grid = root.GetComponent<engine::GridLayoutGroup>()) grid->Apply();
}

// Spans the whole canvas, so the view can be closed by a press beside the picture as well. The
// dark backdrop and the child both carry an Image; zoom.image names the child as the one that
// receives the pressed slot's sprite.
void BuildZoomImage(GameObject& root) {
  Place(root, {kCanvasWidth, kCanvasHeight});
  root.AddComponent<engine::Image>().color = {0, 0, 0, 0.8f};
  auto& picture = Child(root, "Image");
  Place(picture, {kPictureSide, kPictureSide});
  auto& zoom = root.AddComponent<ZoomImage>();
  zoom.image = Ref(picture.AddComponent<engine::Image>());
}

void BuildArrow(GameObject& root) {
  Place(root, {80, 80});
  // The images of the arrow and of the prompt below take no raycasts, so they do not catch presses
  // meant for the control under them.
  root.AddComponent<engine::Image>().raycastTarget = false;
  root.AddComponent<EducationPopup>();
}

void BuildPromptText(GameObject& root) {
  Place(root, {500, 120});
  root.AddComponent<engine::Image>().raycastTarget = false;
  Localized(root, "Text", LocalizationItemType::empty);
}

void BuildFirework(GameObject& root) {
  for (const char* name : {"Sparks", "Trail"}) {
    auto& particles = Child(root, name).AddComponent<engine::ParticleSystem>();
    particles.loop = false;
    particles.duration = 1;
    particles.startLifetime = 1;
  }
}

void BuildRainDrop(GameObject& root) {
  auto& particles = root.AddComponent<engine::ParticleSystem>();
  particles.loop = false;
  particles.duration = 3;
}

// ---- the screen ------------------------------------------------------------------------------

engine::Button& Button(GameObject& parent, std::string name, std::string caption = "") {
  // No caption means no Text child. Callers that keep a reference to the text, such as those
  // making stakes and options, leave the caption out and add their own Text; passing one as well
  // would give the button two.
  auto& button = ButtonOn(parent, std::move(name));
  Place(button.gameObject(), {160, 120});
  if (!caption.empty()) TextOn(button.gameObject(), "Text", std::move(caption));
  return button;
}

GameObject& Panel(GameObject& parent, std::string name, engine::Vector2 size, engine::Vector2 at, bool active = true) {
  auto& panel = Child(parent, std::move(name), active);
  Place(panel, size, at);
  return panel;
}

void BuildTopMenu(GameObject& main, LevelFrontendController& screen) {
  // Centred at y 860 and 150 high, the bar reaches from 785 to 935, 25 units short of the canvas
  // top at 960.
  auto& top = Panel(main, "topMenu", {kCanvasWidth, 150}, {0, 860});
  top.AddComponent<AddTagsTopElem>();
  screen.topMenu = Ref(top);
  screen.menuButton = Ref(Button(top, "menuButton"));
  screen.hintsButton = Ref(Button(top, "hintsButton"));
  screen.topCoinsButton = Ref(Button(top, "topCoinsButton"));
  auto& coins = Child(top, "coins");
  coins.AddComponent<engine::Canvas>();
  auto& coinText = TextOn(coins, "coinText");
  coinText.gameObject().tag = "coinText";  // found as the screen wakes, before the tag behaviour starts
  coinText.gameObject().AddComponent<AddTagsCoinText>();
  AnimatorOn(coinText.gameObject(), {"coinDrag"});
  screen.taskLevel = Ref(TextOn(top, "taskLevel"));
  auto& simpleMenu = Child(main, "menuActions", false);
  screen.menuActions = Ref(simpleMenu);
  screen.menuAction = Ref(Button(simpleMenu, "menuAction"));
  screen.hintAction = Ref(Button(simpleMenu, "hintAction"));
  auto& coinsActions = Child(main, "coinsActions", false);
  screen.coinsActions = Ref(coinsActions);
  screen.coinsAction = Ref(Button(coinsActions, "coinsAction"));
  screen.balance = Ref(TextOn(coinsActions, "balance"));
}

// The picture's box and its three reveal modes, off until the level asks for one of them.
void AddRevealModes(GameObject& main, GameObject& picture) {
  // The box, the Image and the reveal modes must share one object: ErasureManager looks up both
  // its Image and its BoxCollider2D on its own object, and takes the box's lower corner as pixel
  // 0, 0 of the mask.
  picture.AddComponent<engine::BoxCollider2D>().SetSize({kPictureSide, kPictureSide});
  picture.AddComponent<PixelManager>().SetEnabled(false);
  picture.AddComponent<PlanksManager>().SetEnabled(false);
  auto& erasure = picture.AddComponent<ErasureManager>();
  erasure.erasureCanvas = Ref(AddErasureCanvas(main));
  erasure.SetEnabled(false);
}

void BuildPicture(GameObject& main, LevelFrontendController& screen) {
  auto& task = Panel(main, "task", {kPictureSide, kPictureSide}, {0, kPictureCentreY});
  // Its world place is its place on the screen: the reveal modes meet the finger, the aim and the
  // planks in world units, through the picture's box.
  task.transform().SetLocalPosition({0, kPictureCentreY, 0});
  task.AddComponent<AddTagsTask>();
  // The picture moves in once; the reveal modes wait until it has (IsImageReady).
  auto& animator = task.AddComponent<engine::Animator>();
  animator.AddState("show", 1);
  for (const char* name : {"withBorder", "withHand"}) animator.AddParameter({name, engine::AnimatorParameterType::Bool});
  screen.task = Ref(task);
  auto& image = Child(task, "Image");
  Place(image, {kPictureSide, kPictureSide});
  // Has to be set here, because BuildChoice and the end of BuildGameScene reach the picture's
  // object through taskImage.
  screen.taskImage = Ref(image.AddComponent<engine::Image>());
  image.AddComponent<engine::GridLayoutGroup>();
  AddRevealModes(main, image);
  screen.border = Ref(Child(task, "border"));
  // A strip along the picture's bottom: centred at -465.6 + 50 = -415.6 and 100 high, its lower
  // edge meets the picture's edge at -465.6.
  auto& textArea = Panel(task, "textArea", {kPictureSide, 100}, {0, -kPictureSide / 2 + 50}, false);
  TextOn(textArea, "Text");
  screen.textArea = Ref(textArea);
  auto& fullText = Panel(main, "fullTextArea", {kPictureSide, kPictureSide}, {0, kPictureCentreY}, false);
  TextOn(fullText, "Text");
  screen.fullTextArea = Ref(fullText);
  auto& actions = Child(main, "gameActions", false);
  screen.gameActions = Ref(actions);
  screen.gameAction = Ref(Button(actions, "gameAction"));
  screen.gameActionIcon = Ref(Button(actions, "gameActionIcon"));
  AnimatorOn(screen.gameActionIcon->gameObject(), {}, {"isLooping"});  // loops while the aim wanders
  screen.actionPrice = Ref(TextOn(actions, "actionPrice"));
  screen.aimBtn = "aim";
  screen.pixelateBtn = "pixelate";
}

// The manager goes on the picture's object, while its two boxes are panels under main. Both boxes
// are centred on the same point and start hidden, so showing them together would lay one over the
// other.
void BuildChoice(GameObject& main, GameObject& picture) {
  auto& manager = picture.AddComponent<ChoseAnAnswerManager>();
  auto& bets = Panel(main, "betBox", {kCanvasWidth - 150, 400}, {0, -500}, false);
  auto& betBox = bets.AddComponent<BetBox>();
  for (int i = 0; i < 4; ++i) {
    auto& stake = Button(bets, "Bet" + std::to_string(i));
    // The stored reference is the stake's label, not its button, and index i matches the names
    // Bet0 to Bet3.
    betBox.buttons.emplace_back(TextOn(stake.gameObject(), "Text"));
  }
  betBox.betBut = Ref(Button(bets, "betBut"));
  manager.betBox = Ref(betBox);
  auto& options = Panel(main, "choseAnAnswerBox", {kCanvasWidth - 150, 500}, {0, -500}, false);
  auto& answerBox = options.AddComponent<ChoseAnAnswerBox>();
  for (int i = 0; i < 4; ++i) {
    auto& option = Button(options, "Option" + std::to_string(i));
    // Each option is hidden on its own as well as through the box, so switching the box on shows
    // no option until that option is turned on too.
    option.gameObject().SetActive(false);
    AnimatorOn(option.gameObject(), {}, {"WrongHide", "WrongOnStart", "ClickedRight", "ClickedFalse", "Right", "isLoop"});
    answerBox.buttons.emplace_back(TextOn(option.gameObject(), "Text"));
  }
  manager.answerBox = Ref(answerBox);
}

// The one-row and two-row field panels share a place, with only the one-row panel active at first.
// The layout component receives the same references as the screen, so both work on the same
// panels; they are copied at the end, once the screen's own are set.
void BuildLetters(GameObject& main, LevelFrontendController& screen, GameSceneCanvasBehavior& layout) {
  auto& inputs = Panel(main, "inputActions", {kCanvasWidth, 120}, {0, -330});
  screen.inputActions = Ref(inputs);
  screen.letterDeleteButton = Ref(Button(inputs, "letterDeleteButton"));
  screen.letterClearButton = Ref(Button(inputs, "letterClearButton"));
  auto& oneRow = Panel(main, "lettersFields", {kCanvasWidth - 100, 90}, {0, -450});
  Grid(oneRow, {60, 80}).constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  oneRow.GetComponent<engine::GridLayoutGroup>()->constraintCount = 1;
  AnimatorOn(oneRow, {"lettersFieldShake"});
  screen.lettersFields = Ref(oneRow);
  auto& twoRows = Panel(main, "lettersFields2Row", {kCanvasWidth - 100, 180}, {0, -450}, false);
  Grid(twoRows, {60, 80}).constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  AnimatorOn(twoRows, {"lettersFieldShake"});
  screen.lettersFields2Row = Ref(twoRows);
  auto& board = Panel(main, "lettersBoard", {kCanvasWidth - 150, 300}, {0, -720});
  // The cells match the 116 by 130 size of the Letter template, as the 60 by 80 cells above match
  // LetterField, so a template and its grid change together. Before any spacing, eight letters
  // take 928 of the board's 930 units of width, and two rows take 260 of its 300 units of height.
  auto& grid = Grid(board, {116, 130});
  grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  board.AddComponent<AddTagsLetters>();
  screen.lettersBoard = Ref(board);
  layout.lettersFields1Row = screen.lettersFields;
  layout.lettersFields2Row = screen.lettersFields2Row;
  layout.letters = screen.lettersBoard;
  layout.lettersGroup = Ref(grid);
  layout.hintButtons = screen.inputActions;
}

void BuildHintPopup(GameObject& popups, LevelFrontendController& screen) {
  auto& root = Panel(popups, "HintsPopup", {kCanvasWidth, kCanvasHeight}, {}, false);
  root.AddComponent<engine::Image>();
  root.AddComponent<engine::Button>();  // its background closes it
  root.AddComponent<AddTagsHintsP>();
  auto& popup = root.AddComponent<HintPopup>();
  auto& buttons = Panel(root, "Buttons", {900, 600}, {});
  // The index ties a hint together: captions[i] labels the button stored in popup.buttons[i], so
  // the captions must follow the order in which HintPopup treats its buttons.
  constexpr LocalizationItemType captions[] = {LocalizationItemType::reveal_one_letter, LocalizationItemType::remove_excess,
                                               LocalizationItemType::get_answer};
  for (int i = 0; i < 3; ++i) {
    auto& button = Button(buttons, "Button" + std::to_string(i));
    Localized(button.gameObject(), "Text", captions[i]);
    TextOn(Child(button.gameObject(), "Image"), "cost", "0");
    popup.buttons[static_cast<std::size_t>(i)] = Ref(button);
  }
  popup.share = Ref(Button(root, "share"));
  Child(root, "HintMan").AddComponent<engine::Image>();
  screen.hintsPopup = Ref(root);
}

void BuildMenuPopup(GameObject& popups, LevelFrontendController& screen) {
  auto& root = Panel(popups, "MenuPopup", {kCanvasWidth, kCanvasHeight}, {}, false);
  root.AddComponent<AddTagsMenuP>();
  auto& menu = root.AddComponent<MenuPopup>();
  menu.sounds = Ref(Button(root, "sounds"));
  menu.sounds->gameObject().AddComponent<SpriteColor>().key = ThemeColorEnum::Normal;
  menu.debug = Ref(Button(root, "debug"));
  menu.debug->gameObject().AddComponent<DebugButton>();
  menu.settings = Ref(Button(root, "settings"));
  menu.backToGame = Ref(Button(root, "backToGame"));
  menu.backToMainMenu = Ref(Button(root, "backToMainMenu"));
  menu.exit = Ref(Button(root, "exit"));
  Child(root, "MenuMan").AddComponent<engine::Image>();
  screen.menuPopup = Ref(root);
}

void BuildWinPopup(GameObject& popups, LevelFrontendController& screen) {
  auto& root = Panel(popups, "WinPopup", {kCanvasWidth, kCanvasHeight}, {}, false);
  root.AddComponent<AddTagsWinP>();
  AnimatorOn(root, {}, {"winPopup1", "winPopup2"});
  auto& popup = root.AddComponent<WinPopup>();
  auto& frame = Panel(root, "WinCanvas", {900, 1400}, {});
  frame.AddComponent<engine::Image>();
  popup.wincanvas = Ref(frame);
  auto& image = Panel(frame, "image", {600, 600}, {0, 250});
  image.AddComponent<AddTagsWinImage>();
  popup.image = Ref(image.AddComponent<engine::Image>());
  popup.noImageBack = Ref(Child(frame, "noImageBack", false));
  popup.answer = Ref(TextOn(frame, "answer"));
  popup.cost = Ref(TextOn(frame, "cost"));
  popup.continueButton = Ref(Button(frame, "continueButton"));
  popup.descriptionButton = Ref(Button(frame, "descriptionButton"));
  popup.descriptionButton->gameObject().SetActive(false);
  auto& description = Child(frame, "descriptionPopup", false);
  TextOn(description, "Text");
  popup.descriptionPopup = Ref(description);
  // These two buttons exist but start hidden, and no reference to them is kept here, so code that
  // wants them has to find them by name. The simple win popup does the same.
  for (const char* hidden : {"multiplyCoins", "doubleCoins"}) Button(frame, hidden).gameObject().SetActive(false);
  Child(frame, "Btns");  // the category-complete panel comes here
  Child(root, "WinMan").AddComponent<engine::Image>();
  popup.loseman = "loseman";
  popup.mainTransform = Ref(root);
  auto& spots = Child(root, "fireworksCanvas");
  for (int i = 0; i < 3; ++i) Child(spots, "Spot" + std::to_string(i));
  popup.fireworksCanvas = Ref(spots);
  screen.winPopup = Ref(root);
}

void BuildSimpleWinPopup(GameObject& popups, LevelFrontendController& screen) {
  auto& root = Panel(popups, "SimpleWinPopup", {kCanvasWidth, kCanvasHeight}, {}, false);
  auto& popup = root.AddComponent<SimpleWinPopup>();
  popup.answer = Ref(TextOn(root, "answer"));
  popup.cost = Ref(TextOn(root, "cost"));
  popup.continueButton = Ref(Button(root, "continueButton"));
  // The description button lies inside actions, so it stays out of reach until actions is switched
  // on; the description text has its own hidden panel.
  auto& actions = Child(root, "actions", false);
  popup.actions = Ref(actions);
  popup.description = Ref(Button(actions, "description"));
  auto& description = Child(root, "descriptionPopup", false);
  TextOn(description, "Text");
  popup.descriptionPopup = Ref(description);
  for (const char* hidden : {"multiplyCoins", "doubleCoins"}) Button(root, hidden).gameObject().SetActive(false);
  screen.simpleWinPopup = Ref(root);
}

void BuildCompletePanel(GameObject& popups, LevelFrontendController& screen) {
  auto& panel = Panel(popups, "completePopup", {900, 700}, {}, false);
  screen.Text1 = Ref(TextOn(panel, "Text1"));
  // The scene is chosen by index, so this button depends on which scene is number 0.
  Button(panel, "menu").AddListener([] { Utils::LoadScene(0); });
  // Bound by name to the LevelFrontendController passed in, so its GameReloadAfterFinish has to
  // keep that name.
  Button(panel, "again").Bind(Ref<engine::Behaviour>(screen), "GameReloadAfterFinish");
  screen.completePopup = Ref(panel);
}

GameObject& BuildCanvas(engine::Scene& scene) {
  auto& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition({0, 0, -10});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.orthographic = true;
  // The orthographic size is half the view's height, so 5 shows 10 world units from top to bottom.
  // kPixelsPerWorldUnit is 1920 / 10 and has to follow any change here.
  lens.orthographicSize = 5;
  auto& canvas = scene.CreateObject("Canvas");
  // The controller and the screen look for the canvas as they wake, before the tag behaviour starts.
  canvas.tag = "main_canvas";
  canvas.AddComponent<AddTagsMainCanvas>();
  canvas.AddComponent<engine::Canvas>();
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {kCanvasWidth, kCanvasHeight};
  // A weight of 0.5 counts width and height equally when the screen's shape differs from 1080 by
  // 1920.
  scaler.matchWidthOrHeight = 0.5f;
  canvas.AddComponent<engine::RectShape>();
  // Shrinks canvas units to world units: 1920 / 192 = 10 high, which fills the camera's height,
  // and 1080 / 192 = 5.625 wide. The picture's box below this canvas gets its world size the same
  // way, 931.2 / 192 = 4.85 units a side.
  canvas.transform().SetLocalScale({1 / kPixelsPerWorldUnit, 1 / kPixelsPerWorldUnit, 1 / kPixelsPerWorldUnit});
  return canvas;
}

}  // namespace

// The path is the key a template is found by, so it must stay in step with the code that asks for
// it; the function beside it fills in the root object it is handed.
void RegisterGameTemplates() {
  RegisterQuizTemplate("Prefabs/Letter", BuildLetter);
  RegisterQuizTemplate("Prefabs/LetterField", BuildLetterField);
  RegisterQuizTemplate("Prefabs/FourPictures", BuildFourPictures);
  RegisterQuizTemplate("Prefabs/ZoomImage", BuildZoomImage);
  RegisterQuizTemplate("Prefabs/EducationArrow", BuildArrow);
  RegisterQuizTemplate("Prefabs/EducationTextField", BuildPromptText);
  RegisterQuizTemplate("Prefabs/Firework", BuildFirework);
  RegisterQuizTemplate("Prefabs/RainDrop", BuildRainDrop);
}

// The order matters. The screen component exists before the parts, because they store their
// references in it. BuildPicture sets taskImage, which BuildChoice needs for its manager, and the
// layout can take over the top bar, the picture and the two boxes only after those calls.
void BuildGameScene(engine::Scene& scene) {
  RegisterGameTemplates();
  auto& canvas = BuildCanvas(scene);
  auto& main = Child(canvas, "main");
  Place(main, {kCanvasWidth, kCanvasHeight});
  auto& screen = scene.CreateObject("LevelFrontendController").AddComponent<LevelFrontendController>();
  screen.main = Ref(main);
  auto& layout = main.AddComponent<GameSceneCanvasBehavior>();
  BuildTopMenu(main, screen);
  BuildPicture(main, screen);
  BuildChoice(main, screen.taskImage->gameObject());
  BuildLetters(main, screen, layout);
  layout.topBar = screen.topMenu;
  layout.task = screen.task;
  // BuildChoice put this manager on the picture's object and filled in both boxes; without that
  // call there would be nothing to dereference here.
  auto& choice = *screen.taskImage->gameObject().GetComponent<ChoseAnAnswerManager>();
  layout.betBox = Ref(choice.betBox->gameObject());
  layout.choseAnAnswerBox = Ref(choice.answerBox->gameObject());
  auto& popups = Child(canvas, "Popups");
  BuildHintPopup(popups, screen);
  BuildMenuPopup(popups, screen);
  BuildWinPopup(popups, screen);
  BuildSimpleWinPopup(popups, screen);
  BuildCompletePanel(popups, screen);
  // Every share out of the quiz waits for a grown-up's answer.
  AddParentLockPanel(scene);
  // Added last, when the canvas, the screen and its references are all in place.
  scene.CreateObject("LevelState").AddComponent<LevelStateController>();
}

}  // namespace PictureQuiz
