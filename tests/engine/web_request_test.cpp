/*
 * Checks web requests from Send to the recorded reply, first with a handler in the process, then
 * with libcurl against a small HTTP server. A request goes to the service attached to the run, and
 * the frames a test steps bring its answer, which is read from the WebRequest the test kept. The
 * service also records sends and replies, and masks private values when it prints them. The curl
 * tests share flags and form data with server threads; the server must run before requests are
 * sent, and the transport is dropped before the server stops.
 */
#include "engine/web/web_request.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/testing/test_run.hpp"
#include "engine/web/web_transport.hpp"

using engine::FormFields;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::WebRecordEntry;
using engine::WebRequest;
using engine::WebRequestOperation;
using engine::WebResult;
using engine::testing::TestRun;

namespace {

const std::string kLost(engine::kCannotConnect);

// A component whose coroutine waits for a request and notes the frame on which it resumed, so a
// test can tell a later reply from one given inside Send.
class Fetcher : public engine::Script<Fetcher> {
 public:
  static void Describe(engine::ClassBuilder<Fetcher>& c) { c.Name("Fetcher"); }
  bool finished = false;
  std::uint64_t finishedFrame = 0;
  std::string text;
  long code = 0;

  // The request is taken by value, so it lives in the coroutine's own state while that is
  // suspended, after the caller's temporary is gone.
  engine::Routine Fetch(WebRequest request) {
    auto op = co_await request.Send();
    finished = true;
    finishedFrame = engine::time().frameCount;
    text = op->webRequest().text();
    code = op->webRequest().responseCode();
  }
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Requests answered by a test's handler, one frame after they are sent.
class InProcessWeb : public ::testing::Test {
 protected:
  // The handler logs the request and returns reply as it stands when it runs, on the frame after
  // Send. A test therefore sets reply before it steps, and an empty seen means the handler was not
  // reached.
  InProcessWeb() {
    web.Attach(t.run());
    web.UseInProcess([this](const HttpRequest& request) {
      seen.push_back(request);
      return reply;
    });
  }

  // The copy passed in shares its state with the caller's request, which is how the tests can read
  // the result after this returns.
  std::shared_ptr<WebRequestOperation> SendAndStep(WebRequest request) {
    auto op = request.Send();
    t.Frames(1);
    return op;
  }

  TestRun t;
  engine::WebService web;
  std::vector<HttpRequest> seen;
  HttpResponse reply{200, "hello"};
};

TEST_F(InProcessWeb, ARoutineAwaitsTheReplyWhichArrivesOnALaterFrameNeverInsideSend) {
  auto& fetcher = t->CreateObject("fetcher").AddComponent<Fetcher>();
  const auto sentAt = t->clock().frameCount;
  fetcher.StartCoroutine(fetcher.Fetch(WebRequest::Get("http://jubble.test/hello")));
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(fetcher.finished);

  t.Frames(1);
  ASSERT_TRUE(fetcher.finished);
  EXPECT_EQ(fetcher.finishedFrame, sentAt + 1);
  EXPECT_EQ(fetcher.text, "hello");
  EXPECT_EQ(fetcher.code, 200);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].url, "http://jubble.test/hello");
}

TEST_F(InProcessWeb, ASuccessfulReplyReadsAsTextBytesAndFullProgress) {
  // The explicit length keeps the zero byte and what follows; built from the bare literal, the
  // string would end at a.
  reply = {200, std::string("a\0b", 3)};
  auto request = WebRequest::Get("http://jubble.test/bytes");
  auto op = SendAndStep(request);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(request.result(), WebResult::Success);
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(request.text().size(), 3u);
  EXPECT_EQ(std::vector<std::uint8_t>(request.data().begin(), request.data().end()),
            (std::vector<std::uint8_t>{'a', 0, 'b'}));
  EXPECT_EQ(request.downloadProgress(), 1.f);
  EXPECT_EQ(request.uploadProgress(), 1.f);
  EXPECT_EQ(op->progress(), 1.f);
  EXPECT_EQ(web.inFlight(), 0u);
}

