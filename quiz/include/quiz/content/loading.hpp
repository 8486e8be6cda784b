#pragma once
// The loading pipeline: routines that end with a value, loading steps around them, and the
// loading manager that runs the steps batch by batch behind a loading screen.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/content/assets.hpp"

namespace PictureQuiz {

// Runs a routine on the quiz controller's object and keeps what it ended with. Copies share one
// state, so the routine never outlives what it writes to.
template <class R>
class CoroutineWithData {
 public:
  struct State {
    ProcessingState state = ProcessingState::initial;
    R result{};
    std::function<void(const R&)> completed;
  };

  CoroutineWithData(engine::Behaviour& owner, engine::Task<R> target) : state_(std::make_shared<State>()) {
    owner.StartCoroutine(Run(state_, std::move(target)));
  }

  ProcessingState state() const { return state_->state; }
  const R& result() const { return state_->result; }
  void OnCompleted(std::function<void(const R&)> handler) { state_->completed = std::move(handler); }

 private:
  static engine::Routine Run(std::shared_ptr<State> state, engine::Task<R> target) {
    state->state = ProcessingState::pending;
    state->result = co_await std::move(target);
    state->state = ProcessingState::complete;
    if (state->completed) state->completed(state->result);
  }
  std::shared_ptr<State> state_;
};

class ILoadingStep {
 public:
  virtual ~ILoadingStep() = default;
  virtual std::string LoadingMessage() const = 0;
  virtual std::string ErrorMessage() const = 0;
  virtual bool IsPending() const = 0;
  virtual bool IsError() const = 0;
  virtual bool IsFired() const = 0;
  virtual void SetFired(bool fired) = 0;
  virtual bool IsReady() const = 0;
  virtual LoadingStepType Type() const = 0;
  virtual void Start() = 0;
};

// R is bool for a probe, a shared pointer for a resource: its empty value is the failure.
template <class R>
class LoadingStep : public ILoadingStep {
 public:
  using Factory = std::function<CoroutineWithData<R>()>;
  LoadingStep(LoadingStepData data, Factory factory) : data(std::move(data)), factory_(std::move(factory)) {}

  LoadingStepData data;

  std::string LoadingMessage() const override { return data.loadingMessage; }
  std::string ErrorMessage() const override { return data.errorMessage; }
  bool IsPending() const override { return coroutine_ && coroutine_->state() == ProcessingState::pending; }
  bool IsReady() const override { return coroutine_ && coroutine_->state() == ProcessingState::complete; }
  bool IsError() const override { return IsReady() && !static_cast<bool>(coroutine_->result()); }
  bool IsFired() const override { return fired_; }
  void SetFired(bool fired) override { fired_ = fired; }
  LoadingStepType Type() const override { return data.type; }
  void Start() override { coroutine_.emplace(factory_()); }
  R Payload() const { return coroutine_ ? coroutine_->result() : R{}; }
  bool Started() const { return coroutine_.has_value(); }

 private:
  Factory factory_;
  std::optional<CoroutineWithData<R>> coroutine_;
  bool fired_ = false;
};

using StepsBatch = std::vector<std::shared_ptr<ILoadingStep>>;

// HEAD of `url`: true when it answered without a network or HTTP error.
engine::Task<bool> CheckConnection(std::string url);

class LoadingManager : public engine::Script<LoadingManager> {
 public:
  static void Describe(engine::ClassBuilder<LoadingManager>& c) { c.Name("LoadingManager"); }

  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::Text> loadingText;
  engine::Ref<engine::GameObject> loadingBarRoot;
  engine::Ref<engine::GameObject> loadingBar;
  std::string startingMessage;
  std::deque<StepsBatch> loadingQueue;
  StepsBatch currentSteps;
  std::function<void(ILoadingStep&)> stepCompleted;
  bool isReady = false;
  bool isError = false;
  bool isResourcesEnqueued = false;
  int stepsCount = 0;
  int completedStepsCount = 0;

  void Initialize();
  void EnqueueStepsBatch(StepsBatch batch);
  bool DequeueBatch();
  const StepsBatch* PeekBatch() const { return loadingQueue.empty() ? nullptr : &loadingQueue.front(); }
  LoadingStepData GetLoadingStepData(LoadingStepType type) const;
  bool IsReady() const { return isReady; }
  bool IsError() const { return isError; }
  bool LoadingScreenClosed() const { return !loadingScreen; }
  // Where the bar heads: half the way for settings and content, the rest for the pictures.
  float BarTarget() const;

  void Update() override;

 private:
  void EnqueueResources();
  void EnqueueCategory(const Category& category);
  void ShowError(const ILoadingStep& failed);
  void ShowProgress();
  engine::Routine CloseScreen();
};

// A spinner: a tenth of a turn every fifth frame.
class LoadingCircle : public engine::Script<LoadingCircle> {
 public:
  static void Describe(engine::ClassBuilder<LoadingCircle>& c) { c.Name("LoadingCircle"); }
  engine::Ref<engine::GameObject> circle;
  int frames = 0;
  void Update() override;
};

}  // namespace PictureQuiz
