#pragma once
#include "engine/ui/ui.hpp"
// The registration post of both social ways in ("registration_gfb.php") and what a success does.
#include <functional>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/core/routine.hpp"

struct SocialRegistration {
  std::string name;
  std::string email;
  std::string token;     // the provider's ID or access token, verified by the backend
  int loginMethod = 0;   // 2 first provider, 3 second provider
  bool marketing = false;
  engine::Ref<engine::GameObject> submitDetails;
  engine::Ref<engine::GameObject> errorWarning;
  std::function<void()> reportProviderSuccess;  // the provider's own attribution event
};

// True once the user id is stored and reported; the caller then moves on to the main menu.
engine::Task<bool> PostSocialRegistration(SocialRegistration registration);

// Makes a sign-in button usable or not, when the scene has one.
inline void Usable(const engine::Ref<engine::Button>& button, bool usable) {
  if (button) button->interactable = usable;
}
