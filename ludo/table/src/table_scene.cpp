/*
 * Builds the whole game table in code and wires its parts together. BuildLudoTableScene creates
 * the board controller and the table interface first, because each later builder stores its
 * objects in one or both of them. Squares come before pawns, since each pawn's path points at
 * square objects. Corner 0 belongs to the local player, and an index means the same corner in each
 * of the table's arrays. Buttons and animation events reach their handlers by method name.
 */
#include "ludo/table/table_scene.hpp"

#include <string>

#include "engine/media/animator.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/scene_parts.hpp"
#include "ludo/app_services.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/native_share_ludo.hpp"
#include "ludo/rules/board.hpp"
#include "ludo/table/game_dice_controller.hpp"
#include "ludo/table/game_finish_window_controller.hpp"
#include "ludo/table/game_gui_controller.hpp"
#include "ludo/table/ludo_game_controller.hpp"
#include "ludo/table/ludo_pawn_controller.hpp"
#include "ludo/table/player_info_controller.hpp"
#include "ludo/table/seat_widgets.hpp"
#include "ludo/table/table_talk_scene.hpp"

namespace ludomultiplayer {

// Only the room's owner raises the event, so one device speaks for the table.
void GameInitScript::Start() {
  if (GameManager::Instance().roomOwner) {
    if (auto* manager = GameManager::Instance().playfabManager.Get()) manager->RaiseEvent(static_cast<EnumPhoton>(rules::event::OwnerTableStarted));
  }
}

namespace {

using engine::GameObject;
using engine::parts::ButtonOn;
using engine::parts::Child;
using engine::parts::SetsActiveOnPress;
using engine::parts::TextOn;
using std::to_string;

constexpr float kBoardSize = 1000;
constexpr float kCell = kBoardSize / rules::kGridSize;
// The sounds of the table, with their lengths.
constexpr double kStepSoundSeconds = 0.12, kRollSoundSeconds = 0.6, kKilledSeconds = 0.5, kHomeSeconds = 0.8, kTurnSeconds = 0.4,
                 kWinSeconds = 2.0, kWarningSeconds = 5.0, kLeftSeconds = 0.7;

// The object and its clip share the name.
engine::AudioSource& Sound(GameObject& parent, const std::string& name, double seconds) {
  auto& source = Child(parent, name).AddComponent<engine::AudioSource>();
  source.clip = engine::MakeClip(name, seconds);
  return source;
}

engine::Image& ImageOn(GameObject& parent, const std::string& name, bool active = true) {
  return Child(parent, name, active).AddComponent<engine::Image>();
}

// Turns a grid cell into a place relative to the board's centre, which is cell 7, 7. Grid rows
// grow downwards but scene heights grow upwards, so y is flipped: cell 0, 0 lies 7 cells left of
// and 7 above the centre.
engine::Vector3 CellPosition(float x, float y) { return {(x - 7) * kCell, (7 - y) * kCell, 0}; }

// The yard of colour 0 is the bottom-left block; the others are it turned about the centre.
engine::Vector3 YardPosition(int colour, int pawn) {
  // The four pawns form a two-by-two block: pawn 0 at 1.5, 10.5, pawn 1 at 3.5, 10.5, pawn 2 at
  // 1.5, 12.5 and pawn 3 at 3.5, 12.5. The halves put them between cells.
  float x = 1.5f + static_cast<float>(pawn % 2) * 2, y = 10.5f + static_cast<float>(pawn / 2) * 2;
  for (int i = 0; i < colour; ++i) {
    // One quarter turn per colour. On a grid of 15, pawn 0 goes from 1.5, 10.5 to 3.5, 1.5 for
    // colour 1, the top-left block. The new x is held apart because y still needs the old one.
    const float turnedX = rules::kGridSize - 1 - y;
    y = x;
    x = turnedX;
  }
  return CellPosition(x, y);
}

struct Board {
  GameObject* board = nullptr;
  // Indexed by square number, so the order of creation must stay that of the squares.
  std::vector<engine::Ref<LudoPathObjectController>> squares;
};

Board Squares(GameObject& specific, LudoGameController& controller) {
  Board made;
  auto& board = Child(specific, "gameBoard");
  board.AddComponent<engine::Image>().sprite = "ludo_board";
  board.AddComponent<engine::RectShape>().sizeDelta = {kBoardSize, kBoardSize};
  controller.gameBoard = &board;
  auto& scaler = Child(specific, "gameBoardScaler");
  // Given the same size as the board itself, though it is a separate object beside it.
  scaler.AddComponent<engine::RectShape>().sizeDelta = {kBoardSize, kBoardSize};
  controller.gameBoardScaler = &scaler;
  auto& holder = Child(board, "Squares");
  for (int square = 0; square < rules::kSquareCount; ++square) {
    auto& object = Child(holder, "Square" + to_string(square));
    object.AddComponent<engine::Image>();
    const auto cell = rules::SquareCell(square);
    object.transform().SetLocalPosition(CellPosition(static_cast<float>(cell.x), static_cast<float>(cell.y)));
    auto& anchor = object.AddComponent<LudoPathObjectController>();
    anchor.square = square;
    // The flag is copied from the rules once, so the rules remain the only place that decides
    // which squares are protected.
    anchor.isProtectedPlace = rules::IsProtected(square);
    made.squares.emplace_back(&anchor);
  }
  made.board = &board;
  return made;
}

void Pawns(Board& made, LudoGameController& controller, GameGUIController& table) {
  for (int colour = 0; colour < rules::kColours; ++colour) {
    auto& group = Child(*made.board, "Pawns" + to_string(colour));
    // Created inactive, one per colour, and found by colour number.
    table.HomeLockObjects[static_cast<std::size_t>(colour)] = &Child(*made.board, "HomeLock" + to_string(colour), false);
    for (int p = 0; p < rules::kPawnsPerSeat; ++p) {
      auto& object = Child(group, "Pawn" + to_string(p));
      // Placed before the pawn component is added, because that component's Awake stores the
      // current position as the yard place.
      object.transform().SetLocalPosition(YardPosition(colour, p));
      auto& pawn = object.AddComponent<LudoPawnController>();
      auto& button = object.AddComponent<engine::Button>();
      button.Bind(&pawn, "MakeMove");
      button.interactable = false;
      pawn.button = &button;
      pawn.ludoController = &controller;
      // The number within the colour, which MakeMove puts in its event; it must match the pawn's
      // place in the lists below.
      pawn.index = p;
      auto& top = ImageOn(object, "pawnTop");
      // Starts hidden beside the visible single top; the pawn swaps the two when it enters or
      // leaves a joint.
      auto& multiple = ImageOn(object, "pawnTopMultiple", false);
      pawn.pawnTop = &top.gameObject();
      pawn.pawnTopMultiple = &multiple.gameObject();
      auto& highlight = Child(object, "highlight", false);
      highlight.AddComponent<engine::Image>();
      highlight.AddComponent<HighlightFollowPawn>();
      pawn.highlight = &highlight;
      pawn.killedPawnSound = &Sound(object, "killedPawnSound", kKilledSeconds);
      pawn.inHomeSound = &Sound(object, "inHomeSound", kHomeSeconds);
      // Two sources, which PlayStepSound uses in turn.
      pawn.sound = {&Sound(object, "step0", kStepSoundSeconds), &Sound(object, "step1", kStepSoundSeconds)};
      for (int position = 0; position < rules::kPathLength; ++position) {
        // Each pawn walks its own colour's route over the shared squares, so the same position can
        // mean different squares for two colours. Positions are appended in order because
        // SquarePosition and Walk index the path directly.
        pawn.path.push_back(made.squares[static_cast<std::size_t>(rules::SquareAt(colour, position))]);
      }
      // These four lists are filled together, so pawn p of a colour has index p in each of them.
      controller.cornerPawns[static_cast<std::size_t>(colour)].emplace_back(&pawn);
      table.PlayersPawns[static_cast<std::size_t>(colour)].emplace_back(&object);
      table.playersPawnsColors[static_cast<std::size_t>(colour)].emplace_back(&top);
      table.playersPawnsMultiple[static_cast<std::size_t>(colour)].emplace_back(&multiple);
    }
  }
}

GameDiceController& Die(GameObject& corner, int k, GameObject& specific) {
  auto& object = Child(corner, "Dice" + to_string(k));
  object.AddComponent<engine::Image>();
  auto& die = object.AddComponent<GameDiceController>();
  auto& button = object.AddComponent<engine::Button>();
  button.Bind(&die, "RollDice");
  // Dice start locked, like the pawns, so nothing can be rolled before the game allows it.
  button.interactable = false;
  die.button = &button;
  // Corner 0 is the local player's, as for the clocks in Corners.
  die.isMyDice = k == 0;
  die.LudoController = &specific;
  // Value v lies at index v - 1: "dice1" at 0 and "dice6" at 5.
  for (int v = 1; v <= 6; ++v) die.diceValueSprites[static_cast<std::size_t>(v - 1)] = "dice" + to_string(v);
  die.arrowObject = &Child(object, "arrowObject", false);
  die.diceValueObject = &ImageOn(object, "diceValueObject");
  auto& anim = Child(object, "diceAnim", false);
  auto& animator = anim.AddComponent<engine::Animator>();
  animator.AddState({.name = "Idle", .length = 0});
  // The event sits at the very end of the clip, so FinishAnim is called when the roll has played
  // out. Changing kRollDiceSeconds moves both the length and the event.
  animator.AddState({.name = kRollDiceAnimation, .length = kRollDiceSeconds, .events = {{.time = kRollDiceSeconds, .method = "FinishAnim"}}});
  // The component sits on the animated child and needs this link back to the die itself.
  anim.AddComponent<DiceController2>().mainDice = &die;
  die.diceAnim = &anim;
  die.notInteractable = &Child(object, "notInteractable");
  die.rollSound = &Sound(object, "diceSound", kRollSoundSeconds);
  return die;
}

void Corners(GameObject& gui, GameGUIController& table, LudoGameController& controller, GameObject& specific) {
  for (int k = 0; k < 4; ++k) {
    const auto at = static_cast<std::size_t>(k);
    auto& corner = Child(gui, "Corner" + to_string(k));
    auto& panelObject = Child(corner, "Player" + to_string(k));
    auto& panel = panelObject.AddComponent<PlayerAvatarController>();
    panel.Name = &TextOn(panelObject, "Name");
    panel.Avatar = &ImageOn(panelObject, "Avatar");
    panel.MainObject = &Child(panelObject, "MainObject");
    panel.Crown = &Child(panelObject, "Crown", false);
    // Hidden until setPositionSprite gives the player a place.
    panel.Position = &ImageOn(panelObject, "Position", false).gameObject();
    // Kept in order of place, since setPositionSprite takes place - 1 as the index.
    panel.PositionSprites = {"place1", "place2", "place3", "place4"};
    panel.leftRoomObject = &Child(panelObject, "leftRoomObject", false);
    panel.PlayerLeftRoomAudio = &Sound(panelObject, "PlayerLeftRoomAudio", kLeftSeconds);
    table.Players[at] = &panel;
    table.PlayersAvatarsButton[at] = &ButtonOn(panelObject, "AvatarButton");
    // Created inactive; switching it on runs OnEnable, which starts the clock with a full image.
    auto& clockObject = Child(corner, "Timer" + to_string(k), false);
    auto& clock = clockObject.AddComponent<UpdatePlayerTimer>();
    clock.timer = &clockObject.AddComponent<engine::Image>();
    // The warning must stay the first source, which is the one the clock plays and stops.
    clock.audioSources = {&Sound(clockObject, "warning", kWarningSeconds)};
    clock.GUIController = &table;
    // Only this clock may end a turn; the other three just show the time.
    clock.myTimer = k == 0;
    // The panel holds the clock's object, to switch it on and off, while the table below holds the
    // component.
    panel.Timer = &clockObject;
    table.PlayersTimers[at] = &clock;
    auto& bubble = Child(corner, "ChatBubble" + to_string(k), false);
    table.PlayersChatBubbles[at] = &bubble;
    table.PlayersChatBubblesText[at] = &TextOn(bubble, "ChatBubbleText").gameObject();
    table.PlayersChatBubblesImage[at] = &ImageOn(bubble, "ChatbubbleImage").gameObject();
    auto& background = ImageOn(corner, "DiceBackground" + to_string(k));
    table.diceBackgrounds[at] = &background;
    auto& die = Die(corner, k, specific);
    table.PlayersDices[at] = &die.gameObject();
    controller.dice[at] = &die;
  }
}

void Prizes(GameObject& gui, GameGUIController& table) {
  auto& first = Child(gui, "firstPrizeObject");
  table.firstPrizeObject = &first;
  table.firstPrizeText = &TextOn(first, "firstPrizeText");
  auto& second = Child(gui, "SecondPrizeObject");
  // The second prize sits 60 units below the first, whose position is left at its default.
  second.transform().SetLocalPosition({0, -60, 0});
  table.SecondPrizeObject = &second;
  table.secondPrizeText = &TextOn(second, "secondPrizeText");
  table.WinSound = &Sound(gui, "WinSound", kWinSeconds);
  table.myTurnSource = &Sound(gui, "myTurnSource", kTurnSeconds);
  table.oppoTurnSource = &Sound(gui, "oppoTurnSource", kTurnSeconds);
  auto& tip = ButtonOn(gui, "TIPButtonObject");
  tip.Bind(&table, "TIPButton");
  tip.gameObject().SetActive(false);
  table.TIPButtonObject = &tip.gameObject();
  table.TIPObject = &Child(gui, "TIPObject", false);
  // The same method serves the finish window's leave button, which passes "true" instead; the
  // arguments are given as strings.
  ButtonOn(gui, "LeaveButton").Bind(&table, "LeaveGame", {"false"});
}

void FinishWindow(GameObject& gui, GameGUIController& table) {
  auto& holder = Child(gui, "GameFinishWindow");
  auto& window = holder.AddComponent<GameFinishWindowController>();
  // The window is a hidden child, so the holder and its controller stay active and reachable while
  // nothing is shown.
  auto& shown = Child(holder, "Window", false);
  window.Window = &shown;
  for (int r = 0; r < GameFinishWindowController::kRows; ++r) {
    const auto at = static_cast<std::size_t>(r);
    auto& row = Child(shown, "Row" + to_string(r));
    window.AvatarsMain[at] = &row;
    window.AvatarsImage[at] = &ImageOn(row, "Avatar");
    window.Names[at] = &TextOn(row, "Name");
    window.Backgrounds[at] = &Child(row, "Background", false);
    // Rows count from 0 but places from 1, so row 0 shows "1".
    window.placeIndicators[at] = &TextOn(row, "Place", to_string(r + 1)).gameObject();
  }
  // Two prize boxes, in line with the first and second prize shown during the game.
  for (int p = 0; p < 2; ++p) {
    auto& prize = Child(shown, "Prize" + to_string(p));
    window.PrizeMainObjects[static_cast<std::size_t>(p)] = &prize;
    window.prizeText[static_cast<std::size_t>(p)] = &TextOn(prize, "prizeText");
  }
  ButtonOn(shown, "ShareButton").Bind(&table, "ShareScreenShot");
  ButtonOn(shown, "LeaveButton").Bind(&table, "LeaveGame", {"true"});
  table.GameFinishWindow = &holder;
  auto& share = Child(gui, "ScreenShotController");
  share.AddComponent<NativeShareLudo>();
  table.ScreenShotController = &share;
}

void InfoWindow(GameObject& gui, GameGUIController& table) {
  auto& holder = Child(gui, "PlayerInfoWindow");
  auto& info = holder.AddComponent<PlayerInfoController>();
  // Hidden at first; ShowWindow switches on this child, not the holder.
  auto& window = Child(holder, "window", false);
  info.window = &window;
  info.avatar = &ImageOn(window, "avatar");
  // Set here because PlayerInfoController::Start keeps this sprite as the picture for players
  // without one.
  info.avatar->sprite = "avatar0";
  info.playername = &TextOn(window, "playername");
  info.TotalEarningsValue = &TextOn(window, "TotalEarningsValue");
  info.CurrentMoneyValue = &TextOn(window, "CurrentMoneyValue");
  info.GamesWonValue = &TextOn(window, "GamesWonValue");
  info.WinRateValue = &TextOn(window, "WinRateValue");
  info.TwoPlayerWinsValue = &TextOn(window, "TwoPlayerWinsValue");
  info.FourPlayerWinsValue = &TextOn(window, "FourPlayerWinsValue");
  // A fixed caption. Start hides it together with its value when four-player mode is off.
  info.FourPlayerWinsText = &TextOn(window, "FourPlayerWinsText", "Four player wins");
  info.GamesPlayedValue = &TextOn(window, "GamesPlayedValue");
  auto& add = ButtonOn(window, "addFriendButton");
  add.Bind(&table, "AddFriendButtonClick");
  info.addFriendButton = &add.gameObject();
  info.editProfileButton = &Child(window, "editProfileButton", false);
  info.EditButton = &Child(window, "EditButton", false);
  // Closing hides only the inner window, so the controller can open it again.
  SetsActiveOnPress(ButtonOn(window, "CloseButton"), window, false);
  table.PlayerInfoWindow = &holder;
  table.playerInfo = &info;
}

}  // namespace

void BuildLudoTableScene(engine::Scene& scene) {
  // The object must carry this name, because a pawn without a direct reference finds its
  // controller by it.
  auto& specific = scene.CreateObject(kBoardControllerObject);
  auto& controller = specific.AddComponent<LudoGameController>();
  Child(specific, "Canvas");
  auto& gui = scene.CreateObject("GameGui");
  auto& table = gui.AddComponent<GameGUIController>();
  controller.GameGui = &gui;
  // Controller and table refer to each other, and both links are set before the builders below
  // fill them in.
  controller.gUIController = &table;
  table.board = &controller;
  auto made = Squares(specific, controller);
  table.ludoBoard = made.board;
  // Needs the squares made above, which go into each pawn's path.
  Pawns(made, controller, table);
  Corners(gui, table, controller, specific);
  Prizes(gui, table);
  FinishWindow(gui, table);
  InfoWindow(gui, table);
  AddTableTalk(gui, table);
  // HUDFPS needs a Text on its own object, so it is added to the one that TextOn creates.
  TextOn(gui, "FPS").gameObject().AddComponent<HUDFPS>();
  scene.CreateObject("GameInitScript").AddComponent<GameInitScript>();
  // The hook is optional; with none set, the table is built without the extra controls.
  if (AppServices().addAppControls) AppServices().addAppControls(gui);
}

}  // namespace ludomultiplayer
