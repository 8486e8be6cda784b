// What the server does with clients that break off, stall, send too much or send the wrong kind of
// request, all over real sockets.
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "backend_fixture.hpp"
#include "http_fixture.hpp"
#include "otp_fixture.hpp"

namespace backend {
namespace {

using nlohmann::json;

// The plus sign stands for a space in form encoding, so a stored copy of this event has the qrcode
// " ". The whole string is 31 bytes long.
constexpr std::string_view kEvent = "uid=u-1&aid=3&eid=2501&qrcode=+";
constexpr const char* kForm = "application/x-www-form-urlencoded";

// The tracking API's error shape, or the backend's, by path.
std::string ErrorTypeOf(const std::string& body, bool tracking) {
  // With exceptions turned off, bad input gives a discarded value instead of a throw, and the
  // returned text then shows the body in the failed comparison.
  const json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return "not JSON: " + body;
  // The tracking API nests its type under "header", while the backend keeps "response_type" at the
  // top level. An absent type reads as "".
  return tracking ? parsed["header"].value("type", "") : parsed.value("response_type", "");
}

// Adds a second server over the same backend, so an event stored through either server shows up in
// backend.Events().
class HttpHardening : public OverHttp {
 protected:
  // A second server of the same backend whose requests must arrive within a third of a second.
  int QuickPort() {
    HttpLimits limits;
    limits.requestSeconds = 0.3;
    // The member keeps the server running after this returns. A second call would replace the
    // server and end the first one.
    quick = std::make_unique<HttpServer>(backend, limits);
    // Port 0 lets the system pick a free port, and the caller connects to the number returned.
    return quick->Start(0);
  }
  // Null until QuickPort() is called. As a member of the derived class it is destroyed before
  // anything inherited from OverHttp.
  std::unique_ptr<HttpServer> quick;
};

TEST_F(HttpHardening, ABodyThatNeverArrivesWholeIsRefusedAndNothingOfItStored) {
  // Keeps 19 of the 31 bytes. The cut falls inside the event number, and what is left of it, "2",
  // still reads as a number, so the value itself does not show that the body is incomplete.
  const std::string cut(kEvent.substr(0, kEvent.find("501")));  // "...&eid=2"
  struct Case {
    const char* name;
    bool quick;       // sent to the server with a short read time
    bool endSending;  // the client's side of the connection closes
  };
  // The first case runs on the ordinary server, so the end of the stream has to trigger the
  // refusal. The second leaves the connection open, so only the time limit can, and the quick
  // server keeps that wait short.
  for (const Case& c : {Case{"connection closed inside the body", false, true},
                        Case{"stalled past the read time", true, false}}) {
    SCOPED_TRACE(c.name);
    RawClient raw(c.quick ? QuickPort() : port);
    ASSERT_TRUE(raw.Send(FormPostHead(kCapturePath, kEvent.size()) + cut));
    // Ends the sending direction alone; the reply is still read from the same connection below.
    if (c.endSending) raw.EndSending();
    const auto reply = raw.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400);
    EXPECT_EQ(ErrorTypeOf(reply->body, true), "Error");
    // The rest of the promised body could still arrive and would be taken for a new request, so
    // the connection cannot be reused.
    EXPECT_TRUE(raw.ClosedByServer());
  }
  EXPECT_TRUE(backend.Events().empty());
}

TEST_F(HttpHardening, BodiesOverTheLimitAnswer413BeforeTheyAreRead) {
  RawClient raw(port);
  // The head announces one byte more than the limit, so the server has to decide from the
  // announced length.
  ASSERT_TRUE(raw.Send(FormPostHead(kCapturePath, kMaxBodyBytes + 1)));  // and not one byte of it
  const auto reply = raw.Read();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 413);
  EXPECT_EQ(ErrorTypeOf(reply->body, true), "Error");

  // Here the client does send the body: once a single byte over the limit, once 2 MiB. An empty
  // result would mean that the 413 was lost on its way to a client busy sending.
  for (std::size_t size : {kMaxBodyBytes + 1, std::size_t{2} << 20}) {
    auto sent = client->Post(kCapturePath, std::string(size, 'a'), kForm);
    ASSERT_TRUE(sent) << size;
    EXPECT_EQ(sent->status, 413) << size;
    EXPECT_EQ(ErrorTypeOf(sent->body, true), "Error") << size;
  }
  EXPECT_TRUE(backend.Events().empty());
}

