#pragma once
// Asking a resources manager for a description of a kind: at once (Get) or as a routine on the
// quiz controller's object (GetAsync), which tries the mirror or built-in first when asked to.
#include <memory>

#include "quiz/content/loading.hpp"
#include "quiz/content/resources.hpp"

namespace PictureQuiz {

template <class Kind>
std::shared_ptr<Kind> GetResource(ResourcesManager& manager, const IResource* obj = nullptr) {
  auto resource = std::make_shared<Kind>();
  if (obj) resource->SetResourceObject(*obj);
  manager.LoadSync(*resource);
  return resource;
}

namespace detail {
template <class Kind>
engine::Task<std::shared_ptr<Kind>> Produce(std::shared_ptr<Kind> resource) {
  co_return resource;
}
template <class Kind>
engine::Task<std::shared_ptr<Kind>> FillAsync(std::shared_ptr<ResourcesManager> manager, std::shared_ptr<Kind> resource) {
  const bool filled = co_await manager->LoadAsync(resource);
  co_return filled ? resource : nullptr;
}
}  // namespace detail

// `owner` is the quiz controller, on whose object the routine runs.
template <class Kind>
CoroutineWithData<std::shared_ptr<Kind>> GetResourceAsync(engine::Behaviour& owner, std::shared_ptr<ResourcesManager> manager,
                                                          const IResource* obj, bool trySync) {
  if (trySync) {
    auto found = GetResource<Kind>(*manager, obj);
    if (found->Count() > 0 && found->GetFirst()) return {owner, detail::Produce(found)};
  }
  auto resource = std::make_shared<Kind>();
  if (obj) resource->SetResourceObject(*obj);
  return {owner, detail::FillAsync(std::move(manager), std::move(resource))};
}

}  // namespace PictureQuiz
