// The player's animation check: which state an object's animator is in.
#include <string>

#include "engine/media/animator.hpp"
#include "locate.hpp"
#include "player.hpp"

namespace player {

Outcome Player::ExpectAnim(const std::string& path, const std::string& state) {
  // An animator keeps its state on an inactive object (a panel its own animation hid), so the
  // search goes past the active objects that Find sees.
  auto at = LocateAny(*run_, path);
  if (!at.object) return Failed(at.failure);
  const auto* animator = at.object->GetComponent<engine::Animator>();
  if (!animator) return Failed(Quoted(path) + " has no animator");
  const std::string& found = animator->currentState();
  if (found != state)
    return Failed("expected the animator at " + Quoted(path) + " in state " + Quoted(state) + ", found " +
                  (found.empty() ? std::string("no state") : Quoted(found)));
  return {};
}

}  // namespace player
