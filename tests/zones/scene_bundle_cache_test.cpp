/*
 * Follows a bundle from its name to a finished cache file: the name is checked, the download goes
 * to a temporary file beside the target, and Commit either moves it into place or drops it and
 * says why. Commit answers with an optional reason, so nullopt means success and a set value means
 * refusal. The fixture's tests set `reply` before they send a request, then compare the folder's
 * whole listing, which also shows up stray temporaries. The remaining tests cover the log form of
 * a path, the sweep of leftovers and the way back from a path to a name.
 */
#include "zones/scene_bundle_cache.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/web/bundle_format.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/web/web_request.hpp"
#include "engine/web/web_transport.hpp"

using engine::HttpRequest;
using engine::HttpResponse;
using engine::WebRequest;
using engine::testing::TestRun;
using zones::SceneBundleCache;

namespace {

// A valid bundle with one scene and one asset of `size` bytes. The size decides whether a download
// ends quickly or takes several frames, and two sizes give files that differ.
std::string Bundle(const std::string& name, std::size_t size) {
  const auto bytes = engine::EncodeBundle({name, {"ItemScene"}, {{"content", std::vector<std::uint8_t>(size, 7)}}, std::nullopt});
  return {bytes.begin(), bytes.end()};
}

// Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened reads as
// an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sorted, because a directory iterator promises no order and the tests compare whole lists. A
// missing folder gives an empty list, so an empty result alone does not prove that the folder
// exists.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SceneBundleCacheNames, OnlyPlainNamesReachAPath) {
  TestRun t;
  const auto folder = t.dataFolder() / "AssetData";
  // The longest name accepted; the same letter 65 times is among the refused names below.
  const std::string longest(64, 'x');
  for (const std::string& name : std::vector<std::string>{"elephant", "Alien", "DinoColor", "solar_system-2", "7", longest}) {
    EXPECT_TRUE(SceneBundleCache::IsPlainName(name)) << name;
    EXPECT_EQ(SceneBundleCache::PathOf(name), folder / (name + ".bundle")) << name;
    const auto download = SceneBundleCache::DownloadPathOf(name);
    ASSERT_TRUE(download) << name;
    EXPECT_EQ(download->parent_path(), folder) << name << ": the same folder, so the rename stays on one filesystem";
    EXPECT_NE(*download, *SceneBundleCache::PathOf(name)) << name;
  }
  // Asking for a path has already created the folder, though no file in it.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(FilesIn(folder).empty()) << "asking for paths writes no file";

  // The loop above made the folder, so it is removed here; otherwise the last check could not tell
  // whether a refused name creates it.
  std::filesystem::remove_all(folder);
  // The name with a null byte is built with its length, 3; without it the string would end at the
  // null and become "a", which is a plain name.
  for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "/etc/passwd", "../prefs", ".hidden", "a b",
                                 std::string(65, 'x'), "\xc3\xa9l\xc3\xa9phant", std::string("a\0b", 3), "elephant.bundle",
                                 "name\n"}) {
    EXPECT_FALSE(SceneBundleCache::IsPlainName(name)) << name;
    EXPECT_EQ(SceneBundleCache::PathOf(name), std::nullopt) << name;
    EXPECT_EQ(SceneBundleCache::DownloadPathOf(name), std::nullopt) << name;
    // Commit checks the name itself, so a caller that skipped the path functions is refused too.
    const auto refused = SceneBundleCache::Commit(name);
    ASSERT_TRUE(refused) << name;
    EXPECT_NE(refused->find("not a plain item name"), std::string::npos) << *refused;
  }
  EXPECT_FALSE(std::filesystem::exists(folder)) << "a refused name creates nothing";
}

TEST(SceneBundleCacheNames, TheDownloadOfOneNameNeverLandsOnAnother) {
  TestRun t;
  // The pairs include each name with itself, and "elephant" is the beginning of "elephantnonar",
  // where a suffix added to one name could run into the other.
  for (const std::string name : {"elephant", "elephantnonar", "a", "b-c", "b_c"})
    for (const std::string other : {"elephant", "elephantnonar", "a", "b-c", "b_c"})
      EXPECT_NE(SceneBundleCache::DownloadPathOf(name), SceneBundleCache::PathOf(other)) << name << " / " << other;
}

