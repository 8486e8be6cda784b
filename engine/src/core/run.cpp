/*
 * Carries one engine run from boot to teardown and owns its scenes, objects, bundles and physics
 * worlds. Boot loads the scene at build index 0, and each Frame then goes through a fixed order of
 * phases, with destroys, loads and unloads last. New behaviours wait in newBehaviours_ until they
 * are merged into sorted phase lists, while destroyed ones leave nulls there until the frame ends.
 * Script calls mostly queue work (invokes, delayed destroys, scene changes) that the frame applies
 * later. Behaviour callbacks can re-enter this class, so loops walk by index, take their list out
 * first or hold Refs.
 */
#include "engine/core/run.hpp"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/physics2d_pick.hpp"
#include "engine/physics3d/physics.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/camera.hpp"

namespace engine {

namespace {
// Not owned. The constructor, Boot, Frame, Quit and the destructor each point it at their own run,
// so with several runs alive it follows the one driven last.
Run* current = nullptr;
}  // namespace

// The cache path is read from config_ because the parameter has already been moved from, so
// config_ has to be declared ahead of downloadCache_.
Run::Run(RunConfig config) : config_(std::move(config)), downloadCache_(config_.folders.data / "BundleCache") {
  if (!config_.build) config_.build = std::make_shared<BuildList>();
  current = this;
  clock_.frameStep = config_.frameStep;
  clock_.maximumDeltaTime = config_.maximumDeltaTime;
  random_.Seed(config_.seed);
  // This scene holds what outlives scene changes. It has build index -1, loadedScenes() leaves it
  // out so a single load does not unload it, and being first in the list it is torn down last.
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1, nextSceneHandle_++));
  persistent_ = scenes_.back().get();
  web_ = std::make_unique<WebService>();
  web_->Attach(*this);
  pointerPicking_.AddPicker(PickCollider2D);
  pointerPicking_.AddPicker(PickCollider3D);
}

Run::~Run() {
  current = this;
  if (!ended_) Teardown(false);
  routines_.DestroyAll();
  // A run that took over in the meantime keeps its place. Otherwise the members are destroyed
  // after this body with no current run set.
  if (current == this) current = nullptr;
}

Run& Run::Current() {
  if (!current) throw std::logic_error("no engine run in progress");
  return *current;
}

Run* Run::CurrentOrNull() { return current; }

void Run::Write(LogLevel level, std::string text) { log_.Write(level, std::move(text), clock_.realtimeSinceStartup); }

void Run::Boot() {
  current = this;
  // Statics are reset and the preferences loaded before the first scene is built, because its
  // Awake calls run inside ApplyLoad below and may read both.
  ResetStatics();
  std::filesystem::create_directories(config_.folders.data);
  std::filesystem::create_directories(config_.folders.temporary);
  if (auto warning = prefs_.Load(config_.folders.data / kPrefsFileName)) LogWarning(*warning);
  // Set even when the build has no first scene, so Frame still runs with only the persistent
  // scene.
  booted_ = true;
  if (!config_.build->At(0)) {
    LogError("The build has no scene at index 0");
    return;
  }
  ApplyLoad(0, LoadSceneMode::Single);
}

// ---- frames ----

bool Run::RunsBefore(const Behaviour* a, const Behaviour* b) {
  // A lower execution order goes first and ties fall back to the order of adding. Order -5 with
  // sequence 9 runs before order 0 with sequence 2, which runs before order 0 with sequence 3.
  const int orderA = ExecutionOrderOf(a->Class()), orderB = ExecutionOrderOf(b->Class());
  return orderA != orderB ? orderA < orderB : a->sequence_ < b->sequence_;
}

void Run::MergeNewBehaviours() {
  if (newBehaviours_.empty()) return;
  // Nulls left by Forget have to go before the search below, since RunsBefore dereferences both of
  // its arguments.
  std::erase(behaviours_, nullptr);
  for (auto* b : newBehaviours_) {
    if (!b->Alive()) continue;
    // The list is already sorted, so inserting at the upper bound keeps it sorted and puts a
    // newcomer behind those of equal rank.
    auto at = std::upper_bound(behaviours_.begin(), behaviours_.end(), b, RunsBefore);
    behaviours_.insert(at, b);
  }
  newBehaviours_.clear();
  ListByPhase();
}

// Taken from behaviours_ as a whole, so every list keeps its order exactly.
void Run::ListByPhase() {
  for (auto& list : phaseLists_) list.clear();
  unstarted_.clear();
  for (auto* b : behaviours_) {
    if (b->overrides_.fixedUpdate) phaseLists_[kFixedUpdate].push_back(b);
    if (b->overrides_.update) phaseLists_[kUpdate].push_back(b);
    if (b->overrides_.lateUpdate) phaseLists_[kLateUpdate].push_back(b);
    // Behaviours that are inactive or disabled are listed too and stay here until RunStarts finds
    // them able to start.
    if (!b->started_) unstarted_.push_back(b);
  }
}

