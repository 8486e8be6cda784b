/*
 * Covers how a reply's body reaches a request, first through the in-process transport and then
 * through libcurl against a local HTTP server. The in-process tests share a fixture whose handler
 * returns its current reply, so a test sets the reply, sends, and then runs frames by hand to
 * bring the body in. They compare progress, result, error text and the files left on disk for
 * downloads that finish, fail or are cut off midway. The libcurl test runs a real server on a
 * second thread and checks that a large body ends up in the file and not in memory.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/testing/test_run.hpp"
#include "engine/web/web_request.hpp"
#include "engine/web/web_transport.hpp"

using engine::HttpRequest;
using engine::HttpResponse;
using engine::InProcessTransport;
using engine::WebRequest;
using engine::WebResult;
using engine::testing::TestRun;

namespace {

constexpr std::size_t kChunk = InProcessTransport::kChunkBytes;

// The letters step by 7 and the pattern shifts one more letter every 997 bytes, which makes
// misplaced pieces likely to show in a comparison. Byte 0 is 'a', byte 1 is 'h', and byte 997 is
// 'm' where the unshifted pattern would give 'l'.
std::string Body(std::size_t size) {
  std::string body(size, '\0');
  for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 7 + i / 997) % 26);
  return body;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

std::size_t FilesIn(const std::filesystem::path& folder) {
  // The empty braces become the end iterator. Subfolders count as entries too, and a folder that
  // does not exist throws.
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The embedded stand-in's way of answering: a handler, polled once per frame.
class ChunkedReplies : public ::testing::Test {
 protected:
  ChunkedReplies() {
    std::filesystem::create_directories(folder);
    // The handler reads the reply when it is called, so a test may replace it up to that moment.
    // It returns a copy, which leaves the member intact for comparing afterwards.
    t->web().UseInProcess([this](const HttpRequest&) { return reply; });
  }

  // The progress each frame shows until the request is done, as a progress screen would read it.
  std::vector<float> ProgressUntilDone(const WebRequest& request) {
    std::vector<float> seen;
    // A frame that finishes the request adds no value, so the list is one shorter than the number
    // of frames taken. The limit of 100 keeps a stuck request from hanging the run.
    for (int i = 0; i < 100 && !request.isDone(); ++i) {
      t.Frames(1);
      if (!request.isDone()) seen.push_back(request.downloadProgress());
    }
    return seen;
  }

  TestRun t;
  // Initialised from the run above it, so the two must stay in this order.
  std::filesystem::path folder = t.dataFolder() / "downloads";
  HttpResponse reply{200, Body(4 * kChunk + 100)};
};

TEST_F(ChunkedReplies, ALongBodyArrivesAChunkPerFrameWithTheProgressRising) {
  for (const bool toFile : {false, true}) {
    const auto file = folder / "item.bin";
    auto request = WebRequest::Get("http://jubble.test/item");
    if (toFile) request.DownloadToFile(file);
    auto op = request.Send();
    const auto progress = ProgressUntilDone(request);

    std::vector<float> expected;
    // The body is four chunks and 100 bytes. Frames one to four show k chunks over the whole size,
    // and the fifth brings the last 100 bytes and finishes, so it has no entry here.
    for (std::size_t k = 1; k <= 4; ++k) expected.push_back(static_cast<float>(k * kChunk) / static_cast<float>(reply.body.size()));
    EXPECT_EQ(progress, expected) << (toFile ? "to a file" : "to memory");
    EXPECT_EQ(request.result(), WebResult::Success);
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_EQ(toFile ? ReadFile(file) : request.text(), reply.body);
    if (toFile) {
      EXPECT_EQ(request.text(), "") << "a file download keeps no body in memory";
      EXPECT_EQ(t->web().record().entries().back().body, "") << "nor in the record";
      EXPECT_EQ(FilesIn(folder), 1u) << "no partial file left";
      std::filesystem::remove(file);
    }
  }
}

TEST_F(ChunkedReplies, BodiesUpToOneChunkArriveWholeOnTheNextFrame) {
  // An empty body, a short one and one of exactly a chunk: none may need a second frame.
  for (const std::size_t size : {std::size_t{0}, std::size_t{5}, kChunk}) {
    reply = {200, Body(size)};
    auto request = WebRequest::Get("http://jubble.test/small");
    request.Send();
    t.Frames(1);
    ASSERT_TRUE(request.isDone()) << size;
    EXPECT_EQ(request.text(), reply.body) << size;
  }
}

TEST_F(ChunkedReplies, AnErrorStatusWithALongBodyFailsAtItsEndAndWritesNothing) {
  reply = {404, Body(3 * kChunk)};
  auto request = WebRequest::Get("http://jubble.test/missing").DownloadToFile(folder / "missing.bin");
  request.Send();
  // Of three chunks, the first two leave the request open and the third ends it, so the 404 is
  // reported with the last chunk and not earlier.
  EXPECT_EQ(ProgressUntilDone(request).size(), 2u);
  EXPECT_EQ(request.error(), "404 Not Found");
  EXPECT_EQ(FilesIn(folder), 0u);
}

TEST_F(ChunkedReplies, AReplyCutOffMidBodyFailsAsNowAndLeavesNoFile) {
  const struct {
    std::string what;
    std::function<void(WebRequest&)> cut;
    std::string error;
  } cases[] = {
      {"aborted", [](WebRequest& r) { r.Dispose(); }, std::string(engine::kRequestAborted)},
      {"network off", [this](WebRequest&) { t->web().SetNetworkOn(false); }, std::string(engine::kCannotConnect)},
  };
  for (const auto& c : cases) {
    // The "network off" case leaves the network disabled, so each case starts by switching it on.
    t->web().SetNetworkOn(true);
    const auto file = folder / "item.bin";
    std::filesystem::remove(file);
    auto request = WebRequest::Get("http://jubble.test/item").DownloadToFile(file);
    request.Send();
    // Two of the five frames the body needs, so the cut falls in the middle.
    t.Frames(2);
    ASSERT_FALSE(request.isDone()) << c.what;
    EXPECT_GT(request.downloadProgress(), 0.f) << c.what;

    c.cut(request);
    // Three more frames would have completed the body, so a cut that had no effect would show up
    // here as a success.
    t.Frames(3);
    EXPECT_EQ(request.result(), WebResult::ConnectionError) << c.what;
    EXPECT_EQ(request.error(), c.error) << c.what;
    EXPECT_EQ(t->web().inFlight(), 0u) << c.what;
    EXPECT_EQ(FilesIn(folder), 0u) << c.what << ": neither the file nor a partial one";
  }
}

// ---- libcurl: a file download goes to disk as it arrives ----

TEST(CurlFileDownload, WritesTheBodyToTheFileAndKeepsNoCopyInMemoryOrInTheRecord) {
  using namespace std::chrono_literals;
  const auto body = Body(3 << 20);
  httplib::Server server;
  server.Get("/big", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/octet-stream"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  // Checked before the thread starts: a fatal assertion returns from the test, and destroying a
  // joinable std::thread ends the program.
  ASSERT_GT(port, 0);
  std::thread listener([&] { server.listen_after_bind(); });
  for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);

  TestRun t;
  const auto base = "http://127.0.0.1:" + std::to_string(port);
  t->web().UseCurl(base, {.connectTimeoutSeconds = 2, .timeoutSeconds = 20});
  const auto file = t.dataFolder() / "big.bin";
  std::filesystem::create_directories(t.dataFolder());
  auto request = WebRequest::Get(base + "/big").DownloadToFile(file);
  request.Send();
  for (int i = 0; i < 20000 && !request.isDone(); ++i) t.Frames(1);

  // The server is stopped and its thread joined before the next fatal assertion, for the same
  // reason. The handler also refers to the local body, which must outlive that thread.
  t->web().UseTransport(nullptr);
  server.stop();
  listener.join();
  ASSERT_EQ(request.result(), WebResult::Success) << request.error();
  EXPECT_EQ(ReadFile(file), body);
  EXPECT_EQ(request.text(), "");
  EXPECT_EQ(t->web().record().entries().back().body, "");
}

}  // namespace
