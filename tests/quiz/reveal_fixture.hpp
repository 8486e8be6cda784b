#pragma once
// A small game screen for the reveal modes: a camera, a 960×960 picture five world units wide with
// its box and grid, the action button with its icon and price, and a host that keeps the coins and
// the category's state as the quiz controller and the level state would. A behaviour saves the
// state on pause, resume and destroy, as the level state does.
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/scene_parts.hpp"
#include "quiz/content/assets.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz/game/reveal_mode_host.hpp"

namespace reveal_fixture {

using PictureQuiz::Hint;
using PictureQuiz::LevelInfo;

inline constexpr int kPictureSide = 960;
inline constexpr float kPictureWorldSide = 5;  // at a screen ratio of 1.6 the quiz maps 192 mask pixels to a unit
inline constexpr float kPixelsPerUnit = 192;   // of the 1200×1920 screen through the camera below

class Host : public PictureQuiz::RevealModeHost {
 public:
  LevelInfo state;
  int coins = 1000;
  bool imageReady = true;
  bool optionsShown = true;
  bool paused = false;
  engine::Color levelColor{0.2f, 0.6f, 0.9f, 1};
  ActionControls controls;
  std::vector<Hint> hintsUsed;
  std::vector<std::string> prompts;

  LevelInfo SavedState() const override { return state; }
  int HintPrice(Hint hint) const override { return PictureQuiz::LevelStateController::GetHintPrice(hint); }
  bool EnoughCoinsForHint(Hint hint, bool sound) override {
    if (coins >= HintPrice(hint)) return true;
    if (sound) PictureQuiz::Utils::PlaySound("wrong");
    return false;
  }
  void HintEvent(Hint hint, std::any data) override {
    coins -= HintPrice(hint);
    hintsUsed.push_back(hint);
    if (hint == Hint::pixelate) ++state.openedPictures;
    if (hint == Hint::plank) state.openedPlanks = std::any_cast<std::vector<int>>(data);
    if (hint == Hint::erasure) state.maskPath = std::any_cast<std::string>(data);
  }
  int SubscribeDataSave(std::function<void(const LevelInfo&)> handler) override {
    return PictureQuiz::LevelStateController::OnDataSave->Subscribe(std::move(handler));
  }
  void UnsubscribeDataSave(int id) override { PictureQuiz::LevelStateController::OnDataSave->Unsubscribe(id); }
  bool IsImageReady() const override { return imageReady; }
  bool OptionsAllowAction() const override { return optionsShown; }
  bool IsPaused() const override { return paused; }
  engine::Color LevelColor() const override { return levelColor; }
  void TryToEducate(const std::string& type, engine::Transform&) override { prompts.push_back(type); }
  ActionControls Controls() const override { return controls; }

  int Count(Hint hint) const { return static_cast<int>(std::count(hintsUsed.begin(), hintsUsed.end(), hint)); }
};

// Saves the host's state through the level state's save event when the level state would.
class Saver : public engine::Script<Saver> {
 public:
  static void Describe(engine::ClassBuilder<Saver>& c) { c.Name("RevealFixtureSaver"); }
  std::shared_ptr<Host> host;
  void OnApplicationPause(bool) override { Save(); }
  void OnDestroy() override { Save(); }
  void Save() {
    if (!host) return;
    *PictureQuiz::LevelStateController::infoTosave = host->state;
    PictureQuiz::LevelStateController::SaveCurrentGameState();
  }
};

// A picture whose every pixel differs from its neighbours, so cells and masks show.
inline std::shared_ptr<engine::Sprite> Gradient(int side) {
  auto texture = std::make_shared<engine::Texture2D>(side, side);
  std::vector<engine::Color> pixels;
  pixels.reserve(static_cast<std::size_t>(side * side));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      pixels.push_back({static_cast<float>(x) / side, static_cast<float>(y) / side, 0.5f, 1});
  texture->SetPixels(pixels);
  auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(side), static_cast<float>(side)}, {0.5f, 0.5f});
  sprite->name = "task_picture";
  return sprite;
}