void Run::Forget(Behaviour* b) {
  const auto drop = [b](std::vector<Behaviour*>& list) {
    // Slots are nulled instead of erased because a callback may destroy behaviours while
    // ForEachActive or RunStarts is walking these lists by index. Erasing would shift the rest and
    // make the walk miss one.
    std::replace(list.begin(), list.end(), b, static_cast<Behaviour*>(nullptr));
  };
  drop(behaviours_);
  if (b->overrides_.fixedUpdate) drop(phaseLists_[kFixedUpdate]);
  if (b->overrides_.update) drop(phaseLists_[kUpdate]);
  if (b->overrides_.lateUpdate) drop(phaseLists_[kLateUpdate]);
  drop(unstarted_);  // it may have started in the pass still going
  // Tells Frame to squeeze out the nulls once its passes are over.
  forgotten_ = true;
  std::erase(newBehaviours_, b);
  std::erase(builtBehaviours_, b);
}

template <class F>
void Run::ForEachActive(PhaseList phase, F&& call) {
  // A behaviour created during Update is merged before LateUpdate, but it has not started yet, so
  // the test below passes over it until RunStarts has reached it in a later frame.
  MergeNewBehaviours();
  const auto& list = phaseLists_[phase];
  // The count is taken once so the pass does not reach entries added behind it. The second bound
  // in the loop covers a list that has become shorter.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n && i < list.size(); ++i) {
    Behaviour* b = list[i];
    // isActiveAndEnabled, in the order that passes over a pooled object soonest.
    if (!b || !b->started_ || !b->enabled_ || !b->gameObject().activeInHierarchy() || !b->Alive()) continue;
    call(*b);
  }
}

void Run::RunStarts() {
  // Awaken, OnEnabledChanged and OnActiveChanged raise startsDue_. Without it or a new behaviour,
  // nothing can have become ready, and the scan is skipped.
  if (!startsDue_ && newBehaviours_.empty()) return;
  // Behaviours created by a Start run their own Start in the same phase.
  for (int pass = 0; pass < 16; ++pass) {
    MergeNewBehaviours();
    // Cleared before the calls, so a Start that enables or activates something raises it again.
    // The limit of 16 passes keeps Starts that go on creating behaviours from holding up the frame
    // forever.
    startsDue_ = false;
    bool any = false;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
      Behaviour* b = unstarted_[i];
      if (!b || b->started_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
      // Set before the call, so a nested look at this behaviour does not start it a second time.
      b->started_ = true;
      any = true;
      Guarded(*b, "Start", [b] { b->Start(); });
    }
    std::erase_if(unstarted_, [](const Behaviour* b) { return !b || b->started_; });
    // A pass that started something is followed by another, because that Start may have enabled an
    // entry the loop had already passed.
    if (!any && newBehaviours_.empty()) return;
  }
  startsDue_ = true;  // passes left over: look again next frame
}