TEST_F(HttpHardening, APostTakesItsFieldsFromTheFormOnly) {
  // Query and form together would make a complete event. The 400 that names eid shows that the
  // query was not merged in.
  auto queried = client->Post(std::string(kCapturePath) + "?eid=2501&qrcode=+", "uid=u-1&aid=3", kForm);
  ASSERT_TRUE(queried);
  EXPECT_EQ(queried->status, 400);
  EXPECT_NE(queried->body.find("missing field eid"), std::string::npos) << queried->body;

  // The form is empty and the version stands in the query alone, so a recorded status check would
  // mean that the query had been read.
  auto status = client->Post(std::string(kStatusPath) + "?app_version=9.9", "", kForm);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->status, 400);
  EXPECT_TRUE(backend.Events().empty());
  EXPECT_TRUE(backend.StatusChecks().empty());
}

TEST_F(HttpHardening, AMultipartPostIsRefusedWithTheEndpointsJsonError) {
  // These are the fields of a complete capture event, so the refusal is due to the encoding.
  // Multipart values are not form-decoded, hence the literal space for qrcode.
  const httplib::MultipartFormDataItems parts = {
      {"uid", "u-1", "", ""}, {"aid", "3", "", ""}, {"eid", "2501", "", ""}, {"qrcode", " ", "", ""}};
  // The flag beside each path tells ErrorTypeOf which error shape that endpoint uses.
  for (const auto& [path, tracking] : {std::pair{kCapturePath, true}, std::pair{kStatusPath, false}}) {
    auto reply = client->Post(path, parts);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->status, 415) << path;
    EXPECT_EQ(ErrorTypeOf(reply->body, tracking), "Error") << path;
  }
  EXPECT_TRUE(backend.Events().empty());
  EXPECT_TRUE(backend.StatusChecks().empty());
}

TEST_F(HttpHardening, ARangeRequestGetsPartialContent) {
  // A fixed size makes the expected offsets exact: the last byte is number 4095.
  backend.SetItemBundleBytes(4096);
  const std::string path = "/Corvane5/WildAnimalsV1/Android/elephant";
  auto whole = client->Get(path);
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->body.size(), 4096u);
  struct Case {
    const char* range;
    int status;
    const char* contentRange;  // "" for none
    std::size_t first, count;  // of the body, when it is sent
  };
  // Both ends of a range are inclusive. "bytes=-5" asks for the last five bytes, so it starts at
  // 4096 - 5 = 4091. An end past the body is clamped, so 4000-9999 gives 4095 - 4000 + 1 = 96
  // bytes. A start past the body gives 416, and an unknown unit is ignored.
  const std::vector<Case> cases = {
      {"bytes=10-19", 206, "bytes 10-19/4096", 10, 10},
      {"bytes=-5", 206, "bytes 4091-4095/4096", 4091, 5},
      {"bytes=4090-", 206, "bytes 4090-4095/4096", 4090, 6},
      {"bytes=4000-9999", 206, "bytes 4000-4095/4096", 4000, 96},
      {"bytes=5000-", 416, "bytes */4096", 0, 0},
      {"bytes=1-2,5-6", 200, "", 0, 4096},  // several ranges: the whole body, as a server may
      {"pages=1-2", 200, "", 0, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    auto reply = client->Get(path, {{"Range", c.range}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    // httplib returns "" for a header that is absent, which is how the rows without a
    // Content-Range match.
    EXPECT_EQ(reply->get_header_value("Content-Range"), c.contentRange);
    // A 416 carries no part of the bundle to compare. The rows with status 200 take offset 0 and
    // count 4096, which is the whole body.
    if (c.status != 416) {
      EXPECT_EQ(reply->body, whole->body.substr(c.first, c.count));
    }
  }
  // A body that is held whole, not streamed, is cut the same way.
  auto stage = client->Get("/Corvane3/Brakko/Android/newtaj", {{"Range", "bytes=0-3"}});
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->status, 206);
  EXPECT_EQ(stage->body.size(), 4u);
}

TEST_F(HttpHardening, HeadsOverTheirBoundsAreRefusedAndTheServerGoesOn) {
  std::string manyHeaders = "GET / HTTP/1.1\r\n";
  // The loop includes kMaxHeaders itself, so it writes kMaxHeaders + 1 headers. The blank line
  // that ends the head is added in the table below.
  for (std::size_t i = 0; i <= kMaxHeaders; ++i) manyHeaders += "X-H" + std::to_string(i) + ": v\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    int status;
  };
  // The oversized head has no blank line at its end, so the server must refuse it by size rather
  // than wait for the rest. The chunked request states no length for its body, which is what 411
  // reports.
  const std::vector<Case> cases = {
      {"one header too many", manyHeaders + "\r\n", 431},
      {"a head larger than allowed, not yet ended", "GET / HTTP/1.1\r\nX-Big: " + std::string(kMaxHeadBytes, 'b'), 431},
      {"a request line that is not HTTP", "HELLO\r\n\r\n", 400},
      {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient raw(port);
    // The result is not checked, because the server may refuse and close before the last bytes are
    // written. The reply decides the case.
    raw.Send(c.bytes);
    const auto reply = raw.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(ErrorTypeOf(reply->body, false), "Error");
    EXPECT_TRUE(raw.ClosedByServer());
  }
  // Headers without end are cut off long before they are all sent; nothing of them is kept.
  RawClient endless(port);
  std::string lines;
  // Each line is 8 bytes, so one block is 800,000 bytes and the 40 blocks below come to 32 MB.
  // That is meant to exceed what socket buffers absorb, so that Send fails once the server has
  // closed.
  for (int i = 0; i < 100000; ++i) lines += "X-A: b\r\n";
  bool taken = endless.Send("GET / HTTP/1.1\r\n");
  for (int i = 0; i < 40 && taken; ++i) taken = endless.Send(lines);
  EXPECT_FALSE(taken);
  auto probe = client->Get("/");
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->status, 200);
}

