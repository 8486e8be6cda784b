// What follows a finished level: the next level's game scene or the category-complete panel; the
// share button's screenshot; a resource object dropped after a delay.
#include <filesystem>
#include <set>

#include "engine/core/run.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/resources.hpp"
#include "quiz/content/resource_requests.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/level_frontend_controller.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz/menus/quiz_popups.hpp"

namespace PictureQuiz {
namespace {

using State = LevelStateController;

constexpr std::int64_t kSecondsFromYearOneTo1970 = 62135596800;
constexpr std::int64_t kTicksPerSecond = 10000000;

// The category's right answers over its levels, from its saved progress: its levels less the
// ones it recorded as failed.
std::string RightAnswersText(const Category& category) {
  // A set, so a level recorded as failed twice counts once, and numbers outside the category are
  // ignored. Ten levels with failures 3, 3 and 12 give "9/10".
  std::set<int> failed;
  for (const FailedLevel& level : category.savedData.failedLevels)
    if (level.orderNumber >= 1 && level.orderNumber <= category.Length()) failed.insert(level.orderNumber);
  return std::to_string(category.Length() - static_cast<int>(failed.size())) + "/" + std::to_string(category.Length());
}

void ShowCategoryComplete(const Category& category) {
  auto* screen = LevelFrontendController::Instance->Get();
  if (!screen) return;
  if (auto* text = screen->Text1.Get()) text->text = RightAnswersText(category);
  auto* panel = screen->completePopup.Get();
  if (!panel) return;
  // Without an object named Btns the panel is shown under its present parent.
  if (auto* buttons = engine::run().Find("Btns")) panel->transform().SetParent(&buttons->transform());
  panel->SetActive(true);
}

void OpenMissingPictureError(GameController& controller) {
  const std::string& quiz = controller.CurrentLocalization.filename;
  controller.OpenErrorPopup(controller.loadingSettings ? controller.loadingSettings->getFileNotFoundMessage(quiz) : "");
}

// A picture-less level needs no picture; one that is not at hand is fetched from the host behind
// the spinner, and only a failed fetch stops the quiz.
engine::Routine OpenNextLevel() {
  auto* controller = Controller();
  if (!controller) co_return;
  // A copy held by the coroutine, so the pointer handed to the requests below stays valid across
  // the waits.
  const Level next = controller->CurrentLevel();
  auto manager = controller->resourcesManager;
  bool ready = next.noImage;
  if (!ready && manager) {
    auto found = GetResource<LevelImagesResource>(*manager, &next);
    // An entry alone is not enough; its first picture must be present too.
    ready = found->Count() > 0 && found->GetFirst();
  }
  if (!ready && manager && controller->IsContentStoredOnWebServer()) {
    auto* spinner = Utils::CreateFromPrefab("LoadingCircle", Utils::getRootTransform());
    // Held as a reference because the spinner may be destroyed by something else while the fetch
    // runs.
    const engine::Ref<engine::GameObject> shown(spinner);
    auto request = GetResourceAsync<LevelImagesResource>(*controller, manager, &next, false);
    while (request.state() != ProcessingState::complete) co_await engine::NextFrame{};
    ready = request.result() && request.result()->GetFirst();
    if (auto* s = shown.Get()) engine::run().Destroy(*s);
  }
  // Looked up again because the controller may have gone during the waits, leaving the earlier
  // pointer stale.
  controller = Controller();
  if (!controller) co_return;
  if (!ready) {
    OpenMissingPictureError(*controller);
    co_return;
  }
  engine::Log("Scene loaded -need to change number to name");
  Utils::LoadScene(1);
}

std::int64_t LocalTicks() {
  const auto& clock = engine::run().wallClock();
  const double local = clock.UtcSecondsExact() + clock.OffsetMinutes() * 60.0;
  // Whole seconds and fraction are scaled apart, since a double cannot hold a present-day tick
  // count exactly. A local time of 1.5 gives whole 1 and fraction 5000000; floor keeps the
  // fraction from going negative before 1970.
  const auto whole = static_cast<std::int64_t>(std::floor(local));
  const auto fraction = static_cast<std::int64_t>((local - static_cast<double>(whole)) * kTicksPerSecond);
  return (whole + kSecondsFromYearOneTo1970) * kTicksPerSecond + fraction;
}

}  // namespace

void Utils::OnLevelComplete() {
  auto* controller = Controller();
  if (!controller) return;
  // An index equal to the category's length marks its last level, and then no further level is
  // loaded.
  if (State::currentLevel->index == controller->CurrentCategory.Length()) {
    controller->IsCategoryCompleted = true;
    ShowCategoryComplete(controller->CurrentCategory);
    return;
  }
  // Has to come before the routine starts, because OpenNextLevel reads CurrentLevel at once. The
  // controller runs the routine and so must outlive the fetch.
  controller->LoadNextCategory();
  controller->StartCoroutine(OpenNextLevel());
}

engine::Routine Utils::Share() {
  co_await engine::WaitRealtime{0.1};
  auto& prefs = engine::prefs();
  const std::string stored = prefs.HasKey("scr") ? prefs.GetString("scr") : "defaultScreen.png";
  // The stored name is outside input: it may delete only inside the data folder.
  if (auto old = engine::ResolveInside(engine::run().folders().data, stored)) {
    // The error_code overload does not throw, so a screenshot that cannot be deleted does not stop
    // the new one.
    std::error_code ignored;
    std::filesystem::remove(*old, ignored);
  } else {
    engine::LogWarning("The last screenshot is not in the data folder; nothing was deleted");
  }
  const std::string name = "screen" + std::to_string(LocalTicks()) + ".png";
  // Remembered so that the next share can delete this screenshot; at most one name is kept.
  prefs.SetString("scr", name);
  engine::ScreenCapture::CaptureScreenshot(name);
  // The level stays paused through this wait, leaving time for the capture before play resumes.
  co_await engine::WaitSeconds{0.6};
  *State::isPaused = false;
}

engine::Routine Utils::SpawnResourcesObject(std::string path, float delay, std::string sound,
                                            engine::Ref<engine::GameObject> parent) {
  // The template is loaded before the delay, but the parent is tested after it, since it may be
  // destroyed meanwhile. The sound plays even when nothing is created.
  const auto found = engine::Resources::Load<engine::ObjectTemplate>(path);
  co_await engine::WaitSeconds{delay};
  if (!sound.empty()) PlayAt(sound, 0.6f);
  if (found && parent) engine::run().Instantiate(found->name, &parent->transform());
}

}  // namespace PictureQuiz