void Run::Frame() {
  // An ended, paused or not yet booted run ignores the call entirely, so its clocks stand still as
  // well.
  if (ended_ || paused_ || !booted_) return;
  current = this;
  clock_.AdvanceFrame();
  wallClock_.Advance(clock_.frameStep);
  input_.BeginFrame();
  // Messages collected in workerLog_ are written here and get this frame's time, not the time they
  // were produced.
  for (auto& [level, text] : workerLog_->Take()) Write(level, std::move(text));
  // A hook may add another (a service used for the first time from an answer it delivers).
  for (std::size_t i = 0; i < frameHooks_.size(); ++i) {
    // A copy, because a hook that adds another can make the vector reallocate and destroy the
    // function while it is running.
    const auto hook = frameHooks_[i];
    hook();
  }
  // Starts come ahead of the fixed steps and Update, so a behaviour ready at this point has had
  // its Start before its first FixedUpdate or Update.
  RunStarts();
  while (clock_.fixedAccumulator >= clock_.fixedDeltaTime && clock_.fixedDeltaTime > 0) {
    // Whole steps are taken and the rest is carried over. With a step of 0.02 and 0.05 gathered,
    // two steps run and about 0.01 stays for the next frame. A step length of zero would never
    // drain the sum, hence the second condition.
    clock_.fixedAccumulator -= clock_.fixedDeltaTime;
    // A fixed step reads its own length as the frame's time.
    const double frameDelta = clock_.deltaTime;
    clock_.deltaTime = clock_.fixedDeltaTime;
    ForEachActive(kFixedUpdate, [this](Behaviour& b) { Guarded(b, "FixedUpdate", [&] { b.FixedUpdate(); }); });
    // Each world steps after the FixedUpdate calls, so forces and moves made there count in the
    // same step. A world that was never asked for is null and is skipped.
    if (physics2d_) physics2d_->Step(static_cast<float>(clock_.fixedDeltaTime));
    if (physics3d_) physics3d_->Step(static_cast<float>(clock_.fixedDeltaTime));
    clock_.deltaTime = frameDelta;
  }
  SendPointerEvents();
  ForEachActive(kUpdate, [this](Behaviour& b) { Guarded(b, "Update", [&] { b.Update(); }); });
  routines_.StepFrame(clock_.frameCount, clock_.time, clock_.realtimeSinceStartup);
  RunInvokes();
  ForEachActive(kLateUpdate, [this](Behaviour& b) { Guarded(b, "LateUpdate", [&] { b.LateUpdate(); }); });
  display_.DrawFrame();
  routines_.StepEndOfFrame(clock_.frameCount);
  // Destroys wait until after drawing and the end-of-frame routines, so an object destroyed in
  // Update still takes part in the rest of its frame.
  ApplyDeferredDestroys();
  // Before the loads: a scene they bring in has its first frame still to come.
  for (auto& scene : scenes_) scene->firstFrameDone_ = true;
  ApplyPendingLoads();
  // Compacting is left to this point because no phase list is being walked any more. RunStarts
  // cleans unstarted_ by itself.
  if (std::exchange(forgotten_, false)) {
    std::erase(behaviours_, nullptr);
    for (auto& list : phaseLists_) std::erase(list, nullptr);
  }
}

void Run::SendPointerEvents() {
  // Frame calls this between the fixed steps and the Update pass, so what the handlers change is
  // visible to Update in the same frame.
  mouseEvents_.Follow(input_, pointerPicking_);
  eventSystem_.FollowTouches(input_, pointerPicking_);
}

PhysicsWorld3D& Run::physics3d() {
  // Built on first use, so Frame has no 3D world to step until one is asked for. It shares
  // placementChanges_ with the 2D world, and the object code in this file records its changes
  // there.
  if (!physics3d_) physics3d_ = std::make_unique<PhysicsWorld3D>(placementChanges_);
  return *physics3d_;
}

PhysicsWorld2D& Run::physics2d() {
  if (!physics2d_) physics2d_ = std::make_unique<PhysicsWorld2D>(placementChanges_);
  return *physics2d_;
}

void Run::Frames(int count) {
  for (int i = 0; i < count && !ended_; ++i) Frame();
}

void Run::Pause() {
  if (paused_ || ended_) return;
  // Set before the callbacks, so a handler that calls Pause again returns at once.
  paused_ = true;
  for (auto* b : Behaviours()) Guarded(*b, "OnApplicationPause", [b] { b->OnApplicationPause(true); });
  // A phone may end a paused app without a word: what was saved must be on disk by now.
  prefs_.Flush();
}

void Run::Resume() {
  if (!paused_ || ended_) return;
  paused_ = false;
  for (auto* b : Behaviours()) Guarded(*b, "OnApplicationPause", [b] { b->OnApplicationPause(false); });
}

void Run::AdvanceWithoutFrames(double seconds) {
  // Only real time and the wall clock move. Invokes and delayed destroys are measured in
  // clock_.time, so they come no closer to being due.
  clock_.realtimeSinceStartup += seconds;
  wallClock_.Advance(seconds);
}

