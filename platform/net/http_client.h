#pragma once
// Asynchronous HTTP requests for game code.
//
// Requests run on libcurl's multi interface and are driven from the frame
// loop: the client is a per-engine service that polls its transfers once per
// frame, in the input phase, so a finished request is seen by routines and
// tasks in the same frame's update phase. Nothing blocks and no thread is
// started.
//
//   engine::Task<> Probe() {
//     auto& http = engine::Engine::Current().Service<engine::net::HttpClient>();
//     engine::net::Request req;
//     req.url = "https://host/ping";
//     req.timeoutSeconds = 3;
//     engine::net::Response r = co_await http.Send(req);
//     if (r.Succeeded() && r.responseCode == 200) ...
//   }
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"

namespace engine::net {

struct Header {
  std::string name;
  std::string value;
  friend bool operator==(const Header&, const Header&) = default;
};

struct Request {
  std::string method = "GET";  // GET, HEAD, POST, PUT, DELETE, ...
  std::string url;             // http:// or https:// only
  std::vector<Header> headers;
  std::string body;            // sent with any method but GET and HEAD
  float timeoutSeconds = 0;    // whole transfer, real time; 0 or less: no limit
  bool headersOnly = false;    // ask for the status and headers only (no body)
  std::size_t maxBodyBytes = 16u << 20;  // a longer body fails the request
};

enum class RequestResult {
  InProgress,
  Success,          // a response arrived (whatever its status code)
  ConnectionError,  // no response: refused, unresolved, timed out, TLS, broken transfer
  ProtocolError,    // a reply that is not valid HTTP, too many redirects, an oversized body
  Aborted,          // cancelled by the caller, or the client went away first
};

const char* ToString(RequestResult r);

struct Response {
  RequestResult result = RequestResult::InProgress;
  long responseCode = 0;  // 0 when no response arrived
  std::string body;
  std::vector<Header> headers;  // of the last response (after redirects)
  std::string error;            // why it failed, empty on success

  bool done() const { return result != RequestResult::InProgress; }
  bool Succeeded() const { return result == RequestResult::Success; }
  bool connectionError() const { return result == RequestResult::ConnectionError; }
  bool protocolError() const { return result == RequestResult::ProtocolError; }
  // First header of that name (case-insensitive), or null.
  const std::string* FindHeader(const std::string& name) const;
};

namespace detail {
struct Transfer;
}

// A request in flight. Copies share the request. Awaiting it (from a routine
// or a task) resumes once it is done and yields its response; awaiting a done
// request does not wait.
class PendingRequest {
 public:
  PendingRequest() = default;
  explicit PendingRequest(std::shared_ptr<detail::Transfer> t) : transfer_(std::move(t)) {}

  bool valid() const { return transfer_ != nullptr; }
  bool done() const;
  // The response so far (result InProgress until done).
  const Response& response() const;
  // Cancels a request that has not finished: it ends as Aborted.
  void Abort() const;
  // Raised once when the request is done.
  std::shared_ptr<Signal> signal() const;

  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<detail::Transfer> t);
    bool await_ready() const noexcept;
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      wait_.await_suspend(h);
    }
    Response await_resume() const;

   private:
    std::shared_ptr<detail::Transfer> transfer_;
    decltype(WaitForSignal(nullptr)) wait_;
  };
  Awaiter operator co_await() const { return Awaiter(transfer_); }

 private:
  std::shared_ptr<detail::Transfer> transfer_;
};

// The per-engine HTTP client: `engine.Service<engine::net::HttpClient>()`.
class HttpClient {
 public:
  explicit HttpClient(Engine& engine);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request. A request that cannot even be set up (an empty URL, a
  // scheme other than http and https) comes back already done with an error.
  PendingRequest Send(Request request);

  // Advances every transfer and finishes those that are done. The frame loop
  // calls it once per frame; calling it more often is harmless.
  void Poll();

  std::size_t pendingCount() const;

  struct Impl;  // internal

 private:
  Engine& engine_;
  int hook_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
