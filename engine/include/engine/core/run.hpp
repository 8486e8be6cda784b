#pragma once
// One run of the app: boot, frames on the simulated clock, and every engine service the app uses.
// The run in progress is reachable through Run::Current(); a new run starts with every engine
// Static at its default.
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/asset_bundle.hpp"
#include "engine/media/audio.hpp"
#include "engine/media/audio_listener.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/clock.hpp"
#include "engine/web/download_cache.hpp"
#include "engine/core/folders.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/placement_changes.hpp"
#include "engine/input/input.hpp"
#include "engine/input/mouse_events.hpp"
#include "engine/input/pointer_picking.hpp"
#include "engine/core/log_sink.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/random.hpp"
#include "engine/render/display.hpp"
#include "engine/core/routine_scheduler.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/screen.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/templates.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/core/wall_clock.hpp"
#include "engine/web/web_transport.hpp"
#include "engine/core/worker_log.hpp"

namespace engine {

class PhysicsWorld2D;
class PhysicsWorld3D;

struct RunConfig {
  Folders folders;
  std::shared_ptr<const BuildList> build;
  double frameStep = 1.0 / 60.0;
  double maximumDeltaTime = 1.0 / 3.0;  // the game time the fixed steps of one frame may cover
  std::uint32_t seed = 0;
};

class Run {
 public:
  explicit Run(RunConfig config);
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  static Run& Current();
  static Run* CurrentOrNull();

  // Starts the app: statics reset, preferences read, build index 0 loaded.
  void Boot();
  void Frame();
  void Frames(int count);
  // The app goes to the background / comes back. While paused no frames run.
  void Pause();
  void Resume();
  bool paused() const { return paused_; }
  // Moves real and wall-clock time without running frames (time passing while paused).
  void AdvanceWithoutFrames(double seconds);
  // Ends the run as the system would: quit callbacks, preferences written, objects destroyed.
  void Quit();
  // Ends the run abruptly: nothing more is written.
  void Kill();
  bool ended() const { return ended_; }

  Clock& clock() { return clock_; }
  Prefs& prefs() { return prefs_; }
  LogSink& log() { return log_; }
  Random& random() { return random_; }
  WallClock& wallClock() { return wallClock_; }
  Screen& screen() { return screen_; }
  const Folders& folders() const { return config_.folders; }
  const BuildList& build() const { return *config_.build; }
  RoutineScheduler& routines() { return routines_; }
  DownloadCache& downloadCache() { return downloadCache_; }
  Input& input() { return input_; }
  // What moved, turned, switched or re-layered, for the readers that follow the objects' places.
  PlacementChanges& placementChanges() { return placementChanges_; }
  // The 2-D physics world, made on first use and stepped after each FixedUpdate pass.
  PhysicsWorld2D& physics2d();
  bool hasPhysics2d() const { return physics2d_ != nullptr; }  // false until a collider or body is made
  // The 3-D physics world, made on first use and stepped after the 2-D one.
  PhysicsWorld3D& physics3d();
  bool hasPhysics3d() const { return physics3d_ != nullptr; }
  // The headless screen: the frame buffer, cameras' views and screen captures.
  Display& display() { return display_; }
  WebService& web() { return *web_; }
  // For worker threads: lines reach the log at the next frame.
  std::shared_ptr<WorkerLog> workerLog() const { return workerLog_; }
  AudioListener& audioListener() { return audioListener_; }
  // Fingers on UI elements and colliders, and what they find under a screen point.
  EventSystem& eventSystem() { return eventSystem_; }
  PointerPicking& pointerPicking() { return pointerPicking_; }
  bool quitRequested = false; // the app asked to quit
  // How app code quits: the host sees quitRequested and ends the run; the process never exits.
  void RequestQuit() { quitRequested = true; }

  // Runs an app callback; one that throws is logged as "Class.what failed: ..." and the run goes on.
  template <class F>
  void Guarded(Behaviour& b, const char* what, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      LogError(b.Class().name + "." + what + " failed: " + e.what());
    }
  }

  void Log(std::string text) { Write(LogLevel::Info, std::move(text)); }
  void LogWarning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
  void LogError(std::string text) { Write(LogLevel::Error, std::move(text)); }

