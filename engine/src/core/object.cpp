/*
 * Numbers objects from 1, gives them a shared liveness flag, and runs the registered static resets
 * in order of registration.
 */
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/static.hpp"

namespace engine {

namespace {
std::uint64_t nextObjectId = 1;

std::vector<std::function<void()>>& StaticResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

Object::Object() : life_(std::make_shared<detail::Liveness>()), id_(nextObjectId++) {}

// The flag is shared, so its other holders can still read it afterwards.
Object::~Object() { life_->alive = false; }

namespace detail {
void RegisterStaticReset(std::function<void()> reset) { StaticResets().push_back(std::move(reset)); }
}  // namespace detail

void ResetStatics() {
  for (auto& reset : StaticResets()) reset();
}

}  // namespace engine
