#pragma once
// Sign-in with the first social provider: an account chooser that answers with the display name,
// the e-mail and an ID token, then the registration post to "registration_gfb.php".
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"

namespace platform {
struct SignInResult;
}

class GoogleLogin : public engine::Script<GoogleLogin> {
 public:
  // What the next sign-in asks of the provider's SDK.
  struct Configuration {
    std::string webClientId;
    bool requestIdToken = false;
    bool requestEmail = false;
    bool useGameSignIn = false;
  };

  static constexpr std::size_t kMaxMessages = 5;
  inline static engine::Static<engine::Ref<GoogleLogin>> ins;

  std::string webClientId;
  Configuration configuration;
  engine::Ref<engine::Button> googleButton;
  engine::Ref<engine::Text> statusText;
  std::vector<std::string> messages;
  engine::Ref<engine::Text> emailText;
  engine::Ref<engine::Toggle> sub;
  engine::Ref<engine::GameObject> submitDetails;
  engine::Ref<engine::GameObject> errorWarning;

  void Awake() override;

  void OnSignIn();
  void OnSignInSilently();
  void OnGamesSignIn();
  void OnSignOut();
  void OnDisconnect();
  void AddStatusText(std::string text);
  void OnAuthenticationFinished(const platform::SignInResult& result);
  engine::Routine SubmitDetails(std::string name, std::string email);
  void NextScene();

  static void Describe(engine::ClassBuilder<GoogleLogin>& c) {
    c.Name("GoogleLogin")
        .Method("OnSignIn", &GoogleLogin::OnSignIn)
        .Method("OnSignInSilently", &GoogleLogin::OnSignInSilently)
        .Method("OnGamesSignIn", &GoogleLogin::OnGamesSignIn)
        .Method("OnSignOut", &GoogleLogin::OnSignOut)
        .Method("OnDisconnect", &GoogleLogin::OnDisconnect)
        .Method("AddStatusText", &GoogleLogin::AddStatusText)
        .Method("NextScene", &GoogleLogin::NextScene);
  }

 private:
  void BeginSignIn(Configuration applied, std::string status);
  std::string token_;  // the ID token of the sign-in in progress
};