void Run::Quit() {
  if (ended_) return;
  current = this;
  // The handlers run before the preferences are saved, so values they set reach the disk.
  // OnDisable and OnDestroy follow in Teardown.
  for (auto* b : Behaviours()) Guarded(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
  if (!prefs_.Save() || !prefs_.Flush()) LogError("Could not write the preferences file");
  Teardown(true);
}

void Run::Kill() {
  // Ends the run without OnApplicationQuit, OnDisable or OnDestroy. Quit is the way out that calls
  // them.
  if (ended_) return;
  prefs_.Flush();  // saves made before the end are written; nothing new is saved
  Teardown(false);
}

void Run::Teardown(bool callbacks) {
  // Raised first, so Frame, Quit or Kill called from a handler during the teardown returns without
  // doing anything.
  ended_ = true;
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    for (auto* root : (*it)->GetRootGameObjects()) DestroyObjectNow(*root, callbacks);
  // The queues are emptied after the objects are gone, since OnDisable and OnDestroy handlers can
  // still add to them.
  routines_.DestroyAll();
  invokes_.clear();
  deferred_.clear();
  pendingLoads_.clear();
  pendingUnloads_.clear();
}

// ---- invokes ----

void Run::AddInvoke(Behaviour& owner, const std::string& method, double delay, double rate) {
  // Due times are in clock_.time. At time 3 with a delay of 0.5 and a rate of 2 the calls fall due
  // at 3.5, 5.5 and 7.5, while a rate of 0 gives one call. The method name is looked up only when
  // the call is due.
  invokes_.push_back({Ref<Behaviour>(owner), method, clock_.time + delay, rate});
}

void Run::CancelInvokes(Behaviour& owner, const std::string* method) {
  // A null method cancels everything this owner has queued.
  std::erase_if(invokes_, [&](const InvokeEntry& e) {
    return e.owner.Get() == &owner && (!method || e.method == *method);
  });
}

bool Run::HasInvoke(const Behaviour& owner, const std::string& method) const {
  for (auto& e : invokes_)
    if (e.owner.Get() == &owner && e.method == method) return true;
  return false;
}

void Run::RunInvokes() {
  std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.owner; });
  for (std::size_t i = 0; i < invokes_.size(); ++i) {
    // The size is read anew each time round because a called method can add invokes. One added
    // with no delay is already due and runs later in this same pass.
    if (invokes_[i].due > clock_.time || !invokes_[i].owner) continue;
    // Works on a copy, as the call below may grow the vector and move the entry.
    auto entry = invokes_[i];
    // A repeat counts from its due time instead of the present, which keeps the beat: due at 2.0
    // with rate 0.5 and called at 2.1, it is next due at 2.5. A single call has its owner reset
    // before it runs, so HasInvoke no longer finds it and the last line removes it.
    if (entry.rate > 0) invokes_[i].due += entry.rate;
    else invokes_[i].owner.Reset();
    Behaviour& target = *entry.owner;
    const auto* method = target.Class().FindMethod(entry.method);
    if (!method || !method->params.empty()) {
      LogError("Trying to Invoke method: " + target.Class().name + "." + entry.method + " couldn't be called.");
      continue;
    }
    Guarded(target, entry.method.c_str(), [&] { method->Call(target, {}); });
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.owner; });
}

// ---- objects ----

GameObject& Run::CreateObject(std::string name, Scene* scene) {
  // With no scene given, the object goes to the active one, or to the persistent scene while none
  // is active.
  if (!scene) scene = active_ ? active_ : persistent_;
  objects_.push_back(std::make_unique<GameObject>(std::move(name), scene, *this));
  GameObject& object = *objects_.back();
  scene->roots_.push_back(&object);
  return object;
}

void Run::OnComponentAdded(Component& component) {
  // What the physics worked out from the object's components (who hears its contacts) is due again.
  placementChanges_.Record(component.gameObject());
  if (auto* camera = dynamic_cast<Camera*>(&component)) display_.Add(*camera);
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  if (b->Class().hearsVisibility) display_.AddVisibilityListener(*b);
  b->sequence_ = nextSequence_++;
  // A subclass that inherits its parent's description may override what the parent does not.
  const ClassInfo& info = b->Class();
  b->overrides_ = info.type && typeid(*b) == *info.type ? info.overrides : Overrides{};
  newBehaviours_.push_back(b);
  // While a scene is being built nothing wakes up. ApplyLoad awakens the collected behaviours
  // afterwards, in execution order and with the whole scene in place.
  if (building_ > 0) {
    builtBehaviours_.push_back(b);
    return;
  }
  // Outside a build, Awake and OnEnable run before this call returns, while Start waits for
  // RunStarts.
  if (b->gameObject().activeInHierarchy()) Awaken(*b);
}

void Run::Awaken(Behaviour& b) {
  startsDue_ = true;
  if (!b.awoken_) {
    // Marked before the call so that toggling the object from inside Awake does not run Awake
    // twice.
    b.awoken_ = true;
    Guarded(b, "Awake", [&] { b.Awake(); });
  }
  // Everything is tested again because Awake may have destroyed, disabled or deactivated the
  // behaviour. A disabled one gets Awake but no OnEnable until it is switched on.
  if (b.Alive() && b.enabled_ && !b.enabledCalled_ && b.gameObject().activeInHierarchy()) {
    b.enabledCalled_ = true;
    Guarded(b, "OnEnable", [&] { b.OnEnable(); });
  }
}

void Run::Deactivate(Behaviour& b) {
  // OnDisable is sent only to match an earlier OnEnable, so calling this for a behaviour that was
  // never enabled does nothing.
  if (b.enabledCalled_) {
    b.enabledCalled_ = false;
    Guarded(b, "OnDisable", [&] { b.OnDisable(); });
  }
}

