// The activity zone's colouring-page list and the colouring book's statics, through the whole app
// with its stand-in backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/colouring/coloring_book_manager.hpp"
#include "activities/scroll_list_manager.hpp"
#include "app/build.hpp"
#include "backend/backend.hpp"
#include "embedded_backend.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/testing/test_run.hpp"
#include "platform/device.hpp"
#include "shell/data_tracking.hpp"
#include "shell/stage_manager.hpp"

namespace {

// Returns the first value under the name. A missing field comes back as text naming it, such as
// "<missing aid>", so a failed comparison explains itself.
std::string Field(const engine::FormFields& form, const std::string& name) {
  for (const auto& [key, value] : form)
    if (key == name) return value;
  return "<missing " + name + ">";
}

// The app on a device whose AR check finds `ar`, past the first scene, with a page list in the menu.
class PageList : public ::testing::Test {
 protected:
  // The order matters. The device's answer is set before the app is built, and the run is created
  // without booting so that the backend is attached before the first scene can send a request. A
  // test may call this again to replace the run.
  void Start(platform::ARSessionState ar) {
    platform::device() = {};
    platform::device().arAnswer = ar;
    t = std::make_unique<engine::testing::TestRun>(app::Build(), false);
    player::UseEmbeddedBackend(t->run().web(), server);
    t->Boot();
  }
  // The device is global, so it is reset here to keep one test's AR answer out of the next.
  void TearDown() override { platform::device() = {}; }

  ScrollListManager& AddList() {
    return t->run().CreateObject("ScrollListManager").AddComponent<ScrollListManager>();
  }

  // Goes through the class's binding by method name, with the page as text, so the registration
  // and the conversion to a number are tested along with the method.
  void Press(ScrollListManager& list, int page) {
    const auto* binding = list.Class().FindMethod("LoadGame");
    ASSERT_NE(binding, nullptr);
    const auto result = binding->Call(list, {std::to_string(page)});
    ASSERT_TRUE(result.ok) << result.error;
  }

  // The record covers the whole run, including what the app sent while starting, so callers
  // compare counts or look at the last entry.
  std::vector<engine::FormFields> Events() {
    std::vector<engine::FormFields> sent;
    for (auto& e : t->run().web().record().entries())
      if (e.kind == engine::WebRecordEntry::Kind::Request && e.url.ends_with("capture_events"))
        sent.push_back(e.fields);
    return sent;
  }

  engine::Run& run() { return t->run(); }

  // Declared before the run so that it is destroyed after it, since the run's web layer answers
  // from it.
  backend::Backend server;
  std::unique_ptr<engine::testing::TestRun> t;
};

TEST_F(PageList, APageOpensThePaintingSceneOfTheDevicesKind) {
  struct Case {
    platform::ARSessionState ar;
    int mode;
    std::string scene;
  };
  const std::vector<Case> cases = {{platform::ARSessionState::Ready, 1, "PaintingSceneExport"},
                                   {platform::ARSessionState::Unsupported, 2, "PaintingSceneExportNonAR"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    Start(c.ar);
    t->Wait(4);  // the main menu has probed the device
    ASSERT_EQ(run().prefs().GetInt("ARSupportCheck"), c.mode);
    // Counted just before the press, so the later check proves that the press sent exactly one
    // event.
    const auto events = Events().size();

    auto& list = AddList();
    Press(list, 2);
    EXPECT_EQ(*ColoringBookManager::maskTexIndex, 2);
    EXPECT_EQ(*ColoringBookManager::ID, "ColoringList2");
    EXPECT_TRUE(t->Logged("ColoringList2"));
    // Stages count from one where pages count from zero: page 2 is stage 3, and the event's aid
    // carries the same 3.
    EXPECT_EQ((*StageManager::instance)->stageNo, 3);
    EXPECT_EQ((*DataTracking::instance)->startTime, DataTracking::CurrentTime()) << "the page's timing starts";
    t->Wait(0.2);
    EXPECT_EQ(t->activeSceneName(), c.scene);
    const auto sent = Events();
    ASSERT_EQ(sent.size(), events + 1);
    EXPECT_EQ(Field(sent.back(), "aid"), "3");
    EXPECT_EQ(Field(sent.back(), "eid"), "38");
  }
}

// With the stored answer still 0, neither painting scene is chosen. Page 0 still tells a write
// from none, because the index starts at -1.
TEST_F(PageList, BeforeTheFirstProbeHasAnsweredNothingOpens) {
  Start(platform::ARSessionState::Ready);
  t->Wait(0.1);  // still in the first scene: the menu has not probed yet
  ASSERT_EQ(run().prefs().GetInt("ARSupportCheck"), 0);
  const std::string before = t->activeSceneName();
  Press(AddList(), 0);
  t->Frames(2);
  EXPECT_EQ(t->activeSceneName(), before);
  EXPECT_EQ(*ColoringBookManager::maskTexIndex, 0) << "the rest still happens";
  EXPECT_EQ(*ColoringBookManager::ID, "ColoringList0");
  EXPECT_EQ((*StageManager::instance)->stageNo, 1);
}

TEST_F(PageList, ThePageIsStoredOnDiskAndTheStaticsStartFreshInTheNextRun) {
  Start(platform::ARSessionState::Unsupported);
  t->Wait(4);
  EXPECT_EQ(*ColoringBookManager::maskTexIndex, -1);
  EXPECT_EQ(*ColoringBookManager::ID, "0");

  auto& list = AddList();
  // The string serves twice: as the preference key that holds the page number and as the prefix of
  // the ID, so page 5 gives "Pages5".
  list.saveIndexString = "Pages";
  Press(list, 5);
  EXPECT_EQ(*ColoringBookManager::ID, "Pages5");

  // The press must have flushed the page itself, as nothing is saved on the way out. The list
  // reference belongs to the old run and must not be used below, and the new run needs the backend
  // attached again.
  t->Restart(false);  // an abrupt end: only what was flushed survives
  player::UseEmbeddedBackend(t->run().web(), server);
  EXPECT_EQ(run().prefs().GetInt("Pages"), 5);
  EXPECT_EQ(*ColoringBookManager::maskTexIndex, -1);
  EXPECT_EQ(*ColoringBookManager::ID, "0");
  EXPECT_FALSE(*ScrollListManager::ins);
}

TEST_F(PageList, TheLastListCreatedIsTheOneTheHubFinds) {
  Start(platform::ARSessionState::Ready);
  t->Wait(0.1);
  EXPECT_FALSE(*ScrollListManager::ins);
  auto& first = AddList();
  EXPECT_EQ(ScrollListManager::ins->Get(), &first);
  EXPECT_EQ(first.saveIndexString, "ColoringList");
  auto& inactive = run().CreateObject("hidden");
  // Switched off before the component is added, so the second list is never active and can only
  // have registered itself on creation.
  inactive.SetActive(false);
  auto& second = inactive.AddComponent<ScrollListManager>();
  EXPECT_EQ(ScrollListManager::ins->Get(), &second) << "set at creation, active or not";
}

}  // namespace
