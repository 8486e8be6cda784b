/*
 * Holds the on-disk bundle check to the same verdict and the same reason as the in-memory decoder,
 * and pins down when an asynchronous open finishes. Encoded bundles are damaged in memory, written
 * to the fixture's single file, and given to both CheckBundleFile and DecodeBundle. Some damage
 * keeps its stale trailer; other damage gets a fresh checksum so that the structure checks must
 * decide. The last tests drive LoadFromFileAsync frame by frame, mostly through a coroutine on a
 * script component.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/web/asset_bundle.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/web/bundle_format.hpp"
#include "engine/testing/test_run.hpp"

using engine::AssetBundle;
using engine::BundleContents;
using engine::CheckBundleFile;
using engine::DecodeBundle;
using engine::EncodeBundle;
using engine::testing::TestRun;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Larger than several of the checker's read pieces, so damage lands before, across and after them.
Bytes Payload(std::size_t size) {
  // The fixed seed gives the same numbers on each run, so a failure at some offset can be
  // reproduced. The cast keeps the low byte of each number.
  std::mt19937 random(11);
  Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

BundleContents Item() {
  return {"elephant", {"ElephantScene"}, {{"content", Payload(300'000)}, {"icon", {1, 2, 3}}}, std::nullopt};
}

std::string HtmlErrorPage() {
  return "<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head><body>Try again later</body></html>";
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Appends the FNV-1a 64 hash of the body, low byte first, as a new trailer. The body must come
// without its old trailer, or those eight bytes would be hashed and parsed as content.
Bytes Resealed(Bytes body) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (auto b : body) h = (h ^ b) * 0x100000001b3ull;
  for (int i = 0; i < 8; ++i, h >>= 8) body.push_back(static_cast<std::uint8_t>(h & 0xff));
  return body;
}

struct Case {
  std::string what;
  Bytes bytes;
};

std::vector<Case> DamagedFiles() {
  const auto good = EncodeBundle(Item());
  const auto page = HtmlErrorPage();
  std::vector<Case> cases{{"empty", {}}, {"an HTML error page", Bytes(page.begin(), page.end())}};
  // Cutting at size - 8 leaves the body whole but without a trailer, size - 9 also takes the last
  // body byte, and size - 1 leaves seven trailer bytes. 65,536 is exactly 64 KiB and 65,537 one
  // byte more.
  for (std::size_t size : {std::size_t{10}, std::size_t{40}, std::size_t{65'536}, std::size_t{65'537}, good.size() / 2,
                           good.size() - 9, good.size() - 8, good.size() - 1})
    cases.push_back({"truncated to " + std::to_string(size), Bytes(good.begin(), good.begin() + static_cast<long>(size))});
  // Offset 20 falls in the name: 15 header bytes and a 4-byte length put its first letter at 19.
  // 65,540 and size - 100 hit the large payload, and size - 1 hits the trailer.
  for (std::size_t at : {std::size_t{0}, std::size_t{14}, std::size_t{20}, std::size_t{65'540}, good.size() - 100, good.size() - 1}) {
    auto flipped = good;
    flipped[at] ^= 0x01;
    cases.push_back({"one flipped byte at " + std::to_string(at), flipped});
  }
  auto longer = good;
  longer.push_back(0);
  cases.push_back({"a byte appended", longer});
  return cases;
}

class BundleFileCheck : public ::testing::Test {
 protected:
  // Each call replaces the content of the one file, so the returned path stands for the latest
  // bytes written.
  std::filesystem::path Write(const Bytes& bytes) {
    WriteFile(file, bytes);
    return file;
  }
  TestRun t;
  // Initialised from t, so it must stay declared after it.
  std::filesystem::path file = t.dataFolder() / "AssetData" / "item.bundle";
};

TEST_F(BundleFileCheck, AcceptsAWholeBundleOfManyPieces) {
  EXPECT_TRUE(CheckBundleFile(Write(EncodeBundle(Item()))));
  EXPECT_TRUE(CheckBundleFile(Write(EncodeBundle({"bare", {}, {}, engine::BundleManifestData{}}))));
}

TEST_F(BundleFileCheck, RefusesEveryDamagedFileWithTheSameReasonAsTheDecoder) {
  for (const auto& damaged : DamagedFiles()) {
    std::string fileError, memoryError;
    EXPECT_FALSE(CheckBundleFile(Write(damaged.bytes), &fileError)) << damaged.what;
    EXPECT_FALSE(DecodeBundle(damaged.bytes, &memoryError)) << damaged.what;
    EXPECT_FALSE(fileError.empty()) << damaged.what;
    EXPECT_EQ(fileError, memoryError) << damaged.what;
  }
}

TEST_F(BundleFileCheck, AgreesWithTheDecoderOnResealedDamageToTheStructure) {
  // Behind an intact checksum only the structure checks can refuse: lengths, counts, sizes, flags.
  auto small = EncodeBundle({"zoo", {"Lion", "Zebra"}, {{"a", {1, 2}}, {"b", {}}},
                             engine::BundleManifestData{{{"zoo", std::string(32, 'a'), {"x"}}}}});
  // Takes off the 8-byte trailer so that the damage hits the body alone and Resealed can add a
  // matching checksum.
  small.resize(small.size() - 8);
  std::mt19937 random(5);
  int accepted = 0;
  for (int round = 0; round < 400; ++round) {
    auto damaged = small;
    for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    // Every fourth round also cuts the body to a random length between 0 and size - 1.
    if (round % 4 == 0) damaged.resize(random() % damaged.size());
    const auto bytes = Resealed(damaged);
    std::string fileError, memoryError;
    const bool inFile = CheckBundleFile(Write(bytes), &fileError);
    const bool inMemory = DecodeBundle(bytes, &memoryError).has_value();
    ASSERT_EQ(inFile, inMemory) << "round " << round << ": " << fileError << " / " << memoryError;
    // An accepted file must leave the reason empty; a refused one must carry the decoder's text.
    EXPECT_EQ(fileError, inFile ? "" : memoryError) << "round " << round;
    accepted += inFile;
  }
  // A random byte can equal the one it replaces, so single rounds may be accepted. The bound only
  // asks that at least one of the 400 was refused.
  EXPECT_LT(accepted, 400) << "the damage reached the structure";
}

TEST_F(BundleFileCheck, RefusesWhatIsNoFile) {
  const struct {
    std::filesystem::path path;
    std::string reason;
  } cases[] = {{t.dataFolder() / "missing.bundle", "no such file"}, {t.dataFolder(), "not a regular file"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(CheckBundleFile(c.path, &error)) << c.path;
    EXPECT_EQ(error, c.reason) << c.path;
  }
}

// ---- opening a bundle file on a later frame ----

class Opener : public engine::Script<Opener> {
 public:
  static void Describe(engine::ClassBuilder<Opener>& c) { c.Name("Opener"); }
  // Set even when the open yields no bundle, which tells "ended empty" apart from "still waiting".
  bool finished = false;
  std::uint64_t finishedFrame = 0;
  engine::Ref<AssetBundle> bundle;

  // The path is taken by value so that it lives in the coroutine frame; callers pass temporaries
  // that are gone before the routine resumes.
  engine::Routine Open(std::filesystem::path path) {
    auto request = co_await AssetBundle::LoadFromFileAsync(path);
    finished = true;
    finishedFrame = engine::time().frameCount;
    bundle = request->assetBundle();
  }
};

TEST_F(BundleFileCheck, AnAsyncOpenHandsTheBundleToTheAwaitingRoutineOnALaterFrame) {
  auto& opener = t->CreateObject("opener").AddComponent<Opener>();
  const auto askedAt = t->clock().frameCount;
  opener.StartCoroutine(opener.Open(Write(EncodeBundle(Item()))));
  EXPECT_FALSE(opener.finished);
  EXPECT_TRUE(t->LoadedBundles().empty()) << "nothing is opened inside the call";

  t.Frames(1);
  ASSERT_TRUE(opener.finished);
  EXPECT_EQ(opener.finishedFrame, askedAt + 1);
  ASSERT_TRUE(opener.bundle);
  EXPECT_EQ(opener.bundle->GetAllScenePaths(), std::vector<std::string>{"ElephantScene"});
  EXPECT_EQ(opener.bundle->LoadAsset("icon"), (Bytes{1, 2, 3}));
}

TEST_F(BundleFileCheck, AnAsyncOpenOfWhatIsNoBundleEndsEmptyAndSilent) {
  auto truncated = EncodeBundle(Item());
  truncated.resize(truncated.size() / 2);
  const auto before = t.LogLines().size();
  for (const auto& path : {Write(truncated), t.dataFolder() / "missing.bundle"}) {
    auto& opener = t->CreateObject("opener").AddComponent<Opener>();
    opener.StartCoroutine(opener.Open(path));
    // One frame more than a successful open needs, so a routine that is still waiting has truly
    // missed its turn.
    t.Frames(2);
    EXPECT_TRUE(opener.finished) << path;
    EXPECT_FALSE(opener.bundle) << path;
  }
  EXPECT_EQ(t.LogLines().size(), before);
  EXPECT_TRUE(t->LoadedBundles().empty());
}

TEST_F(BundleFileCheck, AnAsyncOpenNobodyWaitsForAnyMoreOpensNothing) {
  auto request = AssetBundle::LoadFromFileAsync(Write(EncodeBundle(Item())));
  EXPECT_FALSE(request->isDone());
  // Drops the test's hold on the request while it is still pending; the open must then not take
  // place.
  request.reset();
  t.Frames(2);
  EXPECT_TRUE(t->LoadedBundles().empty());
}

}  // namespace
