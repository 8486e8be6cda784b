#pragma once
// Built-in resources: assets compiled into the app, found by path ("details/settings/Game") and
// type. A path that is missing, or names an asset of another type, gives none; an object
// template ("Prefabs/Letter") is found through the run's one template registry.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/routine.hpp"

namespace engine {

// What a template path loads as: the name to instantiate.
struct ObjectTemplate {
  std::string name;
};

class Resources {
 public:
  using Maker = std::function<std::shared_ptr<void>()>;

  // Registering a path again replaces its asset. The maker runs at each load, so every load gets
  // its own copy of a mutable asset.
  template <class T>
  static void Register(std::string path, std::function<std::shared_ptr<T>()> make) {
    Add(std::move(path), typeid(T), [make = std::move(make)]() -> std::shared_ptr<void> { return make(); });
  }

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    if constexpr (std::is_same_v<T, ObjectTemplate>) return FindTemplate(path);
    else return std::static_pointer_cast<T>(Make(path, typeid(T)));
  }

  // A template registered on the current run under `path`; none without a run or such template.
  static std::shared_ptr<ObjectTemplate> FindTemplate(std::string_view path);

  // Changes each time `path` is registered (0 while it holds nothing), so a cache of what a load
  // made can tell that the asset was replaced.
  static std::uint64_t Revision(std::string_view path);

 private:
  static void Add(std::string path, std::type_index type, Maker make);
  static std::shared_ptr<void> Make(std::string_view path, std::type_index type);
};

// An asynchronous built-in load: done on the frame after it was asked for, as a load from the
// app's packed resources would be.
template <class T>
class ResourceRequest : public AsyncOperation {
 public:
  ResourceRequest(std::string path, std::uint64_t askedAtFrame) : path_(std::move(path)), askedAt_(askedAtFrame) {}
  bool isDone() const override;
  // None until done, and none when the path holds no asset of type T.
  std::shared_ptr<T> asset() const {
    if (!isDone()) return nullptr;
    if (!loaded_) {
      asset_ = Resources::Load<T>(path_);
      loaded_ = true;
    }
    return asset_;
  }

 private:
  std::string path_;
  std::uint64_t askedAt_;
  mutable bool loaded_ = false;
  mutable std::shared_ptr<T> asset_;
};

template <class T>
bool ResourceRequest<T>::isDone() const {
  return detail::CurrentFrame() > askedAt_;
}

template <class T>
std::shared_ptr<ResourceRequest<T>> LoadResourceAsync(std::string path) {
  return std::make_shared<ResourceRequest<T>>(std::move(path), detail::CurrentFrame());
}

}  // namespace engine