TEST(SceneBundleCacheLog, ShowsEverySlashAsABackslash) {
  // Backslashes are doubled by C++ escaping, so the third row expects two on each side of "twice":
  // repeated and trailing slashes are replaced one by one, not merged.
  const struct {
    std::filesystem::path path;
    std::string shown;
  } cases[] = {
      {"/data/AssetData/elephant.bundle", "\\data\\AssetData\\elephant.bundle"},
      {"AssetData/Alien.bundle", "AssetData\\Alien.bundle"},
      {"//twice//", "\\\\twice\\\\"},
      {"plain", "plain"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SceneBundleCache::ForLog(c.path), c.shown) << c.path;
}

// A run whose content server answers every GET with `reply`; downloads go through the web service
// to the cache's temporary file frame by frame, as the zone menus download.
class SceneBundleCacheCommit : public ::testing::Test {
 protected:
  SceneBundleCacheCommit() {
    // `reply` is copied when a request is served, not here, so a test can change it between
    // downloads.
    t->web().UseInProcess([this](const HttpRequest&) { return reply; });
  }

  // Downloads `name` and commits it; the commit's reason, or nullopt when it is in place.
  std::optional<std::string> DownloadAndCommit(const std::string& name) {
    auto download = SceneBundleCache::DownloadPathOf(name);
    if (!download) return "no download path";
    auto request = WebRequest::Get("http://content.test/Corvane5/WildAnimals/Android/" + name).DownloadToFile(*download);
    request.Send();
    // The limit of 200 frames ends the wait for a request that never finishes; Commit then judges
    // whatever it left.
    for (int i = 0; i < 200 && !request.isDone(); ++i) t.Frames(1);
    // The outcome of the request is not looked at: a 404 or a missing reply shows up in Commit as
    // a file that is not there.
    return SceneBundleCache::Commit(name);
  }

  // The order of these members matters: `folder` is taken from the run, and `elephant` from
  // `folder`.
  TestRun t;
  std::filesystem::path folder = t.dataFolder() / "AssetData";
  std::filesystem::path elephant = folder / "elephant.bundle";
  HttpResponse reply;
};

TEST_F(SceneBundleCacheCommit, AWholeDownloadReplacesTheOldFile) {
  const auto oldBytes = Bundle("elephant", 10);
  WriteFile(elephant, oldBytes);
  reply = {200, Bundle("elephant", 1'000'000)};  // arrives over several frames

  EXPECT_EQ(DownloadAndCommit("elephant"), std::nullopt);
  EXPECT_EQ(ReadFile(elephant), reply.body);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"elephant.bundle"}) << "no temporary left";
  EXPECT_TRUE(engine::CheckBundleFile(elephant));
}

TEST_F(SceneBundleCacheCommit, ABrokenDownloadLeavesTheOldFileByteForByte) {
  const auto good = Bundle("elephant", 600'000);
  // Status and body apart: a nested HttpResponse in this table trips GCC 12's false
  // -Wmaybe-uninitialized at -O3.
  const struct {
    std::string what;
    long status;
    std::string body;
    std::string reason;
  } cases[] = {
      {"truncated", 200, good.substr(0, good.size() / 2), "checksum mismatch"},
      {"truncated by its last byte", 200, good.substr(0, good.size() - 1), "checksum mismatch"},
      {"an error page with status 200", 200, "<html><body>Service unavailable</body></html>", "wrong magic"},
      {"empty", 200, "", "too short"},
      {"not found", 404, "<html>404</html>", "no such file"},
      {"no reply", 0, "", "no such file"},
  };
  const auto oldBytes = Bundle("elephant", 10);
  // Each broken reply is tried twice: over an old file, which must survive, and in an empty cache,
  // where nothing may appear.
  for (const bool hadOld : {true, false}) {
    for (const auto& c : cases) {
      std::filesystem::remove_all(folder);
      if (hadOld) WriteFile(elephant, oldBytes);
      reply = {c.status, c.body};
      const auto reason = DownloadAndCommit("elephant");
      ASSERT_TRUE(reason) << c.what;
      // An empty body with status 200 still leaves a file, hence "too short", while 404 and no
      // reply leave none, hence "no such file".
      EXPECT_NE(reason->find(c.reason), std::string::npos) << c.what << ": " << *reason;
      if (hadOld) {
        EXPECT_EQ(ReadFile(elephant), oldBytes) << c.what;
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"elephant.bundle"}) << c.what << ": no temporary left";
      } else {
        EXPECT_TRUE(FilesIn(folder).empty()) << c.what;
      }
    }
  }
}

