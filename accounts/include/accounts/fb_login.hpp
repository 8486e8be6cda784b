#pragma once
// Sign-in with the second social provider: a login with read permissions, a profile query, then
// the registration post to "registration_gfb.php".
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"

namespace platform {
struct SignInResult;
}

class FBLogin : public engine::Script<FBLogin> {
 public:
  inline static engine::Static<engine::Ref<FBLogin>> ins;

  engine::Ref<engine::Button> fbButton;
  engine::Ref<engine::Text> resultText;
  engine::Ref<engine::Toggle> sub;
  engine::Ref<engine::GameObject> submitDetails;
  engine::Ref<engine::GameObject> errorWarning;

  void Awake() override;

  void InitCallback();
  void FBLoginMethod();
  void AuthCallback(const platform::SignInResult& result);
  void GetFacebookInfo(const platform::SignInResult& profile);
  engine::Routine SubmitDetails(std::string name, std::string email);
  void NextScene();

  static void Describe(engine::ClassBuilder<FBLogin>& c) {
    c.Name("FBLogin")
        .Method("InitCallback", &FBLogin::InitCallback)
        .Method("FBLoginMethod", &FBLogin::FBLoginMethod)
        .Method("NextScene", &FBLogin::NextScene);
  }

 private:
  std::string token_;  // the access token of the login in progress
};
