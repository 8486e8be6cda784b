#pragma once
// What each corner of the Ludo table shows of its seat: the panel (name, avatar, place badge,
// the mark of a player who left) and the seat clock, which ends the local player's turn when it
// runs out.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

namespace ludomultiplayer {

class GameGUIController;

class PlayerAvatarController : public engine::Script<PlayerAvatarController> {
 public:
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> Avatar;
  engine::Ref<engine::GameObject> Timer, leftRoomObject, MainObject, Crown, Position;
  std::vector<std::string> PositionSprites;  // place badges 1-4
  bool Active = true;
  bool finished = false;
  engine::Ref<engine::AudioSource> PlayerLeftRoomAudio;

  void PlayerLeftRoom();
  void setPositionSprite(int place);

  static void Describe(engine::ClassBuilder<PlayerAvatarController>& c) {
    c.Name("PlayerAvatarController").Method("PlayerLeftRoom", &PlayerAvatarController::PlayerLeftRoom);
  }
};

class UpdatePlayerTimer : public engine::Script<UpdatePlayerTimer> {
 public:
  static constexpr float kWarningFill = 0.25f;

  float playerTime = 20;
  engine::Ref<engine::GameObject> timerObject;  // not read
  engine::Ref<engine::Image> timer;
  bool timeSoundsStarted = false;
  std::vector<engine::Ref<engine::AudioSource>> audioSources;  // entry 0: the warning
  engine::Ref<GameGUIController> GUIController;
  bool myTimer = false;
  bool paused = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Pause();
  void restartTimer();

  static void Describe(engine::ClassBuilder<UpdatePlayerTimer>& c) {
    c.Name("UpdatePlayerTimer").Method("Pause", &UpdatePlayerTimer::Pause).Method("restartTimer", &UpdatePlayerTimer::restartTimer);
  }

 private:
  void StopWarning();
  void RunOut();
};

// The frames-per-second label of the table: the mean over each interval, tinted by speed.
class HUDFPS : public engine::Script<HUDFPS> {
 public:
  float updateInterval = 0.5f;

  void Start() override;
  void Update() override;

  static void Describe(engine::ClassBuilder<HUDFPS>& c) { c.Name("HUDFPS"); }

 private:
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
};

}  // namespace ludomultiplayer