TEST_F(InProcessWeb, HeadAsksWithHeadAndKeepsNoBody) {
  // The handler still answers with the body hello, so the empty text shows that the body of a HEAD
  // reply is dropped.
  auto request = WebRequest::Head("http://jubble.test/page");
  SendAndStep(request);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "HEAD");
  EXPECT_EQ(request.result(), WebResult::Success);
  EXPECT_EQ(request.text(), "");
}

TEST_F(InProcessWeb, PostSendsTheFieldsInTheCallersOrderFormEncoded) {
  struct Case {
    FormFields fields;
    std::string body;
  };
  // Form encoding differs from the percent encoding of a URL part: a space becomes +, so a real +
  // must be %2B, and * stays while ~ becomes %7E. Text outside ASCII is encoded byte by byte, so
  // the bytes C3 BC give %C3%BC.
  const std::vector<Case> cases = {
      {{{"b", "2"}, {"a", "1"}, {"c", "3"}}, "b=2&a=1&c=3"},
      {{{"name", "Ann Lee"}}, "name=Ann+Lee"},
      {{{"q", "a&b=c"}}, "q=a%26b%3Dc"},
      {{{"sum", "1+1"}}, "sum=1%2B1"},
      {{{"city", "Z\xC3\xBCrich"}}, "city=Z%C3%BCrich"},
      {{{"a b", "x"}, {"empty", ""}}, "a+b=x&empty="},
      {{{"safe", "A-z_0.9*"}, {"other", "/?#%~"}}, "safe=A-z_0.9*&other=%2F%3F%23%25%7E"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    seen.clear();
    auto request = WebRequest::Post("http://jubble.test/form", c.fields);
    SendAndStep(request);
    ASSERT_EQ(seen.size(), 1u) << c.body;
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, c.body);
    EXPECT_EQ(seen[0].fields, c.fields);
    EXPECT_EQ(seen[0].headers, (engine::WebHeaders{{"Content-Type", "application/x-www-form-urlencoded"}}));
  }
}

TEST_F(InProcessWeb, HeadersReachTheTransportAndOnesThatWouldBreakTheHeaderBlockAreRefused) {
  auto request = WebRequest::Get("http://jubble.test/me");
  EXPECT_TRUE(request.SetRequestHeader("Authorization", "Bearer abc"));
  // A line break in the value would start a header of its own, a colon would end the name early,
  // and a header needs a name. SetRequestHeader returns false for these and adds nothing, so one
  // header arrives.
  EXPECT_FALSE(request.SetRequestHeader("X-Evil", "a\r\nHost: elsewhere"));
  EXPECT_FALSE(request.SetRequestHeader("Bad:Name", "v"));
  EXPECT_FALSE(request.SetRequestHeader("", "v"));
  SendAndStep(request);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].headers, (engine::WebHeaders{{"Authorization", "Bearer abc"}}));
}

TEST_F(InProcessWeb, StatusesFromFourHundredOnAreProtocolErrorsReadingAsTheirStatusLine) {
  struct Case {
    long status;
    WebResult result;
    std::string error;
  };
  // Failure begins at 400, so 304 still counts as success with no error text. A status without a
  // known phrase, like 599, gets a general one.
  const std::vector<Case> cases = {
      {200, WebResult::Success, ""},
      {204, WebResult::Success, ""},
      {304, WebResult::Success, ""},
      {400, WebResult::ProtocolError, "400 Bad Request"},
      {401, WebResult::ProtocolError, "401 Unauthorized"},
      {404, WebResult::ProtocolError, "404 Not Found"},
      {500, WebResult::ProtocolError, "500 Internal Server Error"},
      {503, WebResult::ProtocolError, "503 Service Unavailable"},
      {599, WebResult::ProtocolError, "599 Unknown HTTP Error"},
  };
  for (const auto& c : cases) {
    reply = {c.status, "page"};
    auto request = WebRequest::Get("http://jubble.test/status");
    SendAndStep(request);
    EXPECT_EQ(request.result(), c.result) << c.status;
    EXPECT_EQ(request.responseCode(), c.status);
    EXPECT_EQ(request.error(), c.error) << c.status;
    EXPECT_EQ(request.text(), "page") << "the error page stays readable";
  }
}

