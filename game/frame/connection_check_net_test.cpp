// CheckInternetConnection against a loopback server: never the internet.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "game/frame/connection_check.h"
#include "game/frame/coroutine_template.h"
#include "game/frame/frame_testing.h"
#include "platform/net/server_testing.h"

namespace garrison::frame {
namespace {

using engine::net::testing::RefusingPort;
using engine::net::testing::TestServer;

// One server serves the whole suite, while the engine and host come from the base fixture.
struct CheckInternetConnection : testing::EngineTest {
  static void SetUpTestSuite() { server = new TestServer(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  // The address is process-wide, so each test puts the default back for the next one.
  void TearDown() override { CoroutineTemplate::SetEchoServer(CoroutineTemplate::kDefaultEchoServer); }

  // Runs frames until the callback came (bounded by real time).
  std::optional<bool> Await(const std::optional<bool>& result) {
    // The answer travels over a real socket and does not follow the game clock, so the wait is
    // bounded by real time. If no callback comes within 5 seconds the result stays empty.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!result && std::chrono::steady_clock::now() < deadline) {
      engine.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result;
  }

  static TestServer* server;
};
TestServer* CheckInternetConnection::server = nullptr;

TEST_F(CheckInternetConnection, OnlineOnlyForA200Answer) {
  RefusingPort refusing;
  struct Case {
    const char* name;
    std::string url;
    float timeout;
    bool online;
  };
  // One case each for a 200, another status, a refused connection and an answer slower than the
  // 0.3 s limit.
  const Case cases[] = {
      {"ok", server->Url("/ok"), 5, true},
      {"not found", server->Url("/missing"), 5, false},
      {"refused", refusing.Url(), 5, false},
      {"timed out", server->Url("/slow"), 0.3f, false},
  };
  for (const auto& c : cases) {
    std::optional<bool> online;
    // The returned item is not kept, and the callback must arrive all the same.
    CoroutineTemplate::CheckInternetConnection(host, [&](bool v) { online = v; }, c.timeout, c.url);
    EXPECT_FALSE(online.has_value()) << c.name << ": the answer comes later";
    // An empty optional equals neither true nor false, so a callback that never came fails the
    // offline cases too.
    EXPECT_EQ(Await(online), c.online) << c.name;
  }
}

TEST_F(CheckInternetConnection, AsksTheConfiguredAddressWithAHeaderOnlyRequest) {
  // Holds in any test order because TearDown restores the default.
  EXPECT_EQ(CoroutineTemplate::EchoServer(), "https://www.example.com");
  CoroutineTemplate::SetEchoServer(server->Url("/echo"));
  std::optional<bool> online;
  auto item = CoroutineTemplate::CheckInternetConnection(host, true, [&](bool v) { online = v; });
  EXPECT_EQ(Await(online), true);
  EXPECT_EQ(server->lastMethod(), "HEAD");
  // Once the answer is delivered, the routine itself must have ended too.
  EXPECT_FALSE(item->Coroutine().IsRunning());
}

}  // namespace
}  // namespace garrison::frame