void Run::OnEnabledChanged(Behaviour& b) {
  startsDue_ = true;
  // On an inactive object the flag has no effect yet, and OnActiveChanged deals with it when the
  // object becomes active.
  if (building_ > 0 || !b.gameObject().activeInHierarchy()) return;
  if (b.enabled_) Awaken(b);
  else Deactivate(b);
}

namespace {
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  // Parents are listed before their children, and the callers send their callbacks in that order.
  out.push_back(&root);
  for (auto* child : root.transform().children()) CollectTree(child->gameObject(), out);
}
}  // namespace

void Run::OnActiveChanged(GameObject& object, bool wasActive) {
  startsDue_ = true;
  const bool nowActive = object.activeInHierarchy();
  // Nothing changes for the tree when a parent still keeps the object inactive.
  if (wasActive == nowActive || building_ > 0) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  // Gathered as Refs before the first callback, since a handler may destroy or move objects that
  // are still to come.
  std::vector<Ref<Behaviour>> affected;
  for (auto* o : tree)
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->Alive()) affected.emplace_back(b);
  for (auto& ref : affected) {
    if (!ref) continue;
    if (nowActive) {
      Awaken(*ref);
    } else {
      Deactivate(*ref);
      // Deactivating ends the routines for good. Disabling just the behaviour goes through
      // OnEnabledChanged, which leaves them running.
      routines_.StopAll(ref->Id());
    }
  }
}

void Run::Destroy(Object& object, double delay) {
  if (!object.Alive()) return;
  // The life record is kept beside the raw pointer so that ApplyDeferredDestroys can tell whether
  // the object is gone before it touches the pointer. With no delay the object goes at the end of
  // the current frame.
  deferred_.push_back({object.Life(), &object, clock_.time + delay});
}

void Run::DestroyImmediate(Object& object) {
  if (!object.Alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(&object)) DestroyObjectNow(*go, true);
  else if (auto* c = dynamic_cast<Component*>(&object)) DestroyComponentNow(*c, true);
}

void Run::ApplyDeferredDestroys() {
  if (deferred_.empty()) return;
  // Due entries are moved out first because OnDestroy may call Destroy and grow deferred_. Such
  // additions wait for a later frame.
  std::vector<DeferredDestroy> due;
  std::erase_if(deferred_, [&](const DeferredDestroy& d) {
    if (!d.life->alive) return true;
    if (d.due > clock_.time) return false;
    due.push_back(d);
    return true;
  });
  // Life is checked again since an earlier entry may have taken this one with it, such as a parent
  // and its child both destroyed in one frame.
  for (auto& d : due)
    if (d.life->alive) DestroyImmediate(*d.object);
}

void Run::DestroyComponentNow(Component& component, bool callbacks) {
  if (!component.Alive()) return;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    if (callbacks) {
      Deactivate(*b);
      // Runs before MarkDead, so the handler still sees a live component. One that never had Awake
      // gets no OnDestroy.
      if (b->awoken_) Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    routines_.StopAll(b->Id());
    Forget(b);
  }
  component.MarkDead();
  placementChanges_.RecordDestroyed();
  auto& list = component.gameObject().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
  if (it != list.end()) {
    // Ownership leaves the list before the component is freed, so its destructor runs with the
    // list already in order.
    auto owned = std::move(*it);
    list.erase(it);
  }
}

void Run::DestroyObjectNow(GameObject& object, bool callbacks) {
  if (!object.Alive() || object.destroying_) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  // The whole tree is marked before the first callback, so a handler that destroys any object in
  // it returns at the top of this method.
  for (auto* o : tree) o->destroying_ = true;
  std::vector<Ref<Behaviour>> behaviours;
  for (auto* o : tree)
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
  if (callbacks) {
    // The entire tree gets OnDisable before the first OnDestroy runs. Each Ref is tested because a
    // handler may have destroyed one of the other components.
    for (auto& b : behaviours)
      if (b) Deactivate(*b);
    for (auto& b : behaviours)
      if (b && b->awoken_) Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
  }
  for (auto& b : behaviours)
    if (b) {
      routines_.StopAll(b->Id());
      Forget(b.Get());
    }
  // Only the top is detached, as the objects below it go together with it.
  object.transform_.Detach();
  for (auto* o : tree) {
    for (auto& c : o->components_) c->MarkDead();
    o->MarkDead();
  }
  placementChanges_.RecordDestroyed();
  // All of the tree is dead by now, so one sweep frees it.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->Alive(); });
}

