/*
 * Checks how bundles are fetched over HTTP and kept on disk, against an in-process server that
 * counts requests. A download with a hash looks in the cache first; on a miss, or when the stored
 * file is damaged, it asks the server, stores the reply if it is a bundle and loads it. A plain
 * download goes to the server and loads from memory. Downloads finish as frames are run, so the
 * tests start one, step the run and then read the result. The cache cannot be cleared while a
 * bundle from it is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/web/bundle_download.hpp"
#include "engine/web/bundle_format.hpp"
#include "engine/testing/test_run.hpp"

using engine::BundleDownload;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::testing::TestRun;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::string kUrl = "http://content.test/Corvane3/Brakko/Android/lion";
const std::string kHash = "0123456789abcdef0123456789abcdef";

Bytes BundleBytes(std::string name) { return engine::EncodeBundle({std::move(name), {"Lion"}, {}, std::nullopt}); }
std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// A folder that does not exist yet counts as empty; the error_code overload keeps that check from
// throwing.
std::size_t FilesIn(const std::filesystem::path& folder) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) return 0;
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// A content server: answers by address and counts what it was asked.
struct Server {
  std::map<std::string, HttpResponse> replies;
  int requests = 0;
  void Attach(TestRun& t) {
    // The handler holds a pointer to this Server and reads replies at the time of the request, so
    // a test can change an answer after attaching. The Server must outlive the last request.
    t->web().UseInProcess([this](const HttpRequest& request) {
      ++requests;
      auto it = replies.find(request.url);
      return it != replies.end() ? it->second : HttpResponse{404, "missing"};
    });
  }
};

// Runs at most ten frames and returns the download even if it is not done by then, so a test for
// which that matters asserts isDone itself.
std::shared_ptr<BundleDownload> Finish(TestRun& t, std::shared_ptr<BundleDownload> download) {
  for (int i = 0; i < 10 && !download->isDone(); ++i) t.Frames(1);
  return download;
}

// ---- the cache itself ----

TEST(DownloadCache, StoresAndFindsEntriesByAddressAndHash) {
  TestRun t;
  auto& cache = t->downloadCache();
  const Bytes bytes = {1, 2, 3};
  EXPECT_FALSE(cache.Lookup(kUrl, kHash));
  auto path = cache.Store(kUrl, kHash, bytes);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->parent_path(), cache.folder());
  EXPECT_EQ(cache.Lookup(kUrl, kHash), path);
  std::ifstream file(*path, std::ios::binary);
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(file), {}), bytes);

  // Both halves of the key count: the same address with another hash misses, and so does the same
  // hash with another address.
  EXPECT_FALSE(cache.Lookup(kUrl, std::string(32, 'f')));
  EXPECT_FALSE(cache.Lookup(kUrl + "x", kHash));
  // The key's parts cannot slide into each other.
  EXPECT_FALSE(cache.Lookup(kUrl.substr(0, kUrl.size() - 1), kUrl.back() + kHash));
  EXPECT_FALSE(cache.Store(kUrl, "", bytes));
  EXPECT_FALSE(cache.Lookup(kUrl, ""));

  // Replacing an entry leaves one file, no temporary ones.
  ASSERT_TRUE(cache.Store(kUrl, kHash, Bytes{9}));
  EXPECT_EQ(FilesIn(cache.folder()), 1u);
}

TEST(DownloadCache, OutsideTextNeverNamesTheFile) {
  TestRun t;
  auto& cache = t->downloadCache();
  // The length 8 keeps the zero byte and what follows it in the string; without it the text would
  // end after "nul".
  for (const std::string& hostile :
       std::vector<std::string>{"../../escape", "/etc/passwd", "a/b\\c", std::string("nul\0byte", 8)}) {
    SCOPED_TRACE(hostile);
    auto path = cache.Store(hostile, hostile, Bytes{7});
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent_path(), cache.folder());
    // The argument is a set of characters, not a suffix: hex digits, the dot and the letters of
    // "bundle". A slash or backslash in the name would fail here.
    EXPECT_EQ(path->filename().string().find_first_not_of("0123456789abcdef.bundle"), std::string::npos);
  }
  EXPECT_EQ(FilesIn(cache.folder()), 4u);
}

TEST(DownloadCache, ClearRemovesEveryEntryUnlessABundleFromItIsLoaded) {
  TestRun t;
  auto& cache = t->downloadCache();
  auto path = cache.Store(kUrl, kHash, BundleBytes("lion"));
  auto bundle = engine::AssetBundle::LoadFromFile(*path);
  ASSERT_TRUE(bundle);
  // Clear refuses while the bundle is loaded and leaves the entry in place; it succeeds after
  // Unload.
  EXPECT_FALSE(cache.Clear());
  EXPECT_TRUE(cache.Lookup(kUrl, kHash));
  bundle->Unload(false);
  EXPECT_TRUE(cache.Clear());
  EXPECT_FALSE(cache.Lookup(kUrl, kHash));
  // The cache works again after clearing.
  EXPECT_TRUE(cache.Store(kUrl, kHash, Bytes{1}));
}

TEST(DownloadCache, AFailedWriteReportsNothingStored) {
  TestRun t;
  // A file where the folder should be: nothing can be written inside it.
  std::filesystem::create_directories(t->downloadCache().folder().parent_path());
  // The temporary stream closes at the end of the statement, so the file is on disk before Store
  // needs its path as a folder.
  std::ofstream(t->downloadCache().folder()) << "in the way";
  EXPECT_FALSE(t->downloadCache().Store(kUrl, kHash, Bytes{1}));
  EXPECT_FALSE(t->downloadCache().Lookup(kUrl, kHash));
}

// ---- downloading through it ----

TEST(BundleDownloads, FirstTimeDownloadsAndStoresThenTheCacheAnswersWithoutARequest) {
  TestRun t;
  Server server;
  server.replies[kUrl] = {200, Text(BundleBytes("lion"))};
  server.Attach(t);

  auto first = engine::DownloadBundle(kUrl, kHash);
  EXPECT_FALSE(first->isDone());
  Finish(t, first);
  ASSERT_TRUE(first->isDone());
  ASSERT_TRUE(first->bundle());
  EXPECT_EQ(first->bundle()->name(), "lion");
  EXPECT_EQ(first->error(), "");
  EXPECT_FALSE(first->fromCache());
  EXPECT_FLOAT_EQ(first->progress(), 1.f);
  EXPECT_EQ(server.requests, 1);
  EXPECT_TRUE(t->downloadCache().Lookup(kUrl, kHash));
  // Loaded from the cached file, so the cache is in use.
  EXPECT_FALSE(t->downloadCache().Clear());
  // Unloaded so that the second download can load the same bundle again; one that is still loaded
  // is not loaded twice.
  first->bundle()->Unload(false);

  auto second = engine::DownloadBundle(kUrl, kHash);
  EXPECT_FALSE(second->isDone());
  // A cache hit is not done at once either: it takes a frame, so callers wait for it as they do
  // for a request.
  t.Frames(1);
  ASSERT_TRUE(second->isDone());
  EXPECT_TRUE(second->fromCache());
  ASSERT_TRUE(second->bundle());
  EXPECT_EQ(second->bundle()->name(), "lion");
  EXPECT_EQ(server.requests, 1);
  EXPECT_FALSE(t->downloadCache().Clear());

  // Another hash of the same address is another entry.
  second->bundle()->Unload(false);
  auto other = Finish(t, engine::DownloadBundle(kUrl, std::string(32, 'e')));
  EXPECT_FALSE(other->fromCache());
  EXPECT_EQ(server.requests, 2);
}

TEST(BundleDownloads, TheCacheOutlivesTheRun) {
  TestRun t;
  Server server;
  server.replies[kUrl] = {200, Text(BundleBytes("lion"))};
  server.Attach(t);
  Finish(t, engine::DownloadBundle(kUrl, kHash));
  t.Restart();
  // Attached to the restarted run too, so that a request from it would be counted; the count stays
  // at 1.
  server.Attach(t);
  auto again = Finish(t, engine::DownloadBundle(kUrl, kHash));
  EXPECT_TRUE(again->fromCache());
  EXPECT_TRUE(again->bundle());
  EXPECT_EQ(server.requests, 1);
}

TEST(BundleDownloads, FailuresGiveTheRequestsErrorTextAndNoBundle) {
  // Status and body apart: a nested HttpResponse in this table trips GCC 12's false
  // -Wmaybe-uninitialized at -O3.
  struct Case {
    std::string name;
    long status;
    std::string body;
    bool networkOn;
    std::string error;
  };
  // The network case has a good bundle as its reply, so its error can come from the switch alone.
  const std::vector<Case> cases = {
      {"missing", 404, "no such file", true, "404 Not Found"},
      {"server error", 500, "", true, "500 Internal Server Error"},
      {"network off", 200, Text(BundleBytes("lion")), false, std::string(engine::kCannotConnect)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRun t;
    Server server;
    server.replies[kUrl] = {c.status, c.body};
    server.Attach(t);
    t->web().SetNetworkOn(c.networkOn);
    // Both downloads are started before the first is finished, since the list is built before the
    // loop body runs. Each must fail with the same text.
    for (auto download : {engine::DownloadBundle(kUrl, kHash), engine::DownloadBundlePlain(kUrl)}) {
      Finish(t, download);
      ASSERT_TRUE(download->isDone());
      EXPECT_EQ(download->error(), c.error);
      EXPECT_FALSE(download->bundle());
    }
    EXPECT_FALSE(t->downloadCache().Lookup(kUrl, kHash));
    EXPECT_TRUE(t->LoadedBundles().empty());
  }
}

TEST(BundleDownloads, BytesThatAreNotABundleAreNotCachedSoTheNextTryDownloadsAgain) {
  TestRun t;
  Server server;
  server.replies[kUrl] = {200, "<html>maintenance</html>"};
  server.Attach(t);
  auto broken = Finish(t, engine::DownloadBundle(kUrl, kHash));
  ASSERT_TRUE(broken->isDone());
  EXPECT_FALSE(broken->bundle());
  // The error text speaks of the request, and this one succeeded with 200. That the content is no
  // bundle shows in the empty bundle(), so callers must check that too.
  EXPECT_EQ(broken->error(), "");
  EXPECT_FALSE(t->downloadCache().Lookup(kUrl, kHash));

  server.replies[kUrl] = {200, Text(BundleBytes("lion"))};
  auto fixed = Finish(t, engine::DownloadBundle(kUrl, kHash));
  EXPECT_TRUE(fixed->bundle());
  EXPECT_EQ(server.requests, 2);
}

TEST(BundleDownloads, ADamagedCacheEntryIsReplacedByAFreshDownload) {
  TestRun t;
  Server server;
  server.replies[kUrl] = {200, Text(BundleBytes("lion"))};
  server.Attach(t);
  Bytes damaged = BundleBytes("lion");
  // Flips every bit of the middle byte and leaves the size as it was, so the length alone cannot
  // give the damage away.
  damaged[damaged.size() / 2] ^= 0xff;
  ASSERT_TRUE(t->downloadCache().Store(kUrl, kHash, damaged));

  auto download = Finish(t, engine::DownloadBundle(kUrl, kHash));
  ASSERT_TRUE(download->bundle());
  EXPECT_FALSE(download->fromCache());
  EXPECT_EQ(server.requests, 1);
  download->bundle()->Unload(false);
  // The fresh download has taken the damaged entry's place, so the next one is answered from the
  // cache.
  EXPECT_TRUE(Finish(t, engine::DownloadBundle(kUrl, kHash))->fromCache());
}

TEST(BundleDownloads, WithoutAHashNothingIsCached) {
  TestRun t;
  Server server;
  server.replies[kUrl] = {200, Text(BundleBytes("lion"))};
  server.Attach(t);
  auto download = Finish(t, engine::DownloadBundle(kUrl, ""));
  ASSERT_TRUE(download->bundle());
  EXPECT_EQ(FilesIn(t->downloadCache().folder()), 0u);
  // Clear succeeds although the bundle is still loaded, because it was not loaded from a cache
  // file.
  EXPECT_TRUE(t->downloadCache().Clear());
}

TEST(BundleDownloads, PlainDownloadKeepsTheBytesAndLoadsFromMemory) {
  TestRun t;
  Server server;
  const Bytes bytes = BundleBytes("lion");
  server.replies[kUrl] = {200, Text(bytes)};
  server.Attach(t);
  auto download = Finish(t, engine::DownloadBundlePlain(kUrl));
  ASSERT_TRUE(download->bundle());
  EXPECT_EQ(Bytes(download->bytes().begin(), download->bytes().end()), bytes);
  EXPECT_FALSE(download->fromCache());
  EXPECT_EQ(FilesIn(t->downloadCache().folder()), 0u);
  EXPECT_TRUE(t->downloadCache().Clear());

  // A second plain download of a bundle that is still loaded keeps its bytes but loads nothing.
  auto twice = Finish(t, engine::DownloadBundlePlain(kUrl));
  EXPECT_FALSE(twice->bundle());
  EXPECT_EQ(twice->bytes().size(), bytes.size());
  EXPECT_EQ(server.requests, 2);
}

class Fetcher : public engine::Script<Fetcher> {
 public:
  static void Describe(engine::ClassBuilder<Fetcher>& c) { c.Name("Fetcher"); }
  std::string seen;
  engine::Routine Fetch() {
    auto download = co_await engine::DownloadBundle(kUrl, kHash);
    // "none" marks a download that ended without a bundle; an empty seen means the routine did not
    // get this far.
    seen = download->bundle() ? download->bundle()->name() : "none";
  }
};

TEST(BundleDownloads, ARoutineAwaitsTheDownload) {
  TestRun t;
  Server server;
  server.replies[kUrl] = {200, Text(BundleBytes("lion"))};
  server.Attach(t);
  auto& fetcher = t->CreateObject("fetcher").AddComponent<Fetcher>();
  fetcher.StartCoroutine(fetcher.Fetch());
  t.Frames(5);
  EXPECT_EQ(fetcher.seen, "lion");
}

}  // namespace
