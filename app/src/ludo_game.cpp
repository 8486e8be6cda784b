// The Ludo game in the app: its scenes, and the app's tracking, parental gate and exit handed to it.
#include "app/scenes.hpp"
#include "engine/core/run.hpp"
#include "ludo/app_services.hpp"
#include "ludo/lobby/ludo_scenes.hpp"
#include "platform/sharing.hpp"
#include "platform/url_opener.hpp"
#include "shell/data_tracking.hpp"
#include "shell/parent_lock.hpp"
#include "shell/parent_lock_panel.hpp"
#include "shell/scene_changer.hpp"

namespace app {

void AddLudoGame(engine::BuildList& list) {
  // The services are set before the Ludo scenes are added. They look up DataTracking at each call,
  // so they can be installed before that object exists, and tracking calls are dropped while there
  // is none.
  auto& services = ludomultiplayer::AppServices();
  services.sendTracking = [](int activity, int event) {
    if (auto* tracking = DataTracking::instance->Get()) tracking->SendData(activity, event);
  };
  services.shareBehindGate = [](const std::string& text, const std::string& subject) {
    // The texts are copied into the callback, so they stay valid if the gate answers after this
    // call has returned.
    ParentLock::Ask([text, subject] { platform::ShareSheet::Share({.file = {}, .subject = subject, .text = text, .link = {}}); });
  };
  services.sendBehindGate = [](const std::string& type, const std::string& text, const std::string& subject, const std::string& file) {
    ParentLock::Ask([=] { platform::SendIntent::Send({.type = type, .subject = subject, .text = text, .file = file}); });
  };
  services.startTiming = [] {
    if (auto* tracking = DataTracking::instance->Get()) tracking->setStartTime();
  };
  services.sendDuration = [](int activity, int event) {
    if (auto* tracking = DataTracking::instance->Get()) {
      // The end time is set first so that the duration sent next covers the time up to now.
      tracking->setEndTime();
      tracking->SendTimeData(activity, event);
    }
  };
  services.openBehindGate = [](const std::string& address) {
    ParentLock::Ask([address] { platform::UrlOpener::Open(address); });
  };
  services.addAppControls = [](engine::GameObject& holder) {
    // The exit goes on the holder, while the gate's panel is added to the holder's scene.
    AddSceneExit(holder, "LoadActivityScene");
    AddParentLockPanel(holder.scene());
  };
  ludomultiplayer::AddLudoScenes(list);
}

}  // namespace app
