/*
 * Checks the HTTP client against servers on the loopback address, driving the engine by hand
 * because a transfer moves only while frames run. One TestServer is shared by the whole suite,
 * while each fixture test gets its own Engine and client. A table covers several ways a request to
 * that server can end; the other tests cover what is sent, refused and malformed replies, awaiting
 * from routines and tasks, aborting, and destroying the engine under a pending request. Waits for
 * a reply have a real-time deadline, so a stuck request fails a check instead of hanging the run.
 */
#include "platform/net/http_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/engine/log.h"
#include "platform/net/server_testing.h"

namespace engine::net {
namespace {

using testing::RefusingPort;
using testing::TestServer;
using Clock = std::chrono::steady_clock;

Request To(std::string url, float timeout = 0, bool headersOnly = false) {
  Request r;
  r.url = std::move(url);
  r.timeoutSeconds = timeout;
  r.headersOnly = headersOnly;
  return r;
}

// A loopback listener that answers every connection with bytes that are not
// HTTP. Served from the test's own frame loop (non-blocking accept).
class GarbageServer {
 public:
  // port_ is declared before fd_, so its 0 is stored first and BindLoopback can then fill in the
  // port; in the other order the initialiser would overwrite it.
  GarbageServer() : fd_(testing::BindLoopback(port_)) {
    listen(fd_, 4);
    fcntl(fd_, F_SETFL, O_NONBLOCK);
  }
  ~GarbageServer() { close(fd_); }
  GarbageServer(const GarbageServer&) = delete;
  GarbageServer& operator=(const GarbageServer&) = delete;
  void Serve() {
    // With O_NONBLOCK set, accept returns at once with -1 when nobody is waiting, so the frame
    // loop that calls this goes on.
    int c = accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    const char reply[] = "this is not a web server\r\n\r\n";
    // The minus one leaves out the string's terminating zero.
    [[maybe_unused]] auto n = write(c, reply, sizeof reply - 1);
    close(c);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int port_ = 0;
  int fd_ = -1;
};

struct HttpClientTest : ::testing::Test {
  static void SetUpTestSuite() { server = new TestServer(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  // Runs frames until the request is done (bounded by real time).
  void RunUntilDone(const PendingRequest& r, double maxSeconds = 5, const std::function<void()>& each = {}) {
    // Passing the deadline is not reported here, so callers must check the outcome themselves.
    const auto deadline = Clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!r.done() && Clock::now() < deadline) {
      if (each) each();
      engine.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  static TestServer* server;
  Engine engine;
  // Initialised from engine, so it must stay declared after it.
  HttpClient& http = engine.Service<HttpClient>();
};
TestServer* HttpClientTest::server = nullptr;

// ---------------------------------------------------------------- outcomes

struct OutcomeCase {
  std::string name;
  std::string path;  // on the test server
  bool headersOnly;
  float timeout;
  std::size_t maxBody;
  RequestResult result;
  long code;
  std::string body;
};
// googletest prints a failing case through this, by name.
std::ostream& operator<<(std::ostream& o, const OutcomeCase& c) { return o << c.name; }

struct HttpOutcome : HttpClientTest, ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(HttpOutcome, EndsWithTheExpectedResult) {
  const auto& c = GetParam();
  Request req;
  req.url = server->Url(c.path);
  req.headersOnly = c.headersOnly;
  req.timeoutSeconds = c.timeout;
  req.maxBodyBytes = c.maxBody;
  auto r = http.Send(req);
  // Send only queues the transfer; nothing is exchanged until a frame runs Poll.
  EXPECT_FALSE(r.done()) << "a request to a live server is asynchronous";
  RunUntilDone(r);
  ASSERT_TRUE(r.done());
  EXPECT_EQ(r.response().result, c.result) << r.response().error;
  // The timeout row expects 0 and the oversized row 200, because among the failures only a
  // ProtocolError keeps the status.
  EXPECT_EQ(r.response().responseCode, c.code);
  EXPECT_EQ(r.response().body, c.body);
  EXPECT_EQ(r.response().error.empty(), c.result == RequestResult::Success);
  EXPECT_EQ(http.pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, HttpOutcome,
    ::testing::Values(
        OutcomeCase{"Ok", "/ok", false, 5, 1 << 20, RequestResult::Success, 200, "hello"},
        OutcomeCase{"NotFoundIsAResponse", "/missing", false, 5, 1 << 20, RequestResult::Success, 404, "not here"},
        OutcomeCase{"HeadersOnlyHasNoBody", "/ok", true, 5, 1 << 20, RequestResult::Success, 200, ""},
        OutcomeCase{"RedirectIsFollowed", "/redirect", false, 5, 1 << 20, RequestResult::Success, 200, "hello"},
        OutcomeCase{"TimeOutIsAConnectionError", "/slow", false, 0.3f, 1 << 20, RequestResult::ConnectionError, 0,
                    ""},
        OutcomeCase{"OversizedBodyFails", "/big", false, 5, 1000, RequestResult::ProtocolError, 200, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(HttpClientTest, ResponseHeadersAreKeptAndFoundIgnoringCase) {
  auto r = http.Send(To(server->Url("/ok")));
  RunUntilDone(r);
  ASSERT_TRUE(r.response().Succeeded());
  const std::string* h = r.response().FindHeader("x-TEST");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(*h, "yes");
  EXPECT_EQ(r.response().FindHeader("X-Absent"), nullptr);
}

TEST_F(HttpClientTest, MethodHeadersAndBodyAreSent) {
  // POST and PUT set the method in different ways inside Send, so both are run; the echo expected
  // for the first is "POST abc payload".
  for (std::string method : {"POST", "PUT"}) {
    Request req = To(server->Url("/echo"));
    req.method = method;
    req.headers = {{"X-Token", "abc"}};
    req.body = "payload";
    auto r = http.Send(req);
    RunUntilDone(r);
    EXPECT_EQ(r.response().body, method + " abc payload") << method;
  }
}

TEST_F(HttpClientTest, HeadersOnlyAsksWithHead) {
  // The method is left at GET, so the HEAD seen by the server comes from headersOnly alone.
  auto r = http.Send(To(server->Url("/echo"), 0, true));
  RunUntilDone(r);
  EXPECT_EQ(r.response().responseCode, 200);
  EXPECT_EQ(server->lastMethod(), "HEAD");
}

TEST_F(HttpClientTest, RefusedConnectionIsAConnectionError) {
  RefusingPort port;
  auto r = http.Send(To(port.Url(), 5));
  RunUntilDone(r);
  EXPECT_TRUE(r.response().connectionError()) << ToString(r.response().result);
  EXPECT_EQ(r.response().responseCode, 0);
  EXPECT_FALSE(r.response().error.empty());
}

TEST_F(HttpClientTest, ReplyThatIsNotHttpIsAProtocolError) {
  GarbageServer garbage;
  auto r = http.Send(To(garbage.Url(), 5));
  // GarbageServer has no thread, so it must be served between frames; otherwise the request would
  // end only by its timeout, as a ConnectionError.
  RunUntilDone(r, 5, [&] { garbage.Serve(); });
  EXPECT_TRUE(r.response().protocolError()) << ToString(r.response().result) << " " << r.response().error;
}

TEST_F(HttpClientTest, UnsupportedUrlsFailAtOnce) {
  for (std::string url : {"", "file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1/ok"}) {
    auto r = http.Send(To(url));
    // No frame has run: the scheme test in Send rejects these, including the one with no scheme.
    EXPECT_TRUE(r.done()) << url;
    EXPECT_TRUE(r.response().protocolError()) << url;
    EXPECT_FALSE(r.response().error.empty()) << url;
  }
  EXPECT_EQ(http.pendingCount(), 0u);
}

// ---------------------------------------------------------------- awaiting

struct Host : Behaviour {};

TEST_F(HttpClientTest, RoutineAwaitsTheResponse) {
  auto* host = engine.CreateObject("host")->AddComponent<Host>();
  Response got;
  bool resumed = false;
  // Kept in a named variable because the coroutine reaches its captures through the lambda, which
  // must live until the routine ends.
  auto body = [&]() -> Routine {
    got = co_await http.Send(To(server->Url("/ok")));
    resumed = true;
  };
  host->StartRoutine(body());
  EXPECT_FALSE(resumed);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!resumed && Clock::now() < deadline) {
    engine.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(resumed);
  EXPECT_EQ(got.responseCode, 200);
  EXPECT_EQ(got.body, "hello");
}

TEST_F(HttpClientTest, TaskAwaitsTheResponseAndADoneRequestDoesNotWait) {
  // url is taken by value so that the coroutine holds its own copy.
  auto probe = [&](std::string url) -> Task<long> {
    auto r = http.Send(To(url));
    Response first = co_await r;
    Response again = co_await r;  // already done: no wait
    // Puts both codes in one number: 404 * 1000 + 404 is the 404404 expected below.
    co_return first.responseCode * 1000 + again.responseCode;
  };
  auto task = probe(server->Url("/missing"));
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!task.IsDone() && Clock::now() < deadline) {
    engine.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(task.IsDone());
  long value = 0;
  // The task is already done, so value is expected to be set without another frame.
  auto read = [&]() -> Task<> { value = co_await task; };
  read();
  EXPECT_EQ(value, 404404);
}

TEST_F(HttpClientTest, AbortEndsTheRequestAndWakesItsWaiter) {
  auto* host = engine.CreateObject("host")->AddComponent<Host>();
  auto r = http.Send(To(server->Url("/slow")));
  RequestResult seen = RequestResult::InProgress;
  auto body = [&]() -> Routine { seen = (co_await r).result; };
  host->StartRoutine(body());
  // Gives the transfer and the waiting routine time to get under way before the abort.
  engine.RunFrames(3);
  r.Abort();
  r.Abort();  // harmless twice
  EXPECT_EQ(r.response().result, RequestResult::Aborted);
  EXPECT_EQ(http.pendingCount(), 0u);
  // Abort sets the result at once, but the waiting routine is given a frame to resume in.
  engine.Frame();
  EXPECT_EQ(seen, RequestResult::Aborted);
}

TEST(HttpClientShutdown, PendingRequestsEndAbortedWithTheEngine) {
  RefusingPort port;  // never answered within the test
  // Both this and the signal outlive the engine, so the checks after the block read the state the
  // destroyed client left behind.
  PendingRequest r;
  std::shared_ptr<Signal> signal;
  {
    Engine engine;
    r = engine.Service<HttpClient>().Send(To(port.Url(), 30));
    signal = r.signal();
  }
  EXPECT_TRUE(r.done());
  EXPECT_EQ(r.response().result, RequestResult::Aborted);
  EXPECT_TRUE(signal->done);
  r.Abort();  // the client is gone: nothing to do
}

}  // namespace
}  // namespace engine::net