  // Scenes.
  Scene* activeScene() const { return active_; }
  std::vector<Scene*> loadedScenes() const;
  Scene& persistentScene() { return *persistent_; }
  // Immediate loads take effect at the end of the frame. False (with an error line) when the scene
  // is neither in the build nor a bundled scene that a loaded bundle lists. A bundled scene has
  // build index -1 and its objects are made objects of that bundle.
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // A load of the scene of that name was asked for (immediate or asynchronous) and has not been
  // applied yet: the scene loaded now, even one of that name, is about to be replaced.
  bool IsLoadPending(const std::string& name) const;
  // Unloads the loaded scene of that name on a later frame, destroying its objects with callbacks.
  // A name that is not loaded, or the only loaded scene, gives a done, failed operation and an
  // error line.
  std::shared_ptr<AsyncSceneUnload> UnloadSceneAsync(const std::string& name);
  // The scene-loaded notification. A behaviour's handler is keyed by its name, so removing and
  // adding the same key keeps exactly one registration.
  void AddSceneLoaded(Behaviour& owner, std::string key, SceneLoadedHandler handler);
  void RemoveSceneLoaded(Behaviour& owner, const std::string& key);
  // Observers outside the app (the player, tests).
  void ObserveSceneLoaded(SceneLoadedHandler observer) { sceneObservers_.push_back(std::move(observer)); }

  // Objects.
  GameObject& CreateObject(std::string name, Scene* scene = nullptr);
  void Destroy(Object& object, double delay = 0);
  void DestroyImmediate(Object& object);
  void DontDestroyOnLoad(GameObject& object);
  // By name, or by path "A/B/C" from a root; active objects only; "*/" before a path matches it at any depth.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> AllObjects() const;  // live objects in creation order
  std::vector<Behaviour*> Behaviours() const;    // live behaviours in creation order
  template <class T>
  T* FindObjectOfType() const {
    for (auto* b : Behaviours())
      if (auto* t = dynamic_cast<T*>(b); t && t->gameObject().activeInHierarchy()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (auto* b : Behaviours())
      if (auto* t = dynamic_cast<T*>(b); t && t->gameObject().activeInHierarchy()) found.push_back(t);
    return found;
  }

  // Scene bundles held by this run.
  AssetBundle& AddBundle(std::unique_ptr<AssetBundle> bundle);
  void UnloadBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);
  std::vector<AssetBundle*> LoadedBundles() const;

  // Work that engine services and stand-ins do at the start of every frame (polling transports...).
  void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

  // Templates: a fresh tree per Instantiate, awoken as objects made at run time are (at once if
  // active). The root is named as the template; the builder may rename it.
  void RegisterTemplate(std::string name, TemplateBuilder build);
  const Templates& templates() const { return templates_; }
  // Throws std::invalid_argument for an unknown template.
  GameObject& Instantiate(const std::string& templateName, Transform* parent = nullptr);
  // A copy of an object that came from a template; throws std::invalid_argument otherwise.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

  // Called by GameObject and Behaviour.
  void OnComponentAdded(Component& component);
  void OnActiveChanged(GameObject& object, bool wasActive);
  void OnEnabledChanged(Behaviour& behaviour);
  void AddInvoke(Behaviour& owner, const std::string& method, double delay, double rate);
  void CancelInvokes(Behaviour& owner, const std::string* method);
  bool HasInvoke(const Behaviour& owner, const std::string& method) const;

 private:
  struct SceneLoadedSub {
    Ref<Behaviour> owner;
    std::string key;
    SceneLoadedHandler handler;
  };
  // What a load builds: a build-list scene, or a bundled scene with the loaded bundle listing it.
  struct SceneSource {
    int buildIndex = -1;  // -1: bundled
    std::string name;
    Ref<AssetBundle> bundle;
  };
  struct PendingLoad {
    SceneSource source;
    LoadSceneMode mode;
    std::shared_ptr<AsyncSceneLoad> op;  // empty for immediate loads
  };
  struct PendingUnload {
    std::uint64_t sceneHandle;
    std::string name;
    std::shared_ptr<AsyncSceneUnload> op;
  };
  struct DeferredDestroy {
    std::shared_ptr<detail::Liveness> life;
    Object* object;
    double due;
  };
  struct InvokeEntry {
    Ref<Behaviour> owner;
    std::string method;
    double due;
    double rate;  // < 0: once
  };