TEST_F(HttpHardening, SlowClientsLeaveOthersAnswered) {
  constexpr int kSlowClients = 100;
  constexpr int kSlowLines = 20;  // one every 100 ms: two seconds for each slow request
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < kSlowClients; ++i) {
    slow.push_back(std::make_unique<RawClient>(port));
    // The head stays open without its blank line, so each of these requests is still unfinished
    // when the normal one arrives.
    ASSERT_TRUE(slow.back()->Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  }
  // Written by the trickle thread and read by the test thread, hence atomic.
  std::atomic<bool> slowFinished = false;
  std::thread trickle([&] {
    for (int line = 0; line < kSlowLines; ++line) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // One pause serves a whole round of clients, so the total stays near 20 x 100 ms however
      // many clients there are.
      for (auto& raw : slow) raw->Send("X-Line: " + std::to_string(line) + "\r\n");
    }
    for (auto& raw : slow) raw->Send("Connection: close\r\n\r\n");
    slowFinished = true;
  });
  auto normal = client->Get("/");
  // Must be read before the join, since after it the flag is set in any case.
  const bool answeredFirst = !slowFinished;
  // Joining comes before the first ASSERT: a failed ASSERT returns from the test, and destroying a
  // thread that is still joinable ends the process. It also leaves the slow clients to this thread
  // alone.
  trickle.join();
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->status, 200);
  EXPECT_TRUE(answeredFirst) << "the normal request waited for the slow ones";
  int answered = 0;
  for (auto& raw : slow) {
    const auto reply = raw->Read();
    // Adds 1 for a reply with status 200 and 0 otherwise; a missing reply is not dereferenced.
    answered += reply && reply->status == 200;
  }
  EXPECT_EQ(answered, kSlowClients);
}

TEST_F(HttpHardening, AClientThatWaitsForContinueGetsItAndThenTheAnswer) {
  RawClient raw(port);
  std::string head = FormPostHead(kCapturePath, kEvent.size());
  // The head ends with an empty line, whose two bytes are the last ones. Inserting before them
  // makes this one more header instead of the start of the body.
  head.insert(head.size() - 2, "Expect: 100-continue\r\n");
  ASSERT_TRUE(raw.Send(head));
  const auto goOn = raw.Read();
  ASSERT_TRUE(goOn);
  EXPECT_EQ(goOn->status, 100);
  ASSERT_TRUE(raw.Send(kEvent));
  // The 100 was an interim reply, so the final answer is a second response on the same connection.
  const auto saved = raw.Read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 200);
  EXPECT_EQ(backend.Events(), (std::vector<EventRecord>{{"u-1", 3, 2501, " "}}));
}