TEST_F(SceneBundleCacheCommit, AFileThatCannotBeReplacedKeepsWhatIsThereAndDropsTheDownload) {
  // A folder where the bundle should be: the rename cannot put a file over it.
  std::filesystem::create_directories(elephant / "inside");
  // The bundle is whole, so it passes the content check and only the move into place can fail.
  reply = {200, Bundle("elephant", 10)};
  const auto reason = DownloadAndCommit("elephant");
  ASSERT_TRUE(reason);
  EXPECT_NE(reason->find("cannot move the download into place"), std::string::npos) << *reason;
  EXPECT_TRUE(std::filesystem::is_directory(elephant / "inside"));
  // FilesIn lists folders as well, so this one entry is the blocking folder itself, and the
  // download is gone.
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"elephant.bundle"});
}

TEST_F(SceneBundleCacheCommit, EachNameCommitsOnlyItsOwnDownload) {
  reply = {200, Bundle("elephant", 10)};
  ASSERT_TRUE(SceneBundleCache::DownloadPathOf("elephant"));
  auto request = WebRequest::Get("http://content.test/elephant").DownloadToFile(*SceneBundleCache::DownloadPathOf("elephant"));
  request.Send();
  t.Frames(2);
  // A set optional is a reason for failure, so this expects a refusal, even though elephant's
  // download is waiting in the same folder.
  EXPECT_TRUE(SceneBundleCache::Commit("panda")) << "panda has no download of its own";
  EXPECT_FALSE(std::filesystem::exists(folder / "panda.bundle"));
  EXPECT_EQ(SceneBundleCache::Commit("elephant"), std::nullopt);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"elephant.bundle"});
}

// What a run killed mid-download leaves behind is swept at the next start; finished files and
// anything else in the folder stay.
TEST_F(SceneBundleCacheCommit, TheSweepRemovesOnlyWhatDownloadsCutShortLeft) {
  reply = {200, Bundle("panda", 2'000'000)};  // arrives over several frames
  auto request = WebRequest::Get("http://content.test/panda").DownloadToFile(*SceneBundleCache::DownloadPathOf("panda"));
  request.Send();
  t.Frames(1);
  // The test needs an unfinished transfer; had one frame been enough for the whole body, there
  // would be no partial file to learn the name from.
  ASSERT_FALSE(request.isDone());
  const auto midDownload = FilesIn(folder);  // what a kill at this moment would leave
  ASSERT_FALSE(midDownload.empty());
  request.Dispose();

  // The names were noted before Dispose and the files are written again by hand, so the result
  // does not depend on what Dispose does with a partial file.
  for (const auto& name : midDownload) WriteFile(folder / name, "partial");
  // A second kind of leftover: a download that ended but was never committed. It is the one added
  // to the count below, so one name seen mid-download makes two files swept.
  WriteFile(folder / "elephant.bundle.download", "downloaded, not yet checked");
  WriteFile(elephant, Bundle("elephant", 10));
  WriteFile(folder / "Alien.bundle", Bundle("Alien", 10));
  WriteFile(folder / "notes.txt", "not the cache's");

  const auto swept = SceneBundleCache::SweepPartialDownloads();
  EXPECT_EQ(swept.size(), midDownload.size() + 1);
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Alien.bundle", "elephant.bundle", "notes.txt"}));
  EXPECT_TRUE(SceneBundleCache::SweepPartialDownloads().empty());
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(SceneBundleCache::SweepPartialDownloads().empty()) << "no folder, nothing to sweep";
}

TEST(SceneBundleCacheNames, OnlyACachedFileNamesItsItem) {
  TestRun t;
  const auto folder = t.dataFolder() / "AssetData";
  EXPECT_EQ(SceneBundleCache::NameOf(folder / "elephant.bundle"), "elephant");
  EXPECT_EQ(SceneBundleCache::NameOf(folder / "Alien.bundle"), "Alien");
  // Refused in turn: a temporary file, a file without the extension, an extension with no name
  // before it, a bundle outside the folder, and one in a subfolder.
  for (const auto& path : {folder / "elephant.bundle.download", folder / "elephant", folder / ".bundle",
                           t.dataFolder() / "elephant.bundle", folder / "sub" / "elephant.bundle"})
    EXPECT_EQ(SceneBundleCache::NameOf(path), std::nullopt) << path;
}

}  // namespace
