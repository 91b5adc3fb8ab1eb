#pragma once
// The routine library's connection check: a header-only request to an echo
// server. It is the only part of the library that talks to the network.
#include <functional>
#include <optional>
#include <string>

#include "game/frame/coroutine_item.h"
#include "platform/engine/routine.h"

namespace garrison::frame {

class ConnectionCheck {
 public:
  ConnectionCheck() = delete;

  // Sends a header-only request to `echoServer` (the EchoServer() setting
  // when omitted) with the time-out in seconds, and reports true only when
  // the request ended without a connection or protocol error and the
  // response code is 200.
  static engine::Routine CheckInternetConnection(std::function<void(bool)> callback, float timeout = 5,
                                                 std::optional<std::string> echoServer = std::nullopt);
  static CoroutineItemPtr CheckInternetConnection(engine::Behaviour* host, std::function<void(bool)> callback,
                                                  float timeout = 5,
                                                  std::optional<std::string> echoServer = std::nullopt);
  static CoroutineChainItemPtr CheckInternetConnection(engine::Behaviour* host, bool chainHead,
                                                       std::function<void(bool)> callback, float timeout = 5,
                                                       std::optional<std::string> echoServer = std::nullopt);

  // The address CheckInternetConnection asks when none is given.
  static const std::string& EchoServer();
  static void SetEchoServer(std::string address);
  static constexpr const char* kDefaultEchoServer = "https://www.example.com";
};

}  // namespace garrison::frame
