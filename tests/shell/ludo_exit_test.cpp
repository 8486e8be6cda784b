// Leaving Ludo: its persistent objects and session are torn down and the child lands on "Menu".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app_run.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/entry_objects.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/play_fab_http.hpp"
#include "ludo/static_game_variables_controller.hpp"
#include "scene_changer_fixture.hpp"

using engine::ScreenOrientation;
using ludomultiplayer::ConnectionLostController;
using ludomultiplayer::FacebookManager;
using ludomultiplayer::GameManager;
using ludomultiplayer::PlayFabManager;
using ludomultiplayer::ReconnectWindowController;
using ludomultiplayer::StaticGameVariablesController;

namespace {

// Leaves Ludo through the "LoadActivityScene" control and checks what is left of the session.
// PlayLudo builds the persistent objects and then fills the session, which is reached through
// GameManager::Instance() and outlives the scenes. The exit tests enter a later game scene through
// the fixture and press the control there; the last test restarts the run instead. Objects are
// watched through engine::Ref handles, which read as false once their object is destroyed, so a
// test can ask about an object that is gone.
class LudoExit : public SceneChangerTest {
 protected:
  // What a Ludo session leaves behind: its persistent objects, registered as they start, and a
  // signed-in player in the middle of a game.
  void PlayLudo() {
    Enter("sceneplay");
    GameManager::Instance().logged = true;  // signed in already: the session objects start no sign-in
    app->CreateObject("PlayFab").AddComponent<PlayFabManager>();
    app->CreateObject("Facebook").AddComponent<FacebookManager>();
    app->CreateObject("ConnectionLost").AddComponent<ConnectionLostController>();
    app->CreateObject("ReconnectWindow").AddComponent<ReconnectWindowController>();
    app->CreateObject("StaticGameVariables").AddComponent<StaticGameVariablesController>();
    app->DontDestroyOnLoad(app->CreateObject(ludomultiplayer::kPlayerDataRequestObject));
    // The components start in this frame, so it has to pass before the session is filled in;
    // nothing they do at their start can then overwrite the values below.
    app.t->Frames(1);
    auto& session = GameManager::Instance();
    session.avatarMy = "avatar3";
    session.logged = true;
    // One filled slot is enough: the exit test walks slots 0 to kOpponentSlots - 1, so a reset
    // that missed slot 1 would show there.
    session.opponentsIDs[1] = "p-9";
    session.opponentsNames[1] = "Asha";
    session.opponentsAvatars[1] = "avatar5";
    // 4 and 2 differ from the values expected after the exit, 1 and 0, so a reset that did nothing
    // cannot pass.
    session.readyPlayersCount = 4;
    session.currentPlayersCount = 2;
    session.gameSceneStarted = session.opponentDisconnected = true;
  }
};

TEST_F(LudoExit, TearsDownThePersistentObjectsAtOnceResetsTheSessionAndLoadsMenuInPortrait) {
  PlayLudo();
  auto& ludo = HoldBundle("Ludo");
  auto& changer = Enter("sceneplay2");  // a later Ludo scene: the objects came along
  auto& session = GameManager::Instance();
  // Copies taken before the press follow the objects themselves. The session's own references
  // could be emptied while the objects live on, and these would still show it.
  const engine::Ref<PlayFabManager> playfab = session.playfabManager;
  const engine::Ref<FacebookManager> facebook = session.facebookManager;
  const engine::Ref<ConnectionLostController> dialog = session.connectionLost;
  const engine::Ref<ReconnectWindowController> reconnect = session.reconnectWindow;
  // These asserts prove the objects are alive before the press; without them the later false
  // handles could mean that nothing was ever created.
  ASSERT_TRUE(reconnect) << "the reconnect window came along too";
  ASSERT_TRUE(playfab);
  ASSERT_TRUE(facebook);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(*StaticGameVariablesController::ins);
  engine::Ref<engine::GameObject> request = app->Find(ludomultiplayer::kPlayerDataRequestObject);
  ASSERT_TRUE(request);
  // Starting in landscape makes the later Portrait check depend on the press.
  app->screen().orientation = ScreenOrientation::LandscapeLeft;

  Press(changer, "LoadActivityScene");
  EXPECT_FALSE(playfab);
  EXPECT_FALSE(facebook);
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(reconnect);
  EXPECT_FALSE(*StaticGameVariablesController::ins);
  EXPECT_FALSE(request) << "all gone at once, not at the end of the frame";
  EXPECT_TRUE(app.Logged(ludomultiplayer::kPlayerDataRequestObject));
  // The bundle has to leave the list of loaded bundles, and the static handle to it has to read as
  // null as well.
  EXPECT_FALSE(Loaded(&ludo));
  EXPECT_EQ(*ScrOrientation::loadedBundle, nullptr);
  EXPECT_EQ(app->screen().orientation, ScreenOrientation::Portrait);

  EXPECT_EQ(session.avatarMy, "");
  EXPECT_FALSE(session.logged) << "the next entry signs in again";
  for (int slot = 0; slot < GameManager::kOpponentSlots; ++slot) {
    EXPECT_EQ(session.opponentsIDs[slot], "");
    EXPECT_EQ(session.opponentsNames[slot], "");
    EXPECT_EQ(session.opponentsAvatars[slot], "");
  }
  // The two counters do not reset alike: the ready count goes back to 1, the current count to 0.
  EXPECT_EQ(session.readyPlayersCount, 1);
  EXPECT_EQ(session.currentPlayersCount, 0);
  EXPECT_FALSE(session.gameSceneStarted || session.opponentDisconnected);

  // No frame has run since the press up to here, so the teardown and the reset were checked on
  // their own; the scene load gets its frame now.
  app.t->Frames(1);
  EXPECT_EQ(app->activeScene()->name(), "Menu");
}

TEST_F(LudoExit, ObjectsThatNeverExistedOrAreAlreadyGoneAreSkippedAndTheChildStillReachesMenu) {
  // The order matters because both rounds share one app: the round without Ludo's objects has to
  // come before PlayLudo creates them.
  for (const bool played : {false, true}) {
    SCOPED_TRACE(played ? "objects already gone" : "before Ludo's objects ever existed");
    if (played) {
      PlayLudo();
      for (const char* name : {"PlayFab", "Facebook", "ConnectionLost", "StaticGameVariables",
                               ludomultiplayer::kPlayerDataRequestObject})
        app->DestroyImmediate(*app->Find(name));
    }
    auto& changer = Enter("sceneplay2");
    app->screen().orientation = ScreenOrientation::LandscapeLeft;
    // Counts the log lines that are exactly the request object's name. The exit writes that line
    // when it finds the object, so an unchanged count shows that the step was skipped.
    const auto RequestLines = [this] {
      const auto lines = app.t->LogLines();
      return std::count(lines.begin(), lines.end(), std::string(ludomultiplayer::kPlayerDataRequestObject));
    };
    const auto before = RequestLines();
    Press(changer, "LoadActivityScene");
    app.t->Frames(1);
    EXPECT_EQ(app->activeScene()->name(), "Menu");
    EXPECT_EQ(app->screen().orientation, ScreenOrientation::Portrait);
    EXPECT_EQ(RequestLines(), before) << "no request object, nothing logged";
    EXPECT_FALSE(GameManager::Instance().logged);
  }
}

TEST_F(LudoExit, EachRunStartsAFreshSession) {
  PlayLudo();
  ASSERT_TRUE(GameManager::Instance().logged);
  // A restart begins a new run inside the same process, so the singletons and static handles would
  // carry PlayLudo's values over unless the new run clears them.
  app.Restart();
  EXPECT_FALSE(GameManager::Instance().logged);
  EXPECT_EQ(GameManager::Instance().avatarMy, "");
  EXPECT_FALSE(GameManager::Instance().playfabManager);
  EXPECT_FALSE(*StaticGameVariablesController::ins);
}

}  // namespace