TEST_F(InProcessWeb, AHandlerThatThrowsAnswersFiveHundredAndNoReplyAtAllIsALostConnection) {
  // This replaces the fixture's handler. The exception does not reach the code that steps the
  // frame; it becomes a 500 reply.
  web.UseInProcess([](const HttpRequest&) -> HttpResponse { throw std::runtime_error("backend bug"); });
  auto thrown = WebRequest::Get("http://jubble.test/boom");
  SendAndStep(thrown);
  EXPECT_EQ(thrown.error(), "500 Internal Server Error");

  // Status 0 stands for no reply, so the body that came with it is dropped.
  web.UseInProcess([](const HttpRequest&) { return HttpResponse{0, "ignored"}; });
  auto silent = WebRequest::Get("http://jubble.test/silent");
  SendAndStep(silent);
  EXPECT_EQ(silent.result(), WebResult::ConnectionError);
  EXPECT_EQ(silent.error(), kLost);
  EXPECT_EQ(silent.text(), "");
}

TEST_F(InProcessWeb, WithTheNetworkOffNewRequestsFailAsALostConnectionAndBackOnTheyGoThrough) {
  web.SetNetworkOn(false);
  auto offline = WebRequest::Get("http://jubble.test/a");
  auto op = offline.Send();
  EXPECT_FALSE(op->isDone()) << "the failure comes on a later frame, as a real one would";
  t.Frames(1);
  EXPECT_EQ(offline.result(), WebResult::ConnectionError);
  EXPECT_EQ(offline.error(), kLost);
  EXPECT_EQ(offline.responseCode(), 0);
  EXPECT_TRUE(seen.empty());

  web.SetNetworkOn(true);
  auto online = WebRequest::Get("http://jubble.test/b");
  SendAndStep(online);
  EXPECT_EQ(online.result(), WebResult::Success);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(InProcessWeb, ARequestOnItsWayWhenTheNetworkGoesOffFailsEvenIfTheNetworkComesBackAtOnce) {
  auto request = WebRequest::Get("http://jubble.test/a");
  request.Send();
  // Off and on again with no frame between. Switching off must itself fail the request, as a look
  // at the network on the next frame would find it on.
  web.SetNetworkOn(false);
  web.SetNetworkOn(true);
  t.Frames(1);
  EXPECT_EQ(request.result(), WebResult::ConnectionError);
  EXPECT_EQ(request.error(), kLost);
  EXPECT_TRUE(seen.empty());
}

TEST_F(InProcessWeb, DroppedRequestsStillGoOutAndAreRecordedWhateverDroppedThem) {
  WebRequest::Post("http://jubble.test/track", {{"event", "start"}}).Send();

  auto& fetcher = t->CreateObject("fetcher").AddComponent<Fetcher>();
  fetcher.StartCoroutine(fetcher.Fetch(WebRequest::Get("http://jubble.test/owner-gone")));
  // Destroying the component that waits does not take back the request it has sent.
  t->DestroyImmediate(fetcher.gameObject());

  t.Frames(2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].fields, (FormFields{{"event", "start"}}));
  EXPECT_EQ(seen[1].url, "http://jubble.test/owner-gone");
  EXPECT_EQ(web.inFlight(), 0u);
  const auto& entries = web.record().entries();
  // Both sends are recorded before the frame that answers them, so entries 0 and 1 are the
  // requests and 2 and 3 their replies.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[2].kind, WebRecordEntry::Kind::Reply);
  EXPECT_EQ(entries[3].result, WebResult::Success);
}