void Run::DontDestroyOnLoad(GameObject& object) {
  if (object.transform().parent()) {
    LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  // A second call must not enter the object twice among the persistent roots.
  if (&object.scene() == persistent_) return;
  object.transform_.Detach();
  object.SetScene(persistent_);
  persistent_->roots_.push_back(&object);
}

namespace {
GameObject* FindBelow(GameObject& root, std::string_view path) {
  if (!root.activeInHierarchy()) return nullptr;
  const auto slash = path.find('/');
  const auto head = path.substr(0, slash);
  // The first part of the path has to name this object and the rest is tried on its children. For
  // "A/B/C" the root must be A, and each child is then asked for "B/C", so a second B is tried
  // when the first has no C.
  if (root.name != head) return nullptr;
  if (slash == std::string_view::npos) return &root;
  const auto rest = path.substr(slash + 1);
  for (auto* child : root.transform().children())
    if (auto* found = FindBelow(child->gameObject(), rest)) return found;
  return nullptr;
}
}  // namespace

GameObject* Run::Find(std::string_view nameOrPath) const {
  const bool anyDepth = nameOrPath.starts_with("*/");
  if (anyDepth) nameOrPath.remove_prefix(2);
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (auto* o : AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    const bool candidateRoot = anyDepth || !o->transform().parent();
    if (isPath || anyDepth) {
      if (candidateRoot)
        if (auto* found = FindBelow(*o, nameOrPath)) return found;
    } else if (o->name == nameOrPath) {
      return o;
    }
  }
  return nullptr;
}

GameObject* Run::FindWithTag(std::string_view tag) const {
  for (auto* o : AllObjects())
    if (o->activeInHierarchy() && o->tag == tag) return o;
  return nullptr;
}

std::vector<GameObject*> Run::AllObjects() const {
  // Live objects in the order they were created, which decides the winner when Find or FindWithTag
  // has several matches.
  std::vector<GameObject*> live;
  live.reserve(objects_.size());
  for (auto& o : objects_)
    if (o->Alive()) live.push_back(o.get());
  return live;
}

std::vector<Behaviour*> Run::Behaviours() const {
  std::vector<Behaviour*> live;
  for (auto& o : objects_)
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->Alive()) live.push_back(b);
  // Sorted by when they were added, not by execution order. Pause, Resume and Quit call their
  // handlers in this sequence, inactive objects included.
  std::sort(live.begin(), live.end(), [](Behaviour* a, Behaviour* b) { return a->sequence_ < b->sequence_; });
  return live;
}

// ---- bundles ----

AssetBundle& Run::AddBundle(std::unique_ptr<AssetBundle> bundle) {
  bundles_.push_back(std::move(bundle));
  return *bundles_.back();
}

void Run::UnloadBundle(AssetBundle& bundle, bool unloadAllLoadedObjects) {
  auto it = std::find_if(bundles_.begin(), bundles_.end(), [&](const auto& b) { return b.get() == &bundle; });
  if (it == bundles_.end()) return;
  // Out of the list and dead before any OnDestroy runs, so a handler that unloads it again finds nothing.
  std::unique_ptr<AssetBundle> owned = std::move(*it);
  bundles_.erase(it);
  bundle.MarkDead();
  if (bundle.manifest_) bundle.manifest_->MarkDead();
  if (bundle.retainsDownloadCache_) downloadCache_.Release();
  if (!unloadAllLoadedObjects) return;
  // Taken out of the bundle so that handlers cannot change the list during the walk. Entries are
  // tested one by one, as destroying an object may take others in the list with it.
  const auto doomed = std::move(bundle.madeObjects_);
  for (auto& made : doomed)
    if (made) DestroyImmediate(*made);
}

std::vector<AssetBundle*> Run::LoadedBundles() const {
  std::vector<AssetBundle*> list;
  for (auto& b : bundles_) list.push_back(b.get());
  return list;
}

// ---- scenes ----

std::vector<Scene*> Run::loadedScenes() const {
  // A separate list, which lets a caller unload scenes while walking it although UnloadScene
  // erases from scenes_.
  std::vector<Scene*> list;
  for (auto& s : scenes_)
    if (s.get() != persistent_) list.push_back(s.get());
  return list;
}

AssetBundle* Run::BundleListing(const std::string& scene) const {
  for (auto& bundle : bundles_)
    if (bundle->ListsScene(scene)) return bundle.get();
  return nullptr;
}

void Run::RefuseUnknownScene(const std::string& name) {
  LogError("Scene '" + name +
           "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has not "
           "been loaded.");
}

