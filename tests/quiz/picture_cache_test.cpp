// The local manager decodes a built-in picture once and serves it again until its source changes;
// what it keeps stays within its budget.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/media/image_conversion.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/test_run.hpp"
#include "quiz/content/resource_requests.hpp"

namespace {

using PictureQuiz::LocalResourcesManager;
using PictureQuiz::Picture;

// Stands in for the built-in assets and counts how often one is really decoded, which is how the
// tests tell a cache hit from a fresh load.
class CountedPictures {
 public:
  // Registers a side × side picture of one colour at `path`; every decode is counted.
  void Register(const std::string& path, engine::Color color, int side = 8) {
    engine::Texture2D texture(side, side);
    texture.SetPixels(std::vector<engine::Color>(static_cast<std::size_t>(side * side), color));
    // Stored as PNG bytes so that each load has real decoding to do.
    const auto png = engine::EncodeToPNG(texture);
    // The loader holds its own copy of the bytes and a share of the counter, so it stays valid
    // even if it outlives this object.
    engine::Resources::Register<Picture>(path, [png, decodes = decodes_]() -> std::shared_ptr<Picture> {
      ++*decodes;
      return PictureQuiz::DecodeAsset<Picture>(png);
    });
  }
  int decodes() const { return *decodes_; }

 private:
  std::shared_ptr<int> decodes_ = std::make_shared<int>(0);
};

// The path parts and the name together lead to "content/cache_test/<name>", the key under which
// the tests register their pictures.
struct TestPicture : PictureQuiz::Resource<Picture> {
  explicit TestPicture(std::string name) {
    path = {"content", "cache_test"};
    names = {std::move(name)};
  }
};

// Does nothing itself; a coroutine needs a script on an object to run on.
struct Driver : engine::Script<Driver> {
  static void Describe(engine::ClassBuilder<Driver>& c) { c.Name("CacheTestDriver"); }
};

// The task and the flag are taken by value, so they live in the coroutine for as long as it is
// suspended. The flag is shared with the test, which reads it after the frames have run.
engine::Routine AwaitLoad(engine::Task<bool> loading, std::shared_ptr<bool> finished) {
  co_await std::move(loading);
  *finished = true;
}

// Uses a new resource on each call, so a picture that comes back without decoding can only come
// from the manager.
std::shared_ptr<Picture> Load(LocalResourcesManager& manager, const std::string& name) {
  TestPicture resource(name);
  manager.LoadSync(resource);
  return resource.GetFirst();
}

TEST(LocalPictureCache, ASecondLoadServesTheDecodedPictureAndAChangedSourceIsDecodedAgain) {
  engine::testing::TestRun t;
  CountedPictures source;
  source.Register("content/cache_test/a", {1, 0, 0, 1});
  LocalResourcesManager manager;

  const auto first = Load(manager, "a");
  const auto second = Load(manager, "a");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(source.decodes(), 1);

  // Registering again under the same path is the change of source. The manager must notice it,
  // decode once more and replace its entry, so it still holds one picture.
  source.Register("content/cache_test/a", {0, 0, 1, 1});
  const auto changed = Load(manager, "a");
  ASSERT_TRUE(changed);
  EXPECT_EQ(source.decodes(), 2);
  EXPECT_EQ(changed->texture()->GetPixel(0, 0), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(manager.pictures().size(), 1u);
}

TEST(LocalPictureCache, AsyncLoadsShareTheCacheAndAMissingPictureIsNone) {
  engine::testing::TestRun t;
  CountedPictures source;
  source.Register("content/cache_test/b", {0, 1, 0, 1});
  LocalResourcesManager manager;
  const auto before = Load(manager, "b");

  auto resource = std::make_shared<TestPicture>("b");
  const auto done = std::make_shared<bool>(false);
  // Driven by the frames of the run, as the controller's requests are.
  t->CreateObject("driver").AddComponent<Driver>().StartCoroutine(AwaitLoad(manager.LoadAsync(resource), done));
  t.Frames(3);
  ASSERT_TRUE(*done);
  // The same pointer as from the synchronous load, with one decode in total: both ways use one
  // cache.
  EXPECT_EQ(resource->GetFirst(), before);
  EXPECT_EQ(source.decodes(), 1);

  EXPECT_EQ(Load(manager, "missing"), nullptr);
}

TEST(LocalPictureCache, TheLeastRecentlyUsedPicturesGoPastTheBudget) {
  engine::testing::TestRun t;
  CountedPictures source;
  constexpr int kSide = 16;
  constexpr std::size_t kBytes = kSide * kSide * 4;
  for (const char* name : {"c1", "c2", "c3"}) source.Register(std::string("content/cache_test/") + name, {1, 1, 1, 1}, kSide);
  // Each picture takes 16 * 16 * 4 = 1024 bytes, so the budget of 2048 holds exactly two.
  LocalResourcesManager manager(2 * kBytes);

  Load(manager, "c1");
  Load(manager, "c2");
  Load(manager, "c1");  // c2 is now the oldest
  // The third picture exceeds the budget and c2 has to go, because loading c1 again made it the
  // more recent of the two.
  Load(manager, "c3");
  EXPECT_EQ(manager.pictures().heldBytes(), 2 * kBytes);
  EXPECT_EQ(source.decodes(), 3);
  // Still held, so the count stays at 3. This is checked before c2, whose return would push
  // another picture out.
  Load(manager, "c1");
  EXPECT_EQ(source.decodes(), 3);
  Load(manager, "c2");
  EXPECT_EQ(source.decodes(), 4);
}

}  // namespace