TEST_F(HttpHardening, ConnectionsOverTheCapAreTurnedAwayAtOnce) {
  HttpLimits limits;
  limits.maxConnections = 2;
  HttpServer small(backend, limits);
  const int smallPort = small.Start(0);
  RawClient first(smallPort), second(smallPort);
  // Two unfinished requests hold both places. Completing them here would let the server answer and
  // perhaps free a place.
  ASSERT_TRUE(first.Send("GET / HTTP/1.1\r\n"));
  ASSERT_TRUE(second.Send("GET / HTTP/1.1\r\n"));
  RawClient third(smallPort);
  // The third client has sent nothing, so the 503 must come from accepting the connection and not
  // from reading a request.
  const auto busy = third.Read();
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->status, 503);
  // The missing blank line completes the first request, which shows that turning the third away
  // did not disturb it.
  ASSERT_TRUE(first.Send("\r\n"));
  const auto served = first.Read();
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, 200);
}

// The server's end of the connection whose client end is `clientFd`, found among this process's sockets.
int ServerSideOf(int clientFd, int serverPort) {
  sockaddr_in local{};
  socklen_t size = sizeof local;
  getsockname(clientFd, reinterpret_cast<sockaddr*>(&local), &size);
  // Linux lists the open descriptors of a process here. The server's end is among them because the
  // server runs inside the test process.
  DIR* fds = opendir("/proc/self/fd");
  int found = -1;
  while (dirent* entry = fds ? readdir(fds) : nullptr) {
    const int fd = std::atoi(entry->d_name);
    sockaddr_in mine{}, peer{};
    socklen_t mineSize = sizeof mine, peerSize = sizeof peer;
    // Descriptors that are not sockets fail getsockname, and listening sockets have no peer, so
    // both are skipped.
    if (fd == clientFd || getsockname(fd, reinterpret_cast<sockaddr*>(&mine), &mineSize) != 0 ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 || mine.sin_family != AF_INET) {
      continue;
    }
    // The peer port and the client's local port are both in network byte order and compare
    // directly. serverPort is in host order, so that side needs ntohs.
    if (ntohs(mine.sin_port) == serverPort && peer.sin_port == local.sin_port) found = fd;
  }
  if (fds) closedir(fds);
  return found;
}

TEST_F(HttpHardening, AKeptAliveConnectionAnswersInTurnWithoutWaitingOnAcks) {
  RawClient raw(port);
  const std::string probe = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // All three requests go out in one write, so the server must keep the bytes left over after the
  // first and answer them in order.
  ASSERT_TRUE(raw.Send(probe + probe + probe));  // pipelined
  for (int i = 0; i < 3; ++i) {
    const auto reply = raw.Read();
    ASSERT_TRUE(reply) << i;
    EXPECT_EQ(reply->status, 200);
    EXPECT_TRUE(reply->Has("Connection: keep-alive"));
    EXPECT_EQ(reply->body, "ok");
  }
  // Replies of a kept-alive connection go out at once, not after the client's delayed ACK.
  const int serverSide = ServerSideOf(raw.fd(), port);
  ASSERT_GE(serverSide, 0);
  int noDelay = 0;
  socklen_t size = sizeof noDelay;
  // Reading the option from the server's socket avoids measuring delays, which would vary with the
  // machine.
  ASSERT_EQ(getsockopt(serverSide, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
  EXPECT_NE(noDelay, 0);
}

// A registration cut inside the name neither creates a user nor uses up the confirmed code.
TEST_F(OtpOverHttp, ARegistrationCutShortLeavesTheCodeForTheRetry) {
  const std::string code = Confirmed();
  const std::string form = EncodeForm({{"name", "Asha Rao"}, {"mobile_no", kNational}, {"email", "a@b.in"},
                                       {"os_version", "13"}, {"app_version", "1.0"}, {"platform", "Android"},
                                       {"device_id", "d-1"}, {"device_make", "Phone"}, {"city", ""},
                                       {"marketing", "1"}, {"login_method", "1"}, {"otp", code}});
  RawClient raw(port);
  // The head announces the full form, but the body stops before "Rao", so a server that took what
  // had arrived would see a shorter name that still looks plausible.
  ASSERT_TRUE(raw.Send(FormPostHead(kRegistrationPath, form.size()) + form.substr(0, form.find("Rao"))));
  raw.EndSending();
  const auto cut = raw.Read();
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->status, 400);

  auto retried = client.Post(std::string(kRegistrationPath), form, kForm);
  ASSERT_TRUE(retried);
  EXPECT_EQ(json::parse(retried->body)["response_type"], "Success") << retried->body;
}

}  // namespace
}  // namespace backend
