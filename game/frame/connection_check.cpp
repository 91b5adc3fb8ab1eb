/*
 * Asks an echo server for headers only and reports the result through a callback. The host and
 * chain forms wrap the bare form in a factory, so they all end in the same request. The server
 * address is one setting shared by the whole process, used whenever a call names none.
 */
#include "game/frame/connection_check.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/net/http_client.h"

namespace garrison::frame {

namespace {

template <class V>
using Action = std::function<void(V)>;
using Host = engine::Behaviour*;

// The parameters are taken by value so that they live in the coroutine's frame across the await,
// after the caller's own variables are gone.
engine::Routine CheckConnection(Action<bool> callback, float timeout, std::string echoServer) {
  engine::net::Request request;
  request.method = "HEAD";
  request.url = std::move(echoServer);
  request.headersOnly = true;
  request.timeoutSeconds = timeout;
  auto& http = engine::Engine::Current().Service<engine::net::HttpClient>();
  engine::net::Response response = co_await http.Send(std::move(request));
  // An answer such as 404 arrives without a connection error but still counts as offline.
  const bool online = response.Succeeded() && response.responseCode == 200;
  if (callback) callback(online);
}

std::string& EchoServerSetting() {
  static std::string address = ConnectionCheck::kDefaultEchoServer;
  return address;
}

}  // namespace

engine::Routine ConnectionCheck::CheckInternetConnection(Action<bool> callback, float timeout,
                                                           std::optional<std::string> echoServer) {
  // The default address is read when the routine is made, so a later SetEchoServer does not
  // redirect it.
  return CheckConnection(std::move(callback), timeout, echoServer.value_or(EchoServer()));
}
CoroutineItemPtr ConnectionCheck::CheckInternetConnection(Host host, Action<bool> callback, float timeout,
                                                            std::optional<std::string> echoServer) {
  // Everything is captured by copy because the factory outlives this call. An omitted address
  // stays omitted until the factory runs, and is looked up then.
  return std::make_shared<CoroutineItem>(host, [=] { return CheckInternetConnection(callback, timeout, echoServer); });
}
CoroutineChainItemPtr ConnectionCheck::CheckInternetConnection(Host host, bool chainHead, Action<bool> callback,
                                                                 float timeout,
                                                                 std::optional<std::string> echoServer) {
  return std::make_shared<CoroutineChainItem>(
      host, [=] { return CheckInternetConnection(callback, timeout, echoServer); }, chainHead);
}

// Returns a reference to the live setting, so a caller that keeps it sees later changes.
const std::string& ConnectionCheck::EchoServer() { return EchoServerSetting(); }
void ConnectionCheck::SetEchoServer(std::string address) { EchoServerSetting() = std::move(address); }

}  // namespace garrison::frame
