#pragma once
// The five-star rating popup that the rating prompt shows: the child's choice goes to the
// tracking API, then to the store page (enough stars) or to the home panel's feedback form.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

class StarsPopup : public engine::Script<StarsPopup> {
 public:
  inline static engine::Static<engine::Ref<StarsPopup>> instance;

  engine::Ref<engine::Text> mainText, sendButton, notNowButton, neverButton;
  engine::Ref<engine::GameObject> starsHolder;  // its children are the stars, each lit by its first child
  engine::Ref<engine::Button> send;
  bool openUrl = false;

  void Start() override;

  void StarClicked(std::string star);
  void SendButtonClick();
  void NotNowButton();
  void NeverButton();

  static void Describe(engine::ClassBuilder<StarsPopup>& c) {
    c.Name("StarsPopup")
        .Method("StarClicked", &StarsPopup::StarClicked)
        .Method("SendButtonClick", &StarsPopup::SendButtonClick)
        .Method("NotNowButton", &StarsPopup::NotNowButton)
        .Method("NeverButton", &StarsPopup::NeverButton);
  }

 private:
  void Close();
  engine::Routine TellClosed(double seconds);
  void Track(int eid);
};
