// The stand-in content server's zone items and colouring bundles, as the zone menus fetch them.
#include "backend/zone_content.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "backend/backend.hpp"
#include "backend/http_server.hpp"
#include "backend_fixture.hpp"
#include "bundle_fetch.hpp"
#include "http_fixture.hpp"
#include "engine/web/bundle_format.hpp"
#include "sliding/scenes.hpp"
#include "zones/zone_catalog.hpp"

namespace backend {
namespace {

// One file the server should have: its path, the name inside the bundle and the scenes it should
// open.
struct ItemFile {
  std::string path;
  std::string name;
  std::vector<std::string> scenes;
};

// A quiz item opens its zone's quiz; the game item of a zone with its own sliding puzzle that
// puzzle; every other item the zone's item scene.
std::vector<std::string> ScenesOf(const zones::ZoneData& zone, const zones::ZoneItem& item, std::string_view scene) {
  // The quiz check comes first; a sliding puzzle is looked up by the zone's menu scene and the
  // bundle name, and only when there is none does the passed scene apply.
  if (item.keyField == "quiz") return zones::QuizBundleScenes(zone);
  if (const auto sliding = PuzzleImage::ZoneGameScene(zone.menuScene, item.bundle)) return {std::string(*sliding)};
  return {std::string(scene)};
}

// Every item path of every zone in both forms, as the menus build them.
std::vector<ItemFile> AllItemFiles() {
  std::vector<ItemFile> files;
  for (const zones::ZoneData& zone : zones::Zones()) {
    const std::string folder = "/Corvane5/" + std::string(zone.folder);
    for (const zones::ZoneItem& item : zone.items) {
      // For a model item elephant in WildAnimalsV1, the AR file is Android/elephant with the scene
      // WildAnimalsV1_elephant, and the other is AndroidNonAR/elephantnonar with
      // WildAnimalsV1_elephantNonAR. The file suffix is lower case and the scene suffix isn't.
      const std::string name(item.bundle);
      // An item with a model opens its own scene; a quiz its zone's quiz; the others the zone's item scene.
      const std::string own = std::string(zone.className) + "_" + name;
      const bool model = zones::IsModelItem(item);
      files.push_back({folder + "/Android/" + name, name,
                       model ? std::vector<std::string>{own} : ScenesOf(zone, item, zone.itemScene)});
      files.push_back({folder + "/AndroidNonAR/" + name + "nonar", name + "nonar",
                       model ? std::vector<std::string>{own + "NonAR"} : ScenesOf(zone, item, zone.itemSceneNonAR)});
    }
  }
  return files;
}

TEST(ZoneContent, EveryItemOfEveryZoneIsABundleOpeningItsItemScene) {
  Backend backend;
  constexpr std::size_t kSize = 48 * 1024;
  // The size applies to every item bundle from here on, so each fetched file must come to exactly
  // 49,152 bytes whatever its name and scenes.
  backend.SetItemBundleBytes(kSize);
  const auto files = AllItemFiles();
  // Pins the number of zones, so a change to the catalogue shows up here and the loop can't pass
  // on an empty list.
  ASSERT_EQ(zones::Zones().size(), 15u);
  for (const ItemFile& file : files) {
    std::size_t size = 0;
    const auto bundle = Fetch(backend, file.path, &size);
    ASSERT_TRUE(bundle) << file.path;
    EXPECT_EQ(size, kSize) << file.path;
    EXPECT_EQ(bundle->name, file.name) << file.path;
    EXPECT_EQ(bundle->scenes, file.scenes) << file.path;
    // The single asset named content is the filling that brings a bundle up to the set size.
    ASSERT_EQ(bundle->assets.size(), 1u) << file.path;
    EXPECT_EQ(bundle->assets[0].name, "content") << file.path;
  }
}

TEST(ZoneContent, NamesSharedByZonesAreSeparateFilesUnderEachFolder) {
  Backend backend;
  backend.SetItemBundleBytes(4096);
  // The path to fetch, the name the bundle must carry and the scene that must come first in it.
  struct Case {
    const char* path;
    const char* name;
    const char* firstScene;
  };
  // A quiz bundle opens its zone's quiz menu first: dinosaurs 0, community heroes 2, air defence 3, others 1.
  const Case cases[] = {
      {"/Corvane5/WildAnimalsV1/Android/elephant", "elephant", "WildAnimalsV1_elephant"},
      {"/Corvane5/WildAnimalsV1/AndroidNonAR/elephantnonar", "elephantnonar", "WildAnimalsV1_elephantNonAR"},
      {"/Corvane5/JurassicWorld/Android/quiz", "quiz", "PictureQuizStartMenu0"},
      {"/Corvane5/Universe/Android/quiz", "quiz", "PictureQuizStartMenu1"},
      {"/Corvane5/Universe/AndroidNonAR/quiznonar", "quiznonar", "PictureQuizStartMenu1"},
      {"/Corvane5/CommunityHeros/Android/quiz", "quiz", "PictureQuizStartMenu2"},
      {"/Corvane5/AirDefence/Android/airquiz", "airquiz", "PictureQuizStartMenu3"},
      {"/Corvane5/Birds/Android/birdsQuiz", "birdsQuiz", "PictureQuizStartMenu1"},
      {"/Corvane5/JurassicWorld/Android/game", "game", "SlidingPuzzleDino"},
      {"/Corvane5/Universe/AndroidNonAR/unigamenonar", "unigamenonar", "SlidingPuzzleUni"},
  };
  // The three bundles called quiz under Android lead to different start menus, so the folder
  // counts as well as the name.
  for (const Case& c : cases) {
    const auto bundle = Fetch(backend, c.path);
    ASSERT_TRUE(bundle) << c.path;
    EXPECT_EQ(bundle->name, c.name) << c.path;
    // Stops the test here if there are no scenes, since front() on an empty list is undefined.
    ASSERT_FALSE(bundle->scenes.empty()) << c.path;
    EXPECT_EQ(bundle->scenes.front(), c.firstScene) << c.path;
    // A quiz bundle carries eight scenes, a model or puzzle bundle just one. Quiz cases are told
    // apart by their first scene starting with Picture.
    EXPECT_EQ(bundle->scenes.size(), std::string(c.firstScene).starts_with("Picture") ? 8u : 1u) << c.path;
  }
}

TEST(ZoneContent, ItemsDefaultToAFewMegabytesAndHeadTellsTheSizeWithoutTheBytes) {
  Backend backend;
  for (const ItemFile& file : AllItemFiles()) {
    // A HEAD reply still has a stream that tells the length, but reading its body gives nothing.
    const Response head = backend.Handle(Head(file.path));
    EXPECT_EQ(head.status, 200) << file.path;
    ASSERT_TRUE(head.streamed) << file.path;
    EXPECT_EQ(head.streamed->length, kDefaultItemBundleBytes) << file.path;
    EXPECT_EQ(WholeBody(head), "") << file.path;
  }
  std::size_t size = 0;
  // One item is fetched in full to show that the length announced by HEAD is what GET delivers.
  ASSERT_TRUE(Fetch(backend, "/Corvane5/WildAnimalsV1/Android/lion", &size));
  EXPECT_EQ(size, kDefaultItemBundleBytes);
}

TEST(ZoneContent, EachColouringSourceServesItsPagesInBothForms) {
  Backend backend;
  // Both forms of a source hold the same pages; file is the start of the page names, which differs
  // from the bundle name in its capitals.
  struct Case {
    const char* path;
    const char* name;
    const char* file;
  };
  const Case cases[] = {
      {"/Corvane3/WaterDefence/Android/alien", "alien", "Alien"},
      {"/Corvane3/WaterDefence/AndroidNonAR/alienNonAR", "alienNonAR", "Alien"},
      {"/Corvane3/Universe/Android/alien", "alien", "Alien"},
      {"/Corvane5/Universe/AndroidNonAR/alienNonAR", "alienNonAR", "Alien"},
      {"/Corvane5/JurassicWorld/Android/dinocolor", "dinocolor", "DinoColor"},
      {"/Corvane5/JurassicWorld/AndroidNonAR/dinocolorNonAR", "dinocolorNonAR", "DinoColor"},
  };
  for (const Case& c : cases) {
    std::size_t size = 0;
    const auto bundle = Fetch(backend, c.path, &size);
    ASSERT_TRUE(bundle) << c.path;
    EXPECT_EQ(bundle->name, c.name);
    // Colouring bundles hold assets only, so there is no scene to open.
    EXPECT_TRUE(bundle->scenes.empty()) << c.path;
    std::vector<std::string> pages;
    for (const auto& asset : bundle->assets) pages.push_back(asset.name);
    // For alien the expected assets are AlienPage0 to AlienPage3, in that order, with the AR and
    // the non-AR name alike.
    const std::string file = c.file;
    EXPECT_EQ(pages, (std::vector<std::string>{file + "Page0", file + "Page1", file + "Page2", file + "Page3"}));
    // The bound is 1 MiB, or 1,048,576 bytes.
    EXPECT_LT(size, std::size_t{1} << 20) << c.path;
  }
  // And every zone's source is among them.
  for (const zones::ZoneData& zone : zones::Zones()) {
    // The path is built from each zone's own colouring folder and chooser tag, so a zone whose
    // source the server lacks fails here by class name.
    const std::string path = "/" + std::string(zone.colouring.folder) + "/Android/" + std::string(zone.colouring.chooserTag);
    EXPECT_EQ(backend.Handle(Head(path)).status, 200) << zone.className;
  }
}

TEST(ZoneContent, NamesNotServedAnswer404AndOnlyGetAndHeadAreAnswered) {
  Backend backend;
  // Names are compared exactly: the case of letters, the suffix and the folder must all fit. Items
  // take nonar and colouring bundles NonAR, so each spelling fails in the other's place. Paths
  // with dot segments aren't resolved, even where they would lead to an item that is served.
  const char* missing[] = {
      "/Corvane5/WildAnimalsV1/Android/unicorn",
      "/Corvane5/WildAnimalsV1/Android/elephantnonar",   // the non-AR name in the AR folder
      "/Corvane5/WildAnimalsV1/AndroidNonAR/elephant",   // the AR name in the non-AR folder
      "/Corvane5/WildAnimalsV1/AndroidNonAR/elephantNonAR",
      "/Corvane5/WildAnimalsV1/Android/Elephant",
      "/Corvane5/WildAnimalsV2/Android/elephant",        // another zone's item
      "/Corvane5/WildAnimalsV1/Android/",
      "/Corvane5/WildAnimalsV1/Android",
      "/Corvane5/WildAnimalsV1/Android/../Android/elephant",
      "/Corvane5/WildAnimalsV2/Android/../../WildAnimalsV1/Android/elephant",
      "/Corvane5/WildAnimalsV1/Android/elephant/",
      "/Corvane5/WildAnimalsV1/Android/elephant%00",
      "/Corvane3/WaterDefence/AndroidNonAR/aliennonar",
      "/Corvane3/WaterDefence/Android/dinocolor",
      "/Corvane5/WaterDefence/Android/alien",
  };
  for (const char* path : missing) {
    const Response reply = backend.Handle(Get(path));
    EXPECT_EQ(reply.status, 404) << path;
    EXPECT_FALSE(reply.streamed) << path;
    // HEAD must agree with GET, or a menu asking for the size first would believe in a file it
    // can't fetch.
    EXPECT_EQ(backend.Handle(Head(path)).status, 404) << path;
  }
  // One item and one colouring path. Both exist, so the refusal of POST is 405 and not 404.
  for (const char* path : {"/Corvane5/WildAnimalsV1/Android/elephant", "/Corvane3/WaterDefence/Android/alien"}) {
    const Response reply = backend.Handle(Post(path, {}));
    EXPECT_EQ(reply.status, 405) << path;
    EXPECT_FALSE(reply.streamed) << path;
  }
}

TEST(ZoneContent, ItemSizeIsClampedToWhatABundleNeedsAndAppliesToLaterRequests) {
  Backend backend;
  const std::string path = "/Corvane5/WildAnimalsV1/Android/elephant";

  // Zero is raised to the smallest size that holds the bundle's own structure with an empty
  // content asset.
  backend.SetItemBundleBytes(0);
  std::size_t smallest = 0;
  const auto empty = Fetch(backend, path, &smallest);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->assets.at(0).bytes.empty());
  EXPECT_GT(smallest, 0u);