std::optional<Run::SceneSource> Run::Resolve(const std::string& name) {
  // The build list wins over bundles. A bundled scene needs both a builder in the build list and a
  // loaded bundle naming it, and it carries index -1.
  if (auto index = config_.build->IndexOf(name)) return SceneSource{*index, name, {}};
  if (config_.build->Bundled(name))
    if (auto* bundle = BundleListing(name)) return SceneSource{-1, name, Ref<AssetBundle>(bundle)};
  RefuseUnknownScene(name);
  return std::nullopt;
}

bool Run::CheckIndex(int buildIndex) {
  if (config_.build->At(buildIndex)) return true;
  LogError("Cannot load scene: Invalid scene index " + std::to_string(buildIndex) +
                                   ". The scene is not in the build list.");
  return false;
}

bool Run::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto source = Resolve(name);
  if (!source) return false;
  // Only queued here, so true means the load was accepted. The current scenes stay until the end
  // of the frame.
  pendingLoads_.push_back({std::move(*source), mode, nullptr});
  return true;
}

bool Run::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (!CheckIndex(buildIndex)) return false;
  pendingLoads_.push_back({{buildIndex, config_.build->At(buildIndex)->name, {}}, mode, nullptr});
  return true;
}

std::shared_ptr<AsyncSceneLoad> Run::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncSceneLoad>();
  auto source = Resolve(name);
  if (!source) {
    // A refused load still returns an operation, already done and failed, so the caller has no
    // null to handle.
    op->failed_ = op->done_ = true;
    return op;
  }
  pendingLoads_.push_back({std::move(*source), mode, op});
  return op;
}

std::shared_ptr<AsyncSceneLoad> Run::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncSceneLoad>();
  if (!CheckIndex(buildIndex)) {
    op->failed_ = op->done_ = true;
    return op;
  }
  pendingLoads_.push_back({{buildIndex, config_.build->At(buildIndex)->name, {}}, mode, op});
  return op;
}

bool Run::IsLoadPending(const std::string& name) const {
  return std::any_of(pendingLoads_.begin(), pendingLoads_.end(),
                     [&](const PendingLoad& load) { return load.source.name == name; });
}

void Run::ApplyPendingLoads() {
  // An immediate load applies at the end of the frame that asked for it; an asynchronous one
  // reports progress for a frame, then applies once activation is allowed.
  auto pending = std::move(pendingLoads_);
  // Loads requested by handlers during this pass collect in the emptied queue and wait for the
  // next frame.
  pendingLoads_.clear();
  std::vector<PendingLoad> keep;
  for (auto& load : pending) {
    if (ended_) return;
    if (load.op) {
      // Asked for in frame 10, a load is set to 0.9 at the end of that frame and applied at the
      // end of frame 11, or later if activation is held back.
      if (load.op->progress_ < 0.9f || !load.op->allowSceneActivation) {
        load.op->progress_ = 0.9f;
        keep.push_back(load);
        continue;
      }
      load.op->failed_ = !ApplyLoad(load.source, load.mode);
      load.op->progress_ = 1;
      load.op->done_ = true;
    } else {
      ApplyLoad(load.source, load.mode);
    }
  }
  // Loads still waiting go ahead of newly requested ones, which keeps the order of the requests.
  pendingLoads_.insert(pendingLoads_.begin(), keep.begin(), keep.end());
  // Unloads come after the loads, so a scene that has just arrived counts when the last loaded
  // scene is protected.
  ApplyPendingUnloads();
}