TEST_F(InProcessWeb, DisposeAbortsARequestThatHasNotBeenAnswered) {
  auto request = WebRequest::Get("http://jubble.test/slow");
  auto op = request.Send();
  // Dispose finishes the operation at once, with no frame stepped; the later frame then shows that
  // the handler is not called.
  request.Dispose();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(request.result(), WebResult::ConnectionError);
  EXPECT_EQ(request.error(), std::string(engine::kRequestAborted));
  t.Frames(1);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(web.record().entries().back().error, std::string(engine::kRequestAborted));
}

TEST(WebRequestWithoutService, FailsAsALostConnectionInsteadOfWaitingForever) {
  // Without the fixture no service is attached and no frame could bring an answer, so the failure
  // has to come from Send itself.
  ASSERT_EQ(engine::WebService::Current(), nullptr);
  auto request = WebRequest::Get("http://jubble.test/");
  EXPECT_TRUE(request.Send()->isDone());
  EXPECT_EQ(request.error(), kLost);
}

// --- the record -------------------------------------------------------------------------------

TEST_F(InProcessWeb, TheRecordKeepsEveryRequestAndReplyInOrderAndTellsItsListener) {
  std::vector<WebRecordEntry::Kind> heard;
  web.record().SetListener([&](const WebRecordEntry& e) { heard.push_back(e.kind); });

  WebRequest::Post("http://jubble.test/login", {{"user", "ann"}, {"pin", "1234"}}).Send();
  t.Frames(1);
  reply = {404, "nope"};
  WebRequest::Get("http://jubble.test/missing").Send();
  t.Frames(1);

  const auto& e = web.record().entries();
  ASSERT_EQ(e.size(), 4u);
  using Kind = WebRecordEntry::Kind;
  EXPECT_EQ(heard, (std::vector<Kind>{Kind::Request, Kind::Reply, Kind::Request, Kind::Reply}));
  EXPECT_EQ(e[0].method, "POST");
  EXPECT_EQ(e[0].url, "http://jubble.test/login");
  EXPECT_EQ(e[0].fields, (FormFields{{"user", "ann"}, {"pin", "1234"}}));
  EXPECT_EQ(e[1].id, e[0].id);
  EXPECT_EQ(e[1].status, 200);
  EXPECT_EQ(e[1].body, "hello");
  // A frame passes between a send and its reply, so the time must grow. The next request is sent
  // with no frame after that reply, so an equal time is allowed there.
  EXPECT_GT(e[1].time, e[0].time);
  EXPECT_NE(e[2].id, e[0].id);
  EXPECT_EQ(e[3].status, 404);
  EXPECT_EQ(e[3].result, WebResult::ProtocolError);
  EXPECT_EQ(e[3].body, "nope");
  EXPECT_GE(e[2].time, e[1].time);
}

TEST_F(InProcessWeb, PrintableLinesShowSecretsAsStarsWhereverTheyAppear) {
  // Values to hide are also found in their encoded form: p4ss+word in the address below is the
  // same value as p4ss word in the pin field.
  web.record().AddSecret("p4ss word");
  web.record().AddSecret("t0k3n");
  reply = {200, "{\"token\":\"t0k3n\",\n\"ok\":true}"};
  WebRequest::Post("http://jubble.test/login?key=p4ss+word", {{"user", "ann"}, {"pin", "p4ss word"}}).Send();
  t.Frames(1);

  const auto& e = web.record().entries();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(web.record().Printable(e[0]),
            "#1 0.000 > POST http://jubble.test/login?key=*** user=\"ann\" pin=\"***\"");
  EXPECT_EQ(web.record().Printable(e[1]), "#1 0.017 < POST http://jubble.test/login?key=*** 200 {\"token\":\"***\",\\n\"ok\":true}");
  EXPECT_EQ(e[0].fields[1].second, "p4ss word") << "the record itself keeps the real values";
}