  void Write(LogLevel level, std::string text);
  void SendPointerEvents();
  // The behaviours called in a frame phase, and those not started yet: runs of behaviours_ in its order.
  enum PhaseList { kFixedUpdate, kUpdate, kLateUpdate, kPhaseLists };
  void MergeNewBehaviours();
  void ListByPhase();
  // A behaviour that goes leaves every list, so no phase in progress reaches it.
  void Forget(Behaviour* b);
  // Within a phase: by the class's execution order, then creation order.
  static bool RunsBefore(const Behaviour* a, const Behaviour* b);
  void RunStarts();
  template <class F>
  void ForEachActive(PhaseList phase, F&& call);
  void RunInvokes();
  void ApplyDeferredDestroys();
  void ApplyPendingLoads();
  void ApplyLoad(int buildIndex, LoadSceneMode mode);
  bool ApplyLoad(const SceneSource& source, LoadSceneMode mode);
  std::optional<SceneSource> Resolve(const std::string& name);
  AssetBundle* BundleListing(const std::string& scene) const;
  void RefuseUnknownScene(const std::string& name);
  bool CheckIndex(int buildIndex);
  void ApplyPendingUnloads();
  bool CheckUnloadable(Scene* scene, const std::string& name);
  void UnloadScene(Scene& scene);
  void DestroyObjectNow(GameObject& object, bool callbacks);
  void DestroyComponentNow(Component& component, bool callbacks);
  void Awaken(Behaviour& b);
  friend class AssetBundleRequest;
  // The build list's bundled template of that name, or nullptr when the app has none.
  GameObject* InstantiateBundled(const std::string& templateName, Transform* parent);
  GameObject& BuildTemplate(const std::string& templateName, const TemplateBuilder& build, bool bundled,
                            Transform* parent);
  void Deactivate(Behaviour& b);
  void AwakenTree(GameObject& root);
  void Teardown(bool callbacks);

  RunConfig config_;
  Clock clock_;
  Prefs prefs_;
  LogSink log_;
  Random random_;
  WallClock wallClock_;
  Screen screen_;
  RoutineScheduler routines_;
  DownloadCache downloadCache_;
  Input input_;
  AudioListener audioListener_{clock_};
  PointerPicking pointerPicking_;
  MouseEvents mouseEvents_;
  EventSystem eventSystem_;
  std::shared_ptr<WorkerLog> workerLog_ = std::make_shared<WorkerLog>();
  std::unique_ptr<WebService> web_;
  PlacementChanges placementChanges_;  // outlives the physics worlds that read it
  std::unique_ptr<PhysicsWorld2D> physics2d_;  // outlives the objects, whose bodies it holds
  std::unique_ptr<PhysicsWorld3D> physics3d_;
  Display display_{*this};

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;
  std::uint64_t nextSceneHandle_ = 1;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;      // by execution order, then creation order
  std::vector<Behaviour*> newBehaviours_;   // added since the last merge
  std::array<std::vector<Behaviour*>, kPhaseLists> phaseLists_;
  std::vector<Behaviour*> unstarted_;
  // Something that can let an unstarted behaviour start (woken, enabled, activated, re-parented)
  // happened since RunStarts last looked; pooled objects waiting inactive cost nothing otherwise.
  bool startsDue_ = true;
  bool forgotten_ = false;  // a behaviour left the lists, leaving a gap to close at the frame's end
  std::uint64_t nextSequence_ = 1;
  int building_ = 0;                        // > 0 while a scene builder runs
  std::vector<Behaviour*> builtBehaviours_; // waiting for their scene to finish building
  std::vector<SceneLoadedSub> sceneLoaded_;
  std::vector<SceneLoadedHandler> sceneObservers_;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<PendingUnload> pendingUnloads_;
  std::vector<DeferredDestroy> deferred_;
  std::vector<InvokeEntry> invokes_;
  std::vector<std::function<void()>> frameHooks_;
  Templates templates_;
  std::vector<std::unique_ptr<AssetBundle>> bundles_;
  bool paused_ = false;
  bool ended_ = false;
  bool booted_ = false;
};

// Short forms for app code: the services of the run in progress.
inline Run& run() { return Run::Current(); }
inline Prefs& prefs() { return Run::Current().prefs(); }
inline Clock& time() { return Run::Current().clock(); }
inline void Log(std::string text) { Run::Current().Log(std::move(text)); }
inline void LogWarning(std::string text) { Run::Current().LogWarning(std::move(text)); }
inline void LogError(std::string text) { Run::Current().LogError(std::move(text)); }

}  // namespace engine