void Run::UnloadScene(Scene& scene) {
  for (auto* root : scene.GetRootGameObjects()) DestroyObjectNow(*root, true);
  scene.loaded_ = false;
  // Cleared so it does not point at a freed scene. The caller picks the next active one, and the
  // reference passed in is invalid after the erase.
  if (active_ == &scene) active_ = nullptr;
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void Run::ApplyLoad(int buildIndex, LoadSceneMode mode) {
  if (const SceneEntry* entry = config_.build->At(buildIndex)) ApplyLoad(SceneSource{buildIndex, entry->name, {}}, mode);
}

bool Run::ApplyLoad(const SceneSource& source, LoadSceneMode mode) {
  const SceneBuilder* build = nullptr;
  Ref<AssetBundle> bundle;
  if (source.buildIndex >= 0) {
    const SceneEntry* entry = config_.build->At(source.buildIndex);
    if (!entry) return false;
    build = &entry->build;
  } else {
    // The bundle may have been unloaded since the load was asked for; the scene then needs
    // another loaded bundle that lists it.
    bundle = source.bundle ? source.bundle : Ref<AssetBundle>(BundleListing(source.name));
    build = config_.build->Bundled(source.name);
    // Checked before any scene is unloaded, so a refused load leaves the present scenes as they
    // are.
    if (!bundle || !build) {
      RefuseUnknownScene(source.name);
      return false;
    }
  }
  if (mode == LoadSceneMode::Single)
    for (auto* s : loadedScenes()) UnloadScene(*s);
  scenes_.push_back(std::make_unique<Scene>(source.name, source.buildIndex, nextSceneHandle_++));
  Scene& scene = *scenes_.back();
  // Set before the builder runs, so in a single load objects created without a scene land in the
  // new one. An additive scene becomes active only when there is no other.
  if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
  ++building_;
  try {
    if (*build) (*build)(scene);
  } catch (const std::exception& e) {
    // A failed build is logged, and what was made so far is kept and awakened like a complete
    // scene.
    LogError("Building scene '" + source.name + "' failed: " + e.what());
  }
  --building_;
  // Read through the Ref: an OnDestroy of the scenes unloaded above may have unloaded the bundle.
  if (bundle)
    for (auto* root : scene.GetRootGameObjects()) bundle->AddMadeObject(*root);
  auto built = std::move(builtBehaviours_);
  builtBehaviours_.clear();
  // Awake follows execution order across the scene, not the order in which the builder added
  // things. Refs are used afterwards because one Awake may destroy a behaviour that is still
  // waiting.
  std::stable_sort(built.begin(), built.end(), RunsBefore);
  std::vector<Ref<Behaviour>> refs(built.begin(), built.end());
  for (auto& b : refs)
    if (b && b->gameObject().activeInHierarchy()) Awaken(*b);
  for (auto& observer : sceneObservers_) observer(scene, mode);
  // A copy is walked, since a handler may add or remove subscriptions. By this point Awake and
  // OnEnable have run, but Start has not.
  auto subs = sceneLoaded_;
  for (auto& sub : subs)
    if (sub.owner) sub.handler(scene, mode);
  std::erase_if(sceneLoaded_, [](const SceneLoadedSub& s) { return !s.owner; });
  return true;
}

// ---- scene unloading ----

bool Run::CheckUnloadable(Scene* scene, const std::string& name) {
  if (!scene) {
    LogError("Scene to unload is invalid: '" + name + "' is not loaded.");
    return false;
  }
  // The persistent scene is not counted, so at least one ordinary scene always remains after an
  // unload.
  if (loadedScenes().size() <= 1) {
    LogError("Unloading the last loaded scene '" + name + "' is not supported. Load another scene instead.");
    return false;
  }
  return true;
}

std::shared_ptr<AsyncSceneUnload> Run::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncSceneUnload>();
  Scene* scene = nullptr;
  for (auto* s : loadedScenes())
    if (s->name() == name) {
      scene = s;
      break;
    }
  if (!CheckUnloadable(scene, name)) {
    op->failed_ = op->done_ = true;
    return op;
  }
  // The handle is kept instead of a pointer because the scene may be freed before its turn. A new
  // scene with the same name has another handle and is not unloaded by mistake.
  pendingUnloads_.push_back({scene->handle(), name, op});
  return op;
}

void Run::ApplyPendingUnloads() {
  // Like an asynchronous load: progress for a frame, then the scene goes. What happened in between
  // (a single load, another unload) is checked again.
  auto pending = std::move(pendingUnloads_);
  pendingUnloads_.clear();
  std::vector<PendingUnload> keep;
  for (auto& unload : pending) {
    if (ended_) return;
    if (unload.op->progress_ < 0.9f) {
      unload.op->progress_ = 0.9f;
      keep.push_back(unload);
      continue;
    }
    Scene* scene = nullptr;
    for (auto* s : loadedScenes())
      if (s->handle() == unload.sceneHandle) scene = s;
    if (CheckUnloadable(scene, unload.name)) {
      UnloadScene(*scene);
      // When the active scene was the one unloaded, the earliest loaded of those left takes over.
      if (!active_ && !loadedScenes().empty()) active_ = loadedScenes().front();
    } else {
      unload.op->failed_ = true;
    }
    // A refused unload is completed too, so whoever waits on the operation is released and can
    // read failed_.
    unload.op->progress_ = 1;
    unload.op->done_ = true;
  }
  pendingUnloads_.insert(pendingUnloads_.begin(), keep.begin(), keep.end());
}

void Run::AddSceneLoaded(Behaviour& owner, std::string key, SceneLoadedHandler handler) {
  sceneLoaded_.push_back({Ref<Behaviour>(owner), std::move(key), std::move(handler)});
}

void Run::RemoveSceneLoaded(Behaviour& owner, const std::string& key) {
  std::erase_if(sceneLoaded_, [&](const SceneLoadedSub& s) { return s.owner.Get() == &owner && s.key == key; });
}

}  // namespace engine