// An opaque square pen, as the quiz settings give it.
inline engine::TextureRef Pen(int side, float alpha = 1) {
  auto pen = std::make_shared<engine::Texture2D>(side, side);
  pen->SetPixels(std::vector<engine::Color>(static_cast<std::size_t>(side * side), engine::Color{1, 1, 1, alpha}));
  return pen;
}

// One level of the game screen, built in the run's active scene.
class GameScreen {
 public:
  explicit GameScreen(engine::Run& run, engine::Vector2 pictureCentre = {}, int pictureSide = kPictureSide) : run_(run) {
    run.screen().portraitWidth = 1200;
    run.screen().portraitHeight = 1920;
    auto& camera = run.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.orthographic = true;
    lens.orthographicSize = 5;
    camera.transform().SetPosition({0, 0, -10});

    auto& canvas = run.CreateObject("Canvas");
    auto& picture = engine::parts::Child(canvas, "task");
    picture.transform().SetLocalScale({kPictureWorldSide / pictureSide, kPictureWorldSide / pictureSide, 1});
    picture.transform().SetPosition({pictureCentre.x, pictureCentre.y, 0});
    picture.AddComponent<engine::RectShape>().sizeDelta = {static_cast<float>(pictureSide), static_cast<float>(pictureSide)};
    image = &picture.AddComponent<engine::Image>();
    image->SetSprite(Gradient(pictureSide));
    picture.AddComponent<engine::GridLayoutGroup>();
    picture.AddComponent<engine::BoxCollider2D>().SetSize({static_cast<float>(pictureSide), static_cast<float>(pictureSide)});
    this->picture = &picture;

    auto& action = engine::parts::ButtonOn(canvas, "gameAction");
    auto& icon = engine::parts::Child(action.gameObject(), "gameActionIcon");
    icon.AddComponent<engine::Animator>().AddParameter({"isLooping", engine::AnimatorParameterType::Bool});
    auto& price = engine::parts::TextOn(action.gameObject(), "actionPrice");
    host->controls = {engine::Ref(action), engine::Ref(icon), engine::Ref(price)};
    run.CreateObject("LevelState").AddComponent<Saver>().host = host;

    settings.pen = Pen(50);
    *PictureQuiz::Utils::SoundPlayer = [sounds = sounds](const std::string& name) { sounds->push_back(name); };
    auto& prices = *PictureQuiz::LevelStateController::hintsCost;
    prices[Hint::pixelate] = settings.pixelateCost;
    prices[Hint::plank] = settings.plankCost;
    prices[Hint::erasure] = settings.erasureCost;
  }

  engine::Button& action() const { return *host->controls.action.Get(); }
  engine::Animator& iconAnimator() const { return *host->controls.actionIcon.Get()->GetComponent<engine::Animator>(); }
  // The screen pixel over a world point.
  engine::Vector2 ScreenOf(engine::Vector2 world) const {
    const auto at = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {at.x, at.y};
  }
  // A finger drawn from `from` to `to` (world points) over `frames` frames, then lifted.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames, int finger = 0) {
    auto& input = run_.input();
    input.BeginTouch(finger, ScreenOf(from));
    run_.Frame();
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      input.MoveTouch(finger, ScreenOf({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
      run_.Frame();
    }
    input.EndTouch(finger);
    run_.Frame();
    run_.Frame();
  }
  int Played(const std::string& name) const { return static_cast<int>(std::count(sounds->begin(), sounds->end(), name)); }

  std::shared_ptr<Host> host = std::make_shared<Host>();
  PictureQuiz::GameSettings settings;
  engine::GameObject* picture = nullptr;  // valid while the scene lives
  engine::Image* image = nullptr;
  std::shared_ptr<std::vector<std::string>> sounds = std::make_shared<std::vector<std::string>>();

 private:
  engine::Run& run_;
};

}  // namespace reveal_fixture
