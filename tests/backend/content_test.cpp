// The stand-in content server's stage bundles, as the stage-scene loader fetches them.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "backend_fixture.hpp"
#include "backend/content.hpp"
#include "engine/web/bundle_format.hpp"
#include "shell/stage_tables.hpp"

namespace backend {
namespace {

// The view points into response.body, so the Response must outlive it; pass a named reply, not a
// temporary whose view is kept.
std::span<const std::uint8_t> BytesOf(const Response& response) {
  return {reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size()};
}

struct Folder {
  std::string path;
  std::string suffix;
};

// The suffix belongs to the manifest's name only. In the second folder newtaj has the manifest
// newtajNonAR and the stage bundle newtajNonARnewtaj.
const Folder kFolders[] = {{"/Corvane3/Brakko/Android/", ""}, {"/Corvane3/Brakko/AndroidNonAR/", "NonAR"}};

std::vector<std::string> AllStageScenes() {
  std::vector<std::string> scenes;
  for (const auto& stage : kAnimalStages) scenes.emplace_back(stage.name);
  for (const auto& stage : kMonumentStages) scenes.emplace_back(stage.name);
  return scenes;
}

TEST(StageContent, TajIsServedUnderTheNamesTheLoaderDerives) {
  Backend backend;
  // Each folder is asked for two files: the manifest, then the stage bundle, whose name is the
  // manifest's name with the bundle name appended.
  const char* paths[] = {"/Corvane3/Brakko/Android/newtaj", "/Corvane3/Brakko/Android/newtajnewtaj",
                         "/Corvane3/Brakko/AndroidNonAR/newtajNonAR",
                         "/Corvane3/Brakko/AndroidNonAR/newtajNonARnewtaj"};
  for (const char* path : paths) {
    const Response reply = backend.Handle(Get(path));
    EXPECT_EQ(reply.status, 200) << path;
    EXPECT_EQ(reply.contentType, "application/octet-stream") << path;
    EXPECT_TRUE(engine::DecodeBundle(BytesOf(reply))) << path;
  }
}

TEST(StageContent, EveryStageHasAManifestListingItsBundleWithTheHashOfWhatIsServed) {
  Backend backend;
  const auto scenes = AllStageScenes();
  // The loops below would pass on an empty list, so the count is pinned first. 39 scenes in two
  // folders make 78 manifest and bundle pairs.
  ASSERT_EQ(scenes.size(), 39u);
  for (const auto& folder : kFolders) {
    for (const auto& scene : scenes) {
      const std::string bundle = StageBundleName(scene);
      const std::string manifestPath = folder.path + bundle + folder.suffix;
      const Response manifestReply = backend.Handle(Get(manifestPath));
      ASSERT_EQ(manifestReply.status, 200) << manifestPath;
      const auto manifest = engine::DecodeBundle(BytesOf(manifestReply));
      // A stage bundle decodes too, so the manifest part is checked as well. ASSERT leaves the
      // test before the dereferences below could touch an empty optional.
      ASSERT_TRUE(manifest && manifest->manifest) << manifestPath;

      const Response stageReply = backend.Handle(Get(manifestPath + bundle));
      ASSERT_EQ(stageReply.status, 200) << manifestPath + bundle;
      const auto stage = engine::DecodeBundle(BytesOf(stageReply));
      ASSERT_TRUE(stage) << manifestPath + bundle;
      // The bundle must hold exactly one scene, spelled as in the stage table; the derived bundle
      // name is not what is compared.
      EXPECT_EQ(stage->scenes, std::vector<std::string>{scene});

      // Any one manifest serves every stage of its folder.
      std::string listedHash;
      // A stage missing from the manifest leaves listedHash empty, and the hash comparison below
      // then reports it.
      for (const auto& entry : manifest->manifest->entries)
        if (entry.bundle == bundle) listedHash = entry.hash;
      EXPECT_EQ(listedHash, engine::BundleHash(BytesOf(stageReply))) << manifestPath;
      // The count catches entries beyond the known stages, which the lookup by name would pass
      // over.
      EXPECT_EQ(manifest->manifest->entries.size(), scenes.size()) << manifestPath;
    }
  }
}

TEST(StageContent, TheTwoFoldersServeDifferentBundlesForOneStage) {
  Backend backend;
  const Response ar = backend.Handle(Get("/Corvane3/Brakko/Android/newelephantnewelephant"));
  const Response nonAr = backend.Handle(Get("/Corvane3/Brakko/AndroidNonAR/newelephantNonARnewelephant"));
  // Both replies must be 200 before the hashes mean anything; otherwise two error replies could be
  // compared instead of two bundles.
  ASSERT_EQ(ar.status, 200);
  ASSERT_EQ(nonAr.status, 200);
  EXPECT_NE(engine::BundleHash(BytesOf(ar)), engine::BundleHash(BytesOf(nonAr)));
}

TEST(StageContent, NamesThatAreNotServedAnswer404) {
  Backend backend;
  // In order: a name that is not served, the suffix in the wrong folder, the suffix left out, a
  // capital letter, the bare folder, and a path that would reach a served name if its dots were
  // resolved.
  const char* paths[] = {"/Corvane3/Brakko/Android/newcrocodile", "/Corvane3/Brakko/Android/newtajNonAR",
                         "/Corvane3/Brakko/AndroidNonAR/newtaj", "/Corvane3/Brakko/Android/newTaj",
                         "/Corvane3/Brakko/Android/", "/Corvane3/Brakko/Android/../Android/newtaj"};
  for (const char* path : paths) EXPECT_EQ(backend.Handle(Get(path)).status, 404) << path;
}

// HEAD keeps the status of a GET but sends no body. A POST to the same path gets 405 and not 404,
// because the path itself is known.
TEST(StageContent, OnlyGetAndHeadAreAnswered) {
  Backend backend;
  Request head = Get("/Corvane3/Brakko/Android/newtaj");
  head.method = "HEAD";
  const Response headReply = backend.Handle(head);
  EXPECT_EQ(headReply.status, 200);
  EXPECT_TRUE(headReply.body.empty());
  EXPECT_EQ(backend.Handle(Post("/Corvane3/Brakko/Android/newtaj", {})).status, 405);
}

TEST(StageContent, APlannedFailureAnswersTheNextStageRequestOnce) {
  Backend backend;
  // Part of the path is enough to match. The first request uses the plan up, so the same request
  // then gets the bundle.
  backend.FailNext("newtajnewtaj", 404);
  EXPECT_EQ(backend.Handle(Get("/Corvane3/Brakko/Android/newtajnewtaj")).status, 404);
  EXPECT_EQ(backend.Handle(Get("/Corvane3/Brakko/Android/newtajnewtaj")).status, 200);
}

}  // namespace
}  // namespace backend