TEST_F(InProcessWeb, CredentialsAreMaskedByNameAndAStreamsPollsOnlyCounted) {
  // The names are given in one style, yet CustomId and SessionTicket in the JSON reply are
  // expected to be masked too, while PlayerName stays readable.
  web.record().MaskFieldsNamed("custom_id");
  web.record().MaskFieldsNamed("ticket");
  reply = {200, "{\"SessionTicket\":\"s3ss\",\"Data\":{\"CustomId\":\"c1\",\"PlayerName\":\"Ann\"}}"};
  WebRequest::Post("http://jubble.test/sign_in", {{"custom_id", "c1"}, {"create", "1"}}).Send();
  // MarkPolled keeps both the send and the reply out of the record and adds one to polls()
  // instead.
  WebRequest::Get("http://jubble.test/poll?ticket=s3ss&after=4").MarkPolled().Send();
  WebRequest::Get("http://jubble.test/poll?ticket=s3ss&after=5").MarkPolled().Send();
  t.Frames(1);

  const auto& e = web.record().entries();
  ASSERT_EQ(e.size(), 2u) << "the polls are not kept";
  EXPECT_EQ(web.record().polls(), 2u);
  EXPECT_EQ(web.record().Printable(e[0]), "#1 0.000 > POST http://jubble.test/sign_in custom_id=\"***\" create=\"1\"");
  EXPECT_EQ(web.record().Printable(e[1]),
            "#1 0.017 < POST http://jubble.test/sign_in 200 {\"Data\":{\"CustomId\":\"***\",\"PlayerName\":\"Ann\"},\"SessionTicket\":\"***\"}");
  // Polls leave no entry to print, so one is made by hand to show that just the named value in the
  // query is replaced.
  WebRecordEntry poll;
  poll.url = "http://jubble.test/poll?ticket=s3ss&after=4";
  EXPECT_EQ(engine::MaskedByName(poll, {"ticket"}).url, "http://jubble.test/poll?ticket=***&after=4");
}

TEST(WebRecordPrinting, FailuresShowTheirErrorAndLongBodiesAreCut) {
  WebRecordEntry lost;
  lost.kind = WebRecordEntry::Kind::Reply;
  lost.id = 7;
  lost.time = 1.5;
  lost.method = "GET";
  lost.url = "http://x/";
  lost.result = WebResult::ConnectionError;
  lost.error = kLost;
  EXPECT_EQ(engine::PrintableLine(lost, {}), "#7 1.500 < GET http://x/ ConnectionError: " + kLost);

  WebRecordEntry big = lost;
  big.result = WebResult::Success;
  big.status = 200;
  // The printed line must stay under 300 characters and still give the full size, so a reader
  // knows how much was cut.
  big.body = std::string(5000, 'x');
  const auto line = engine::PrintableLine(big, {});
  EXPECT_LT(line.size(), 300u);
  EXPECT_NE(line.find("(5000 bytes)"), std::string::npos);
}

// --- downloads to a file ----------------------------------------------------------------------

TEST_F(InProcessWeb, ADownloadToAFileWritesItOnlyWhenTheRequestSucceeds) {
  const auto file = t.dataFolder() / "bundle.bin";
  std::filesystem::create_directories(t.dataFolder());
  reply = {200, "payload"};
  auto good = WebRequest::Get("http://jubble.test/bundle").DownloadToFile(file);
  SendAndStep(good);
  EXPECT_EQ(good.result(), WebResult::Success);
  EXPECT_EQ(ReadFile(file), "payload");
  EXPECT_EQ(good.text(), "") << "the body went to the file";

  reply = {404, "error page"};
  auto missing = WebRequest::Get("http://jubble.test/bundle").DownloadToFile(file);
  SendAndStep(missing);
  EXPECT_EQ(missing.error(), "404 Not Found");
  EXPECT_EQ(ReadFile(file), "payload") << "a failed download leaves the old file alone";
  // A count of one means that bundle.bin is alone in the folder, so the failed attempt left
  // nothing beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dataFolder()), {}), 1) << "no partial file left";

  reply = {200, "payload"};
  // The reply is a good 200, but the target folder does not exist, and failing to write the file
  // counts as a connection error.
  auto nowhere = WebRequest::Get("http://jubble.test/bundle").DownloadToFile(t.dataFolder() / "no" / "such" / "f");
  SendAndStep(nowhere);
  EXPECT_EQ(nowhere.result(), WebResult::ConnectionError);
  EXPECT_EQ(nowhere.error().rfind("Cannot write download to ", 0), 0u) << nowhere.error();
}