  // One byte above the minimum must go into the content and nowhere else, so the file has exactly
  // the size asked for.
  backend.SetItemBundleBytes(smallest + 1);
  std::size_t oneMore = 0;
  const auto one = Fetch(backend, path, &oneMore);
  ASSERT_TRUE(one);
  EXPECT_EQ(oneMore, smallest + 1);
  EXPECT_EQ(one->assets.at(0).bytes.size(), 1u);

  backend.SetItemBundleBytes(engine::kMaxBundleBytes + 1);
  // Asking with HEAD shows the upper clamp without building a body of that size.
  EXPECT_EQ(backend.Handle(Head(path)).streamed->length, engine::kMaxBundleBytes);

  // A reply already given keeps its size when the setting changes before it is read.
  backend.SetItemBundleBytes(64 * 1024);
  // The reply already holds a stream of 65,536 bytes. Changing the size before it is read must not
  // alter its length, or the body would no longer fit the announced one.
  const Response earlier = backend.Handle(Get(path));
  backend.SetItemBundleBytes(128 * 1024);
  const std::string bytes = WholeBody(earlier);
  EXPECT_EQ(bytes.size(), 64u * 1024);
  // The earlier reply must still decode as a whole bundle, not merely have the right number of
  // bytes.
  EXPECT_TRUE(engine::DecodeBundle(BytesOf(bytes)));
}

TEST(ZoneContent, APlannedFailureAnswersTheNextZoneRequestOnce) {
  Backend backend;
  // The failure is planned by the end of a path, then asked for with the full path.
  struct Case {
    const char* suffix;
    const char* path;
    int status;
  };
  const Case cases[] = {
      {"elephantnonar", "/Corvane5/WildAnimalsV1/AndroidNonAR/elephantnonar", 404},
      {"/Android/elephant", "/Corvane5/WildAnimalsV1/Android/elephant", 500},
      {"alien", "/Corvane3/WaterDefence/Android/alien", 503},
  };
  for (const Case& c : cases) {
    // Only a request whose path ends in the suffix takes the planned failure.
    backend.FailNext(c.suffix, c.status);
    const Response failed = backend.Handle(Get(c.path));
    EXPECT_EQ(failed.status, c.status) << c.path;
    EXPECT_FALSE(failed.streamed) << c.path;
    // The same path succeeds at once afterwards, so the failure was used up by a single request.
    EXPECT_EQ(backend.Handle(Head(c.path)).status, 200) << c.path;
  }
}

TEST(BundleStream, ReadsInAnyOrderGiveTheSameBytesAsOneSequentialRead) {
  // The total of 10,000 bytes includes the bundle's header and trailer as well as its content.
  BundleStream sequential(ItemBundle("elephant", {"Scene"}, 10'000));
  ASSERT_EQ(sequential.size(), 10'000u);
  std::string whole;
  // Read appends to the text, so its length is the next offset. Thirty reads of 333 bytes reach
  // 9,990, the next brings the last 10, and the read at 10,000 returns false and ends the loop.
  for (std::size_t offset = 0; sequential.Read(offset, 333, whole); offset = whole.size()) {
  }
  ASSERT_EQ(whole.size(), 10'000u);
  ASSERT_TRUE(engine::DecodeBundle(BytesOf(whole)));

  // A second stream made from the same arguments must hold the same bytes, so its pieces can be
  // compared with the first one's text.
  BundleStream jumping(ItemBundle("elephant", {"Scene"}, 10'000));
  struct Piece {
    std::size_t offset;
    std::size_t length;
  };
  // Backwards, forwards past unread bytes, into the trailer and across its start.
  const Piece pieces[] = {{9'990, 10}, {0, 50}, {5'000, 1'000}, {100, 7}, {9'985, 100}, {9'999, 1}};
  for (const Piece& piece : pieces) {
    std::string part;
    ASSERT_TRUE(jumping.Read(piece.offset, piece.length, part)) << piece.offset;
    EXPECT_EQ(part, whole.substr(piece.offset, piece.length)) << piece.offset;
  }
  std::string beyond;
  // Reading from the very end is a failure and leaves the output as it was.
  EXPECT_FALSE(jumping.Read(10'000, 1, beyond));
  EXPECT_TRUE(beyond.empty());
}

using ZoneContentOverHttp = OverHttp;

TEST_F(ZoneContentOverHttp, HeadAnswersTheContentLengthOfWhatGetSends) {
  // The setting is for items; the colouring bundle in the list keeps its own size, so lengths are
  // compared with the received body and not with this number.
  backend.SetItemBundleBytes(200'000);
  const char* paths[] = {"/Corvane5/WildAnimalsV1/Android/elephant", "/Corvane5/JurassicWorld/AndroidNonAR/dinocolorNonAR",
                         "/Corvane3/Brakko/Android/newtaj"};
  for (const char* path : paths) {
    auto head = client->Head(path);
    // The client's result is empty when the exchange itself failed, so this must hold before the
    // status or headers are read.
    ASSERT_TRUE(head) << path << ": " << httplib::to_string(head.error());
    EXPECT_EQ(head->status, 200) << path;
    EXPECT_TRUE(head->body.empty()) << path;
    auto get = client->Get(path);
    ASSERT_TRUE(get) << path;
    EXPECT_EQ(get->status, 200) << path;
    // The length announced by HEAD is checked against the bytes that GET delivered.
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(get->body.size())) << path;
    EXPECT_TRUE(engine::DecodeBundle(BytesOf(get->body))) << path;
    // The same bytes as in-process: a file is a pure function of its name, scenes and size.
    EXPECT_EQ(get->body, WholeBody(backend.Handle(Get(path)))) << path;
  }
  EXPECT_EQ(client->Head("/Corvane5/WildAnimalsV1/Android/elephant")->get_header_value("Content-Length"), "200000");
  auto missing = client->Get("/Corvane5/WildAnimalsV1/Android/unicorn");
  // A 404 is still a completed exchange, so the result holds and only the status tells the
  // refusal.
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

TEST_F(ZoneContentOverHttp, AFiftyMegabyteItemStreamsWhole) {
  // 50 MiB, or 52,428,800 bytes.
  constexpr std::size_t kSize = std::size_t{50} << 20;
  backend.SetItemBundleBytes(kSize);
  const std::string path = "/Corvane5/WildAnimalsV1/AndroidNonAR/elephantnonar";
  std::string received;
  // Reserving the whole size first keeps the text from being moved again and again as the pieces
  // arrive.
  received.reserve(kSize);
  // The body arrives in pieces that are appended in order; returning true asks the client to go
  // on.
  auto reply = client->Get(path, [&received](const char* data, std::size_t size) {
    received.append(data, size);
    return true;
  });
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(kSize));
  ASSERT_EQ(received.size(), kSize);
  std::string error;
  // Length alone wouldn't show pieces lost or swapped, so the received text is also decoded as a
  // bundle.
  const auto bundle = engine::DecodeBundle(BytesOf(received), &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->name, "elephantnonar");
  EXPECT_EQ(bundle->scenes, std::vector<std::string>{"WildAnimalsV1_elephantNonAR"});
}

}  // namespace
}  // namespace backend
