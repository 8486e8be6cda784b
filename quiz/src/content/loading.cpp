/*
 * Works through a queue of batches of loading steps while a loading screen shows the progress.
 * Initialize queues the connection checks for web-stored content, then the game settings and the
 * language's data, and starts the first batch. Update polls the current batch and starts the next
 * once its steps are ready; when the controller has its Categories, it also queues the pictures to
 * preload. A failed step opens an error popup and halts loading. At the end the screen closes
 * after a short delay.
 */
#include "quiz/content/loading.hpp"

#include <algorithm>

#include "engine/core/run.hpp"
#include "engine/web/web_request.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/content/resource_requests.hpp"
#include "quiz/menus/quiz_popups.hpp"

namespace PictureQuiz {
namespace {

constexpr double kScreenCloseDelay = 0.5;
constexpr float kBarEase = 0.1f;

// The bar shows progress by its horizontal scale.
void EaseBarTowards(engine::GameObject& bar, float target) {
  auto& t = bar.transform();
  // Each call covers a tenth of the remaining distance: from 0 towards 1 the scale becomes 0.1,
  // then 0.19. It is called once per Update, so the speed depends on the frame rate.
  t.SetLocalScale(t.localScale() + (engine::Vector3{target, 1, 1} - t.localScale()) * kBarEase);
}

template <class Kind>
std::shared_ptr<ILoadingStep> ResourceStep(LoadingStepData data, std::shared_ptr<const IResource> obj, bool trySync) {
  using R = std::shared_ptr<Kind>;
  // The lambda shares ownership of obj because GetResourceAsync receives only a raw pointer. The
  // controller is looked up when the lambda runs, not when the step is queued, and must exist
  // then.
  return std::make_shared<LoadingStep<R>>(std::move(data), [obj, trySync]() -> CoroutineWithData<R> {
    auto* controller = GameController::Instance->Get();
    return GetResourceAsync<Kind>(*controller, controller->resourcesManager, obj.get(), trySync);
  });
}

std::shared_ptr<ILoadingStep> ProbeStep(LoadingStepData data, std::string url) {
  return std::make_shared<LoadingStep<bool>>(std::move(data), [url]() -> CoroutineWithData<bool> {
    return {*GameController::Instance->Get(), CheckConnection(url)};
  });
}

}  // namespace

engine::Task<bool> CheckConnection(std::string url) {
  auto request = engine::WebRequest::Head(std::move(url));
  co_await request.Send();
  // A HEAD request fetches no body, so only reachability is tested. The result is read before the
  // request is disposed of.
  const bool ok = request.result() == engine::WebResult::Success;
  request.Dispose();
  co_return ok;
}

LoadingStepData LoadingManager::GetLoadingStepData(LoadingStepType type) const {
  auto* controller = GameController::Instance->Get();
  if (!controller || !controller->loadingSettings) return {};
  return controller->loadingSettings->getByTypeAndLanguage(type, controller->CurrentLocalization.filename);
}

void LoadingManager::Initialize() {
  auto* controller = GameController::Instance->Get();
  if (!controller) return;
  if (controller->IsContentStoredOnWebServer()) {
    // Both probes share a batch, so they are started together and both must be ready before the
    // settings are requested.
    EnqueueStepsBatch({ProbeStep(GetLoadingStepData(LoadingStepType::internet_connection), controller->CheckInternetConnectionUrl()),
                       ProbeStep(GetLoadingStepData(LoadingStepType::host_connection),
                                 controller->HttpStorageUrl() + "/Downloads/" + controller->CheckHostConnectionFile())});
  }
  // Settings and game data are separate batches, so the data step starts only once the settings
  // step is ready.
  EnqueueStepsBatch({ResourceStep<GameSettingsResource>(GetLoadingStepData(LoadingStepType::settings), nullptr, false)});
  auto entry = std::make_shared<Localization>(controller->CurrentLocalization);
  EnqueueStepsBatch({ResourceStep<LocalizationDataResource>(GetLoadingStepData(LoadingStepType::game_data), entry, false)});
  if (const auto digit = QuizDigitOfActiveScene()) {
    auto* canvas = Utils::getRootTransform();
    const std::string screen = *digit == 0 ? "DinoLoadingScreen" : "UniverseLoadingScreen";
    // If the template can't be loaded, loadingScreen stays empty and loading goes on without a
    // screen; later uses check the references for that reason.
    if (engine::Resources::Load<engine::ObjectTemplate>(screen)) loadingScreen = engine::Ref(engine::run().Instantiate(screen, canvas));
  }
  if (auto* screen = loadingScreen.Get()) {
    const auto& settings = *controller->loadingSettings;
    const std::string& language = controller->CurrentLocalization.filename;
    if (auto* text = screen->transform().Find("Text")) {
      if (auto* label = text->gameObject().GetComponent<engine::Text>()) {
        loadingText = engine::Ref(*label);
        label->text = settings.getDefaultLoadingBarMessage(language);
      }
    }
    if (auto* bar = screen->transform().Find("Bar")) loadingBarRoot = engine::Ref(bar->gameObject());
    if (auto* bar = screen->transform().Find("Bar/LoadingBar")) loadingBar = engine::Ref(bar->gameObject());
  }
  startingMessage = controller->loadingSettings->getStartingMessage(controller->CurrentLocalization.filename);
  DequeueBatch();
}

void LoadingManager::EnqueueStepsBatch(StepsBatch batch) {
  stepsCount += static_cast<int>(batch.size());
  loadingQueue.push_back(std::move(batch));
}

bool LoadingManager::DequeueBatch() {
  if (!currentSteps.empty()) {
    completedStepsCount += static_cast<int>(currentSteps.size());
    // The loop runs over a copy, so a stepCompleted handler may change currentSteps. The fired
    // flag keeps a step from being reported twice.
    const StepsBatch done = currentSteps;
    for (const auto& step : done) {
      if (step->IsFired()) continue;
      step->SetFired(true);
      if (stepCompleted) stepCompleted(*step);
    }
  }
  if (loadingQueue.empty()) return false;
  currentSteps = std::move(loadingQueue.front());
  loadingQueue.pop_front();
  for (const auto& step : currentSteps) step->Start();
  return true;
}

void LoadingManager::EnqueueCategory(const Category& category) {
  const auto step = GetLoadingStepData(LoadingStepType::resources);
  // A category without pictures has its icon loaded instead. Otherwise up to two level pictures
  // are queued, each as its own batch, so they load one after the other.
  if (category.HasNoImage()) {
    EnqueueStepsBatch({ResourceStep<ContentIconResource>(step, std::make_shared<Category>(category), true)});
    return;
  }
  // A level without a picture is never asked for one: on the host its address does not exist.
  for (const Level* level : {&category.currentLevel, &category.previousLevel})
    if (!level->IsNone() && !level->noImage)
      EnqueueStepsBatch({ResourceStep<LevelImagesResource>(step, std::make_shared<Level>(*level), true)});
}

void LoadingManager::EnqueueResources() {
  auto* controller = GameController::Instance->Get();
  const auto step = GetLoadingStepData(LoadingStepType::resources);
  if (controller->EnableSubcategories() && controller->SubCategories)
    for (const SubCategory& group : *controller->SubCategories)
      EnqueueStepsBatch({ResourceStep<ContentIconResource>(step, std::make_shared<SubCategory>(group), true)});
  // Update calls this method only once Categories is set, which is why it is read unchecked here.
  for (const Category& category : *controller->Categories) EnqueueCategory(category);
  // Language icons are preloaded only if there are at least two languages to choose from.
  if (controller->Localizations().size() >= 2)
    for (const Localization& entry : controller->Localizations())
      EnqueueStepsBatch({ResourceStep<LocalizationIconResource>(step, std::make_shared<Localization>(entry), false)});
}

void LoadingManager::ShowError(const ILoadingStep& failed) {
  isError = true;
  if (auto* controller = GameController::Instance->Get()) controller->OpenErrorPopup(failed.ErrorMessage());
}

float LoadingManager::BarTarget() const {
  // The steps before the pictures fill the first half of the bar: 1 of 2 done gives 0.25. Queueing
  // pictures raises stepsCount, so 2 of 10 done would be 0.2, but the lower limit of 0.5 keeps the
  // bar from running backwards.
  const float p = stepsCount == 0 ? 1.f : static_cast<float>(completedStepsCount) / static_cast<float>(stepsCount);
  return isResourcesEnqueued ? std::max(0.5f, p) : std::min(0.5f, p * 0.5f);
}

void LoadingManager::ShowProgress() {
  std::string message;
  // If several steps are pending, the last one's message is shown; an empty message falls back to
  // startingMessage.
  for (const auto& step : currentSteps)
    if (step->IsPending()) message = step->LoadingMessage();
  if (auto* text = loadingText.Get()) text->text = message.empty() ? startingMessage : message;
  const float target = BarTarget();
  if (auto* bar = loadingBar.Get()) EaseBarTowards(*bar, target);
  if (target >= 1 && !isReady) {
    isReady = true;
    StartCoroutine(CloseScreen());
  }
}

engine::Routine LoadingManager::CloseScreen() {
  // While this waits, Update keeps easing the bar towards full width.
  co_await engine::WaitSeconds{kScreenCloseDelay};
  if (auto* screen = loadingScreen.Get()) engine::run().Destroy(*screen);
  loadingScreen = {};
}

void LoadingManager::Update() {
  if (*QuitScript::isQuit) {
    *QuitScript::isQuit = false;
    // The quit flag is shared, so it is reset before leaving; otherwise the next LoadingManager
    // would destroy itself on its first Update.
    engine::run().Destroy(gameObject());
    return;
  }
  auto* controller = GameController::Instance->Get();
  if (!controller) return;
  // After an error no step is polled and no batch is started any more.
  if (isError && !isReady) return;
  if (!isReady) {
    // This happens as soon as Categories exists, even if the current batch is still running. The
    // flag makes it happen once and also switches BarTarget to the second half.
    if (!isResourcesEnqueued && controller->Categories) {
      EnqueueResources();
      isResourcesEnqueued = true;
      return;
    }
    const auto failed = std::find_if(currentSteps.begin(), currentSteps.end(), [](const auto& s) { return s->IsError(); });
    if (failed != currentSteps.end()) {
      ShowError(**failed);
      return;
    }
    if (std::any_of(currentSteps.begin(), currentSteps.end(), [](const auto& s) { return s->IsPending(); })) ShowProgress();
    if (isReady) return;
    if (std::all_of(currentSteps.begin(), currentSteps.end(), [](const auto& s) { return s->IsReady(); })) {
      // With nothing (more) to preload the counting never reaches the end: loading is done here.
      if (!DequeueBatch() && isResourcesEnqueued) {
        isReady = true;
        StartCoroutine(CloseScreen());
      }
    }
    return;
  }
  if (auto* bar = loadingBar.Get()) EaseBarTowards(*bar, 1);
}

void LoadingCircle::Update() {
  ++frames;
  // The circle turns 36 degrees on every fifth frame, so a full turn takes ten steps, or 50
  // frames.
  if (frames % 5 != 0) return;
  if (auto* target = circle.Get()) target->transform().Rotate(engine::Vector3{0, 0, -36}, engine::Space::World);
}

}  // namespace PictureQuiz