// --- libcurl against a local server -------------------------------------------------------------

using namespace std::chrono_literals;

// A tiny server on 127.0.0.1 and the run's web service on libcurl, polled by the frames.
class CurlWeb : public ::testing::Test {
 protected:
  // Order matters: the routes are set and the port bound before the listening thread starts, and
  // the port must be known before UseCurl gets the base address. The system picks the port, so
  // tests running in parallel do not collide.
  void SetUp() override {
    // One request per connection, so no server thread waits on an idle one when the server stops.
    server.set_keep_alive_max_count(1);
    server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      formBody = req.body;
      formParams = req.params;
      res.status = 201;
      res.set_content("saved", "text/plain");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Set before the wait, to tell the test that the request has reached the server. The handler
      // then holds its answer until TearDown, or for 10 s at most, which is longer than the 5 s
      // transfer timeout.
      slowEntered = true;
      std::unique_lock lock(mutex);
      releaseSlow.wait_for(lock, 10s, [this] { return slowReleased; });
      res.set_content("late", "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    listener = std::thread([this] { server.listen_after_bind(); });
    // A stop() that comes before the server runs is lost, and the listener would never return.
    for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(server.is_running());
    web.Attach(t.run());
    web.UseCurl(BaseUrl(), {.connectTimeoutSeconds = 2, .timeoutSeconds = 5});
  }

  void TearDown() override {
    // The transport goes first, then the slow handler is released, then the server stops. Joining
    // the listener while that handler still waits could take up to its 10 s.
    web.UseTransport(nullptr);
    {
      std::lock_guard lock(mutex);
      slowReleased = true;
    }
    releaseSlow.notify_all();
    StopServer();
  }

  void StopServer() {
    server.stop();
    // gtest runs TearDown even after SetUp has failed, when the thread may not have been started.
    // A started one must be joined, as destroying a joinable std::thread ends the program.
    if (listener.joinable()) listener.join();
  }

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

  // Frames until the request is done, bounded well past the transport's own timeouts.
  bool StepUntil(const std::function<bool()>& done) {
    // 10000 rounds of at least 1 ms give 10 s or more against the transport's 5 s. The sleep lets
    // real time pass for the server's threads between frames.
    for (int i = 0; i < 10000 && !done(); ++i) {
      t.Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }
  bool StepUntilDone(const WebRequestOperation& op) {
    return StepUntil([&] { return op.isDone(); });
  }

  TestRun t;
  httplib::Server server;
  std::thread listener;
  int port = 0;
  // Guards slowReleased, formBody and formParams, which the server's threads and the test both
  // use. slowEntered is atomic because the test polls it without the lock.
  std::mutex mutex;
  std::condition_variable releaseSlow;
  bool slowReleased = false;
  std::atomic<bool> slowEntered{false};
  std::string formBody;
  std::multimap<std::string, std::string> formParams;
  engine::WebService web;
};

TEST_F(CurlWeb, APostReachesTheServerWithItsFieldsDecodedAsSent) {
  const FormFields fields = {{"name", "Ann Lee"}, {"note", "a&b=c+d"}, {"city", "Z\xC3\xBCrich"}};
  auto request = WebRequest::Post(BaseUrl() + "/form", fields);
  auto op = request.Send();
  ASSERT_TRUE(StepUntilDone(*op));
  EXPECT_EQ(request.result(), WebResult::Success) << request.error();
  EXPECT_EQ(request.responseCode(), 201);
  EXPECT_EQ(request.text(), "saved");
  EXPECT_EQ(op->progress(), 1.f);

  std::lock_guard lock(mutex);
  EXPECT_EQ(formBody, engine::FormEncode(fields));
  for (const auto& [name, value] : fields) {
    ASSERT_EQ(formParams.count(name), 1u) << name;
    EXPECT_EQ(formParams.find(name)->second, value);
  }
}

TEST_F(CurlWeb, AnUnknownPathIsAProtocolErrorReadingNotFound) {
  auto request = WebRequest::Get(BaseUrl() + "/missing");
  ASSERT_TRUE(StepUntilDone(*request.Send()));
  EXPECT_EQ(request.result(), WebResult::ProtocolError);
  EXPECT_EQ(request.responseCode(), 404);
  EXPECT_EQ(request.error(), "404 Not Found");
}

// A port that is bound but not listening refuses connections, and holding it keeps any other
// server of a test running in parallel from taking it over.
struct RefusingPort {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  // Port 0 in the zeroed address asks the system for a free port, and getsockname reads back the
  // one it gave. If either call fails port stays 0, which the test checks for.
  RefusingPort() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port = ntohs(address.sin_port);
  }
  ~RefusingPort() { ::close(fd); }
};

TEST_F(CurlWeb, AServerThatIsGoneIsAConnectionErrorNotAHang) {
  RefusingPort gone;
  ASSERT_GT(gone.port, 0);
  auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(gone.port) + "/form");
  ASSERT_TRUE(StepUntilDone(*request.Send()));
  EXPECT_EQ(request.result(), WebResult::ConnectionError);
  EXPECT_EQ(request.error(), kLost);
  EXPECT_EQ(request.responseCode(), 0);
}

