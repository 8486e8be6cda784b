/*
 * Tests the bundle format and the life of loaded bundles, from bytes to unloading. The format
 * tests encode sample contents, decode them again, and feed the decoder truncated, flipped and
 * resealed variants that it must refuse with a reason. The loading tests need a TestRun first,
 * because a bundle loaded through the static AssetBundle functions is registered with that run and
 * stays there until Unload. The remaining tests cover what Unload empties or destroys, and how
 * bundles loaded from the download cache folder keep that cache from being cleared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/web/asset_bundle.hpp"
#include "engine/web/bundle_format.hpp"
#include "engine/testing/test_run.hpp"

using engine::AssetBundle;
using engine::BundleContents;
using engine::DecodeBundle;
using engine::EncodeBundle;
using engine::Ref;
using engine::testing::TestRun;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Parentheses matter here: braces would build a two-character string from the codes 32 and 'a'
// instead of 32 letters.
const std::string kHashA(32, 'a');
const std::string kHashB = "0123456789abcdef0123456789abcdef";

// Covers the awkward cases in one value: asset bytes 0 and 255, an asset of no bytes, and a
// manifest whose dependencies form a cycle. Offsets computed in BrokenInputs rely on the default
// name being three letters long.
BundleContents Sample(std::string name = "zoo") {
  BundleContents c;
  c.name = std::move(name);
  c.scenes = {"Lion", "Zebra"};
  c.assets = {{"roar.ogg", {0, 1, 2, 255, 0}}, {"empty", {}}, {"map.json", {'{', '}'}}};
  c.manifest = engine::BundleManifestData{{
      {"zoo", kHashA, {"animals"}},
      {"animals", kHashB, {"common", "sounds"}},
      {"sounds", kHashA, {"common", "zoo"}},  // a cycle back to the first bundle
      {"common", kHashB, {}},
  }};
  return c;
}

// Its scene list differs from that of Sample, so two bundles sharing a name can still be told
// apart.
BundleContents Plain(std::string name) { return {std::move(name), {"Only"}, {}, std::nullopt}; }

// FNV-1a 64, as the file's trailer: lets a test hand the decoder a body it will parse past the checksum.
Bytes Sealed(Bytes body) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (auto b : body) h = (h ^ b) * 0x100000001b3ull;
  // Low byte first: an empty body keeps the start value, so its trailer would be 25 23 22 84 e4 9c
  // f2 cb.
  for (int i = 0; i < 8; ++i, h >>= 8) body.push_back(static_cast<std::uint8_t>(h & 0xff));
  return body;
}

// Needs at least 8 bytes, since the subtraction is unsigned and would wrap on a shorter input.
Bytes Unsealed(Bytes bytes) {
  bytes.resize(bytes.size() - 8);
  return bytes;
}

// Overwrites four bytes in place, low byte first, so at + 3 must lie inside the vector. The value
// 4097 (0x1001) becomes 01 10 00 00.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i, value >>= 8) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// ---- the format ----

TEST(BundleFormat, RoundTripsEveryField) {
  // Plain has no manifest at all while "bare" has an empty one; the equality check below requires
  // that difference to survive.
  for (const auto& contents : {Sample(), Plain("p"), BundleContents{"bare", {}, {}, engine::BundleManifestData{}}}) {
    std::string error;
    auto decoded = DecodeBundle(EncodeBundle(contents), &error);
    ASSERT_TRUE(decoded) << contents.name << ": " << error;
    EXPECT_EQ(*decoded, contents);
  }
}

TEST(BundleFormat, EncodingRefusesContentsThatCouldNotBeReadBack) {
  auto badHash = Sample();
  // The same digits as kHashB but in capitals: only lowercase hex is a valid hash.
  badHash.manifest->entries[0].hash = "0123456789ABCDEF0123456789ABCDEF";
  auto duplicateAsset = Sample();
  duplicateAsset.assets.push_back({"roar.ogg", {}});
  auto duplicateEntry = Sample();
  duplicateEntry.manifest->entries.push_back({"zoo", kHashA, {}});
  for (const auto& contents : {Plain(""), Plain(std::string(5000, 'x')), badHash, duplicateAsset, duplicateEntry})
    EXPECT_THROW(EncodeBundle(contents), std::invalid_argument);
}

TEST(BundleFormat, HashIsStableLowercaseHexAndFollowsTheContent) {
  const Bytes a{'a'};
  // The first 16 digits are the FNV-1a 64 hash of the byte and the last 16 its FNV-1 64 hash. With
  // no input both keep the same start value, which is why the halves are equal in the next check.
  EXPECT_EQ(engine::BundleHash(a), "af63dc4c8601ec8caf63bd4c8601b7be");
  EXPECT_EQ(engine::BundleHash({}), "cbf29ce484222325cbf29ce484222325");
  const auto one = EncodeBundle(Sample("one"));
  const auto two = EncodeBundle(Sample("two"));
  EXPECT_EQ(engine::BundleHash(one), engine::BundleHash(EncodeBundle(Sample("one"))));
  EXPECT_NE(engine::BundleHash(one), engine::BundleHash(two));
}

struct Broken {
  std::string what;
  Bytes bytes;
};

// Lists inputs that the decoder must refuse. Cases changed in good keep the old trailer, while
// those built from body go through Sealed, so that the checksum matches and a later check has to
// catch them.
std::vector<Broken> BrokenInputs() {
  const auto good = EncodeBundle(Sample());
  const auto body = Unsealed(good);
  std::vector<Broken> cases{{"empty", {}}, {"text", {'h', 'e', 'l', 'l', 'o'}}};
  auto wrongMagic = good;
  wrongMagic[0] = 'X';
  cases.push_back({"wrong magic", wrongMagic});
  auto version = body;
  version[13] = 2;
  cases.push_back({"future version", Sealed(version)});
  // The sample is small enough to try each shorter length and, in the next loop, to damage each
  // position once.
  for (std::size_t size = 0; size < good.size(); ++size)
    cases.push_back({"truncated to " + std::to_string(size), Bytes(good.begin(), good.begin() + static_cast<long>(size))});
  for (std::size_t at = 0; at < good.size(); ++at) {
    auto flipped = good;
    flipped[at] ^= 0x40;
    cases.push_back({"flipped byte " + std::to_string(at), flipped});
  }
  // The checksum covers the added byte, so the refusal has to come from finding data left over
  // after parsing.
  auto extra = body;
  extra.push_back(0);
  cases.push_back({"bytes after the payload", Sealed(extra)});

  // Lengths that lie behind an intact checksum: only the decoder's own bounds checks stand in the way.
  constexpr std::size_t kName = 15, kSceneCount = kName + 4 + 3;
  for (std::uint32_t absurd : {0xffffffffu, 0x7fffffffu, 100000u, 4097u, 200u}) {
    auto nameLength = body;
    PutU32(nameLength, kName, absurd);
    cases.push_back({"name length " + std::to_string(absurd), Sealed(nameLength)});
    auto sceneCount = body;
    PutU32(sceneCount, kSceneCount, absurd);
    cases.push_back({"scene count " + std::to_string(absurd), Sealed(sceneCount)});
  }
  // With name "n", no scenes and asset "a", the size field covers bytes 33 to 40. Setting byte 40
  // turns size 1 into 0x7f00000000000001, far beyond the data that is left.
  auto assetSize = Unsealed(EncodeBundle({"n", {}, {{"a", {1}}}, std::nullopt}));
  assetSize[15 + 4 + 1 + 4 + 4 + 4 + 1 + 7] = 0x7f;  // the asset's u64 size, top byte
  cases.push_back({"asset size near 2^63", Sealed(assetSize)});
  auto flag = Unsealed(EncodeBundle(Plain("n")));
  // Adds up to 36: header 15, name length 4, "n" 1, scene count 4, scene length 4, "Only" 4, asset
  // count 4.
  flag[15 + 4 + 1 + 4 + 4 + 4 + 4] = 7;
  cases.push_back({"manifest flag 7", Sealed(flag)});
  return cases;
}

TEST(BundleFormat, EveryBrokenInputIsRefusedWithAReason) {
  for (const auto& broken : BrokenInputs()) {
    std::string error;
    EXPECT_FALSE(DecodeBundle(broken.bytes, &error)) << broken.what;
    EXPECT_FALSE(error.empty()) << broken.what;
  }
}

TEST(BundleFormat, ResealedRandomDamageNeverCrashes) {
  // Under the sanitizers this catches any read past a length the decoder failed to check.
  const auto body = Unsealed(EncodeBundle(Sample()));
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    auto damaged = body;
    for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    // Can cut down to nothing, in which case the decoder gets a lone 8-byte trailer that matches
    // an empty body.
    if (round % 3 == 0) damaged.resize(random() % damaged.size());
    const auto decoded = DecodeBundle(Sealed(damaged));
    // Some damage still decodes, for instance a changed asset byte. Such a result must keep to the
    // encoder's rule that a name is not empty.
    if (decoded) {
      EXPECT_FALSE(decoded->name.empty());
    }
  }
}

// ---- loading into a run ----

TEST(AssetBundles, LoadedBundleShowsItsScenesAndAssets) {
  TestRun t;
  Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(EncodeBundle(Sample()));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "zoo");
  EXPECT_EQ(bundle->GetAllScenePaths(), (std::vector<std::string>{"Lion", "Zebra"}));
  EXPECT_TRUE(bundle->ListsScene("Zebra"));
  EXPECT_FALSE(bundle->ListsScene("Tiger"));
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"roar.ogg", "empty", "map.json"}));
  EXPECT_EQ(bundle->LoadAsset("roar.ogg"), (Bytes{0, 1, 2, 255, 0}));
  // An asset of no bytes gives an empty vector, while an unknown name gives nullopt on the next
  // line.
  EXPECT_EQ(bundle->LoadAsset("empty"), Bytes{});
  EXPECT_EQ(bundle->LoadAsset("missing"), std::nullopt);
  EXPECT_EQ(t->LoadedBundles(), std::vector<AssetBundle*>{bundle.Get()});
}

// Broken, missing and non-file inputs all give an empty Ref and stay silent, unlike a name clash,
// which logs an error.
TEST(AssetBundles, BrokenInputsLoadAsNoneWithoutALogLine) {
  TestRun t;
  const auto before = t.LogLines().size();
  for (const auto& broken : BrokenInputs()) EXPECT_FALSE(AssetBundle::LoadFromMemory(broken.bytes)) << broken.what;
  const auto file = t.dataFolder() / "broken.bundle";
  auto truncated = EncodeBundle(Sample());
  truncated.pop_back();
  WriteFile(file, truncated);
  for (const auto& path : {file, t.dataFolder() / "missing.bundle", t.dataFolder()})
    EXPECT_FALSE(AssetBundle::LoadFromFile(path)) << path;
  EXPECT_EQ(t.LogLines().size(), before);
  EXPECT_TRUE(t->LoadedBundles().empty());
}

TEST(AssetBundles, LoadsFromAFile) {
  TestRun t;
  const auto file = t.dataFolder() / "zoo.bundle";
  WriteFile(file, EncodeBundle(Sample()));
  auto bundle = AssetBundle::LoadFromFile(file);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->LoadAsset("map.json"), (Bytes{'{', '}'}));
}

TEST(AssetBundles, ASecondBundleOfTheSameNameIsRefusedWhileTheFirstIsLoaded) {
  TestRun t;
  auto first = AssetBundle::LoadFromMemory(EncodeBundle(Sample("zoo")));
  ASSERT_TRUE(first);
  // The contents differ from the first bundle, so the shared name alone is enough for the refusal.
  EXPECT_FALSE(AssetBundle::LoadFromMemory(EncodeBundle(Plain("zoo"))));
  EXPECT_TRUE(t.Logged("The AssetBundle 'zoo' can't be loaded because another AssetBundle with the same files is already loaded."));
  EXPECT_EQ(t->log().Entries().back().level, engine::LogLevel::Error);
  EXPECT_TRUE(first);
  EXPECT_TRUE(AssetBundle::LoadFromMemory(EncodeBundle(Plain("farm"))));

  // Unloading frees the name even when made objects are kept. The scene "Only" then proves that
  // the new contents are in use.
  first->Unload(false);
  auto again = AssetBundle::LoadFromMemory(EncodeBundle(Plain("zoo")));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetAllScenePaths(), std::vector<std::string>{"Only"});
}

TEST(AssetBundles, ManifestGivesHashesAndAllDependencies) {
  TestRun t;
  auto bundle = AssetBundle::LoadFromMemory(EncodeBundle(Sample()));
  auto manifest = bundle->LoadManifest();
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"zoo", "animals", "sounds", "common"}));
  EXPECT_EQ(manifest->GetAssetBundleHash("animals"), kHashB);
  EXPECT_EQ(manifest->GetAssetBundleHash("nowhere"), "");
  // From zoo the walk reaches animals, then common and sounds. Sounds points back to common and
  // zoo, but a bundle is listed once and the one asked about is left out, so the cycle ends there.
  EXPECT_EQ(manifest->GetAllDependencies("zoo"), (std::vector<std::string>{"animals", "common", "sounds"}));
  EXPECT_EQ(manifest->GetAllDependencies("sounds"), (std::vector<std::string>{"common", "zoo", "animals"}));
  EXPECT_TRUE(manifest->GetAllDependencies("common").empty());
  EXPECT_TRUE(manifest->GetAllDependencies("nowhere").empty());

  EXPECT_FALSE(AssetBundle::LoadFromMemory(EncodeBundle(Plain("bare")))->LoadManifest());
}

// ---- unloading ----

class Unloading : public ::testing::TestWithParam<bool> {
 protected:
  TestRun t;
  Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(EncodeBundle(Sample()));
  Ref<engine::AssetBundleManifest> manifest = bundle->LoadManifest();
  engine::GameObject& made = t->CreateObject("madeFromZoo");
  engine::GameObject& child = t->CreateObject("child");
  engine::GameObject& other = t->CreateObject("unrelated");
  void SetUp() override {
    child.transform().SetParent(&made.transform());
    bundle->AddMadeObject(made);
  }
};

// The Refs to the bundle and its manifest become empty in both modes. The child shares its
// parent's fate, and the unrelated object survives.
TEST_P(Unloading, EmptiesEveryRefAndDestroysMadeObjectsOnlyWhenAsked) {
  const bool unloadAll = GetParam();
  Ref<engine::GameObject> madeRef = made, childRef = child, otherRef = other;
  bundle->Unload(unloadAll);
  EXPECT_FALSE(bundle);
  EXPECT_FALSE(manifest);
  EXPECT_TRUE(t->LoadedBundles().empty());
  EXPECT_EQ(bool(madeRef), !unloadAll);
  EXPECT_EQ(bool(childRef), !unloadAll);
  EXPECT_TRUE(otherRef);
  t.Frames(2);
}

TEST_P(Unloading, CopesWithMadeObjectsThatAreAlreadyGone) {
  // The bundle was told of this object in SetUp, so Unload meets an entry whose object no longer
  // exists.
  t->DestroyImmediate(made);
  bundle->Unload(GetParam());
  EXPECT_FALSE(bundle);
  EXPECT_NE(t->Find("unrelated"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(KeepOrDestroy, Unloading, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "UnloadAll" : "KeepObjects"; });

// ---- the download cache ----

TEST(AssetBundles, CacheCannotBeClearedWhileABundleFromItIsLoaded) {
  TestRun t;
  auto& cache = t->downloadCache();
  // Encoding the same contents gives the same bytes, so this hash names the file written below.
  // One file lies in a subfolder and the other directly in the cache folder, and both must block
  // Clear.
  const auto cached = cache.folder() / "zoo" / engine::BundleHash(EncodeBundle(Sample()));
  const auto second = cache.folder() / "farm.bundle";
  WriteFile(cached, EncodeBundle(Sample()));
  WriteFile(second, EncodeBundle(Plain("farm")));

  auto zoo = AssetBundle::LoadFromFile(cached);
  auto farm = AssetBundle::LoadFromFile(second);
  ASSERT_TRUE(zoo && farm);
  EXPECT_FALSE(cache.Clear());
  EXPECT_TRUE(std::filesystem::exists(cached));
  // One bundle from the cache is still loaded, so Clear must go on refusing until farm is unloaded
  // too.
  zoo->Unload(false);
  EXPECT_FALSE(cache.Clear());
  farm->Unload(true);
  EXPECT_TRUE(cache.Clear());
  EXPECT_FALSE(std::filesystem::exists(cached));
}

TEST(AssetBundles, BundlesFromOutsideTheCacheLeaveItFree) {
  TestRun t;
  auto& cache = t->downloadCache();
  std::filesystem::create_directories(cache.folder());
  const auto outside = t.dataFolder() / "zoo.bundle";
  WriteFile(outside, EncodeBundle(Sample()));
  const auto refused = cache.folder() / "dup.bundle";
  WriteFile(refused, EncodeBundle(Plain("zoo")));

  // The path begins with the cache folder but leads out of it through "..", so comparing the
  // unresolved text would wrongly count it as cached. It must load before the "dup" file is tried,
  // because its name is what gets that one refused. The bundle stays loaded although its Ref is
  // dropped at once.
  ASSERT_TRUE(AssetBundle::LoadFromFile(cache.folder() / ".." / "zoo.bundle"));
  ASSERT_TRUE(AssetBundle::LoadFromMemory(EncodeBundle(Plain("farm"))));
  EXPECT_FALSE(AssetBundle::LoadFromFile(refused));  // same name: refused, so it holds nothing
  EXPECT_TRUE(cache.Clear());
}

}  // namespace
