// The player's checks of what the screen shows: `expect sprite`.
#include <string>

#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui_image.hpp"
#include "locate.hpp"
#include "player.hpp"

namespace player {

namespace {


}  // namespace

// Checks by name which sprite the object at a path shows. An Image is asked first and a
// SpriteRenderer only when there is no Image; an object with neither fails. A component without a
// sprite is reported as showing no sprite.
Outcome Player::ExpectSprite(const std::string& path, const std::string& name) {
  auto at = Locate(*run_, path);
  if (!at.object) return Failed(at.failure);
  std::string shown;
  if (auto* image = at.object->GetComponent<engine::Image>()) shown = image->sprite;
  else if (auto* renderer = at.object->GetComponent<engine::SpriteRenderer>())
    shown = renderer->sprite() ? renderer->sprite()->name : "";
  else return Failed(Quoted(path) + " has no image or sprite renderer");
  if (shown != name)
    return Failed("expected " + Quoted(path) + " to show the sprite " + Quoted(name) + ", found " +
                  (shown.empty() ? "no sprite" : Quoted(shown)));
  return {};
}

}  // namespace player
