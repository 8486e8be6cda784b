#pragma once
// Scenes, the build list and scene loading.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/templates.hpp"

namespace engine {

class GameObject;
class Behaviour;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  Scene(std::string name, int buildIndex, std::uint64_t handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }  // -1 for scenes outside the build list
  std::uint64_t handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  // True once a whole frame has run with this scene loaded: its behaviours' Awake, OnEnable, Start
  // and first Update are done, so input from now on meets a started screen.
  bool firstFrameDone() const { return firstFrameDone_; }
  // Root objects in creation order (live ones only).
  std::vector<GameObject*> GetRootGameObjects() const;

  // Creates a root object in this scene.
  GameObject& CreateObject(std::string name);
  // Creates an object in this scene as the last child of `parent` (an object of this scene).
  GameObject& CreateObject(std::string name, GameObject& parent);

 private:
  friend class Run;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  int buildIndex_;
  std::uint64_t handle_;
  bool loaded_ = true;
  bool firstFrameDone_ = false;
  std::vector<GameObject*> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

struct SceneEntry {
  std::string name;
  SceneBuilder build;
};

// Build index -> scene name -> builder. Indexes may have gaps. A scene added again at its index
// replaces the earlier one (a placeholder gives way to the real scene); a scene of another name at
// a taken index is a mistake in the list, kept in clashes() for the app's own test.
class BuildList {
 public:
  void Add(int index, std::string name, SceneBuilder build);
  // "91: SelectPackScene <- MainScene" for each index two scene names claimed.
  const std::vector<std::string>& clashes() const { return clashes_; }
  const SceneEntry* At(int index) const;
  std::optional<int> IndexOf(const std::string& name) const;
  int size() const { return static_cast<int>(entries_.size()); }
  // Scenes that exist only inside a scene bundle: known by name, loadable only while a loaded
  // bundle lists them.
  void AddBundled(std::string name, SceneBuilder build);
  const SceneBuilder* Bundled(const std::string& name) const;
  // Object templates that exist only inside a scene bundle: built only through a loaded bundle
  // that lists an asset of the template's name (AssetBundle::LoadAssetAsync).
  void AddBundledTemplate(std::string name, TemplateBuilder build);
  const TemplateBuilder* BundledTemplate(const std::string& name) const;

 private:
  std::vector<std::optional<SceneEntry>> entries_;
  std::vector<std::string> clashes_;
  std::vector<SceneEntry> bundled_;
  Templates bundledTemplates_;
};

// A scene load or unload in progress; the run moves it on and finishes it.
class SceneOperation : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override { return progress_; }
  bool failed() const { return failed_; }

 private:
  friend class Run;
  bool done_ = false;
  bool failed_ = false;
  float progress_ = 0;
};

class AsyncSceneLoad : public SceneOperation {
 public:
  bool allowSceneActivation = true;
};

class AsyncSceneUnload : public SceneOperation {};

using SceneLoadedHandler = std::function<void(Scene&, LoadSceneMode)>;

}  // namespace engine