TEST_F(CurlWeb, TheNetworkGoingOffFailsATransferInFlightOnTheNextFrame) {
  auto request = WebRequest::Get(BaseUrl() + "/slow");
  auto op = request.Send();
  // Waiting for the handler makes sure the transfer is under way, not just queued, when the
  // network goes off.
  ASSERT_TRUE(StepUntil([&] { return slowEntered.load(); }));
  EXPECT_FALSE(op->isDone());

  web.SetNetworkOn(false);
  t.Frames(1);
  EXPECT_EQ(request.result(), WebResult::ConnectionError);
  EXPECT_EQ(request.error(), kLost);
  EXPECT_EQ(web.inFlight(), 0u);
}

TEST_F(CurlWeb, ATransferDroppedAndDisposedMidwayIsLetGo) {
  {
    // The request goes out of scope before the next frame, so the service has to let go of the
    // transfer with no handle left in the test.
    auto request = WebRequest::Get(BaseUrl() + "/slow");
    request.Send();
    ASSERT_TRUE(StepUntil([&] { return slowEntered.load(); }));
    request.Dispose();
  }
  t.Frames(1);
  EXPECT_EQ(web.inFlight(), 0u);
  EXPECT_EQ(web.record().entries().back().error, std::string(engine::kRequestAborted));
}

TEST_F(CurlWeb, HttpsIsSpokenAsTlsAndOtherSchemesAreRefused) {
  // The server speaks plain HTTP, so a TLS handshake with it fails, which shows that https is not
  // sent as plain text. The ftp and file addresses are refused for their scheme, and the caller
  // sees a connection error, not a protocol error.
  const struct {
    std::string url;
    std::string error;
  } cases[] = {
      {"https://127.0.0.1:" + std::to_string(port) + "/form", "Unable to complete SSL connection"},
      {"ftp://127.0.0.1:" + std::to_string(port) + "/", "Unsupported protocol"},
      {"file:///etc/hostname", "Unsupported protocol"},
  };
  for (const auto& c : cases) {
    auto request = WebRequest::Get(c.url);
    ASSERT_TRUE(StepUntilDone(*request.Send())) << c.url;
    EXPECT_EQ(request.result(), WebResult::ConnectionError) << c.url;
    EXPECT_EQ(request.error(), c.error) << c.url;
  }
}

}  // namespace
