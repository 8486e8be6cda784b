/*
 * Registers the quiz's built-in settings, texts and pictures as resources and sets up its scenes.
 * AddQuizScenes is the way in: it registers the content first, then adds a menu scene and a game
 * scene for each digit from 0 to 3. Resources are registered as functions that fetch and decode
 * their data, and scenes as functions that build their objects.
 */
#include "quiz/content/quiz_scenes.hpp"

#include "engine/core/run.hpp"
#include "engine/scene/resources.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "quiz/content/content_generator.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/content/localized_text.hpp"
#include "quiz/content/reveal_materials.hpp"
#include "quiz/content/tags.hpp"
#include "quiz/game/game_scene.hpp"
#include "quiz/menus/menu_scene.hpp"
#include "settings/app_settings.hpp"
#include "shell/parent_lock_panel.hpp"

namespace PictureQuiz {
namespace {

constexpr std::string_view kLoadingScreens[] = {"DinoLoadingScreen", "UniverseLoadingScreen"};

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

template <class T>
void RegisterJson(std::string path, std::function<std::string()> text) {
  engine::Resources::Register<T>(std::move(path), [text = std::move(text)] {
    return DecodeAsset<T>(Bytes(text()));
  });
}

void RegisterPicture(std::string path, std::function<std::optional<std::vector<std::uint8_t>>()> png) {
  engine::Resources::Register<Picture>(std::move(path), [png = std::move(png)]() -> std::shared_ptr<Picture> {
    // Both missing bytes and bytes that can't be decoded give a null picture.
    const auto bytes = png();
    return bytes ? DecodeAsset<Picture>(*bytes) : nullptr;
  });
}

std::string Joined(const std::vector<std::string>& segments) {
  std::string path;
  // Each segment brings its own leading slash, so {"a", "b"} gives "/a/b" and callers add no
  // separator after their prefix.
  for (const auto& s : segments) path += "/" + s;
  return path;
}

// The object names are fixed: LoadingManager finds "Text", "Bar" and "Bar/LoadingBar" by them. The
// inner bar starts at horizontal scale 0, which means no progress.
void BuildLoadingScreen(engine::GameObject& root) {
  auto& scene = root.scene();
  scene.CreateObject("Text", root).AddComponent<engine::Text>();
  auto& bar = scene.CreateObject("Bar", root);
  scene.CreateObject("LoadingBar", bar).transform().SetLocalScale({0, 1, 1});
  auto& spinner = scene.CreateObject("Circle", root);
  spinner.AddComponent<LoadingCircle>().circle = engine::Ref(spinner);
}

void RegisterTemplates() {
  auto& run = engine::run();
  // This runs for each menu scene that is built, so names already registered are skipped.
  for (std::string_view name : kLoadingScreens)
    if (!run.templates().Find(std::string(name))) run.RegisterTemplate(std::string(name), BuildLoadingScreen);
}

engine::GameObject& MainCanvas(engine::Scene& scene) {
  auto& canvas = scene.CreateObject("Canvas");
  // The controller looks for the canvas as it wakes, before the tagging behaviour starts.
  canvas.tag = "main_canvas";
  canvas.AddComponent<AddTagsMainCanvas>();
  return canvas;
}

engine::SceneBuilder MenuScene(int digit) {
  return [digit](engine::Scene& scene) {
    RegisterTemplates();
    RegisterMenuTemplates();
    auto& canvas = MainCanvas(scene);
    canvas.AddComponent<QuitScript>();
    BuildMenuPanels(canvas);
    // Every link out of the quiz's popups waits for a grown-up's answer.
    AddParentLockPanel(scene);
    auto& controller = scene.CreateObject("GameController");
    // One sounds controller per visit: back from the game the menu's copy of the controller leaves
    // at once, and sounds of its own would start (and take over) before it is gone.
    if (!GameController::Instance->Get()) AddQuizSounds(controller);
    // The controller is added last, because the canvas and its panels must be there when it wakes.
    controller.AddComponent<GameController>();
    (void)digit;
  };
}

}  // namespace

void RegisterBuiltinQuizContent() {
  // The initialiser of a static local runs once, so repeated calls register nothing twice.
  static const bool registered = [] {
    RegisterJson<LoadingSettings>("details/settings/Loading", [] {
      // The settings are read inside the function, so the values at the time it runs count, not
      // those at registration.
      const auto& s = AppSettings::Current();
      return Content::LoadingSettingsJson(s.quizHost, s.QuizContentOnHost(), s.probeAddress);
    });
    RegisterJson<GameSettings>("details/settings/Game", [] { return Content::GameSettingsJson(); });
    for (const auto& entry : Content::Entries()) {
      const std::string quiz(entry.filename);
      // The name is captured by value, as the loop variable is gone by the time the function runs.
      RegisterJson<LocalizationData>("details/localizations/" + quiz, [quiz] { return *Content::LocalizationJson(quiz); });
      RegisterPicture("details/flags/" + quiz, [quiz] { return Content::FlagPng(quiz); });
    }
    for (const auto& segments : Content::PicturePaths())
      RegisterPicture("content" + Joined(segments), [segments] { return Content::PicturePng(segments); });
    RegisterRevealMaterials();
    return true;
  }();
  (void)registered;
}

void AddQuizScenes(engine::BuildList& list) {
  RegisterBuiltinQuizContent();
  for (int digit = 0; digit <= 3; ++digit) {
    list.AddBundled(MenuSceneOf(digit), MenuScene(digit));
    list.AddBundled(GameSceneOf(digit), BuildGameScene);
  }
}

}  // namespace PictureQuiz
