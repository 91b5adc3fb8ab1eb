/*
 * Turns each Send into a libcurl easy handle on one shared multi handle and moves them all forward
 * in Poll, which the engine calls in Phase::Input. A Transfer, shared by the client's active list
 * and the callers' PendingRequest copies, holds the request, the growing response and the signal,
 * so the response can still be read after the client has let go of it. libcurl's callbacks fill it
 * during Poll. Finish, Abort and the destructor all detach a running transfer first and then call
 * Complete, which stores the result, frees the handle and raises the signal.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>

#include "platform/engine/log.h"

namespace engine::net {

const char* ToString(RequestResult r) {
  switch (r) {
    case RequestResult::InProgress: return "InProgress";
    case RequestResult::Success: return "Success";
    case RequestResult::ConnectionError: return "ConnectionError";
    case RequestResult::ProtocolError: return "ProtocolError";
    case RequestResult::Aborted: return "Aborted";
  }
  return "?";
}

namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  // The size test runs first because this form of std::equal does not check the length of b; the
  // casts are needed because std::tolower is undefined for a negative char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// Failures where a reply arrived but was not acceptable HTTP; everything else
// that is not CURLE_OK means no usable answer came back at all.
RequestResult Classify(CURLcode code) {
  switch (code) {
    case CURLE_OK: return RequestResult::Success;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_RANGE_ERROR:
    case CURLE_WRITE_ERROR:  // our body limit
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return RequestResult::ProtocolError;
    default: return RequestResult::ConnectionError;
  }
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl could not start");
  });
}

}  // namespace

const std::string* Response::FindHeader(const std::string& name) const {
  for (const auto& h : headers)
    if (EqualsIgnoreCase(h.name, name)) return &h.value;
  return nullptr;
}

namespace detail {
// libcurl keeps raw pointers into this object (errorBuffer, the request body, the callbacks' user
// pointer), so it must stay alive, at the same address, until its easy handle is cleaned up.
struct Transfer {
  Request request;
  Response response;
  std::shared_ptr<Signal> signal = std::make_shared<Signal>();
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  HttpClient::Impl* owner = nullptr;  // null once finished
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool bodyTooLarge = false;
};
}  // namespace detail

using detail::Transfer;

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<Transfer>> active;

  // Called once per arriving piece. The limit is tested before appending, so with a limit of 1000
  // and 900 bytes held, a piece of 200 is refused whole and the body stays at 900.
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->response.body.size() + n > t->request.maxBodyBytes) {
      t->bodyTooLarge = true;
      return 0;  // makes libcurl fail the transfer
    }
    t->response.body.append(data, n);
    return n;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
      t->response.headers.clear();  // a new response (redirect, 100-continue) starts
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
      // Only the first colon splits, so a value may hold more of them. Trim drops the line ending,
      // and the blank line that closes the headers has no colon and is skipped.
      t->response.headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
    }
    return n;
  }

  // Needs the handle to be off the multi already. The header list is freed after the handle that
  // points to it, and the nulls make a second call do nothing.
  static void Release(Transfer& t) {
    if (t.easy) curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    if (t.headerList) curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
    t.owner = nullptr;
  }

  // Raise comes last so that a woken waiter finds done() true and the response final.
  static void Complete(Transfer& t, RequestResult result, std::string error) {
    t.response.result = result;
    t.response.error = std::move(error);
    if (result != RequestResult::Success) {
      // An oversized 200 reply keeps its 200, while a timeout reports 0 even if a status line had
      // arrived.
      t.response.responseCode = result == RequestResult::ProtocolError ? t.response.responseCode : 0;
    }
    Release(t);
    t.signal->Raise();
  }

  // The argument must not be an element of active itself, since erasing would change it during the
  // search; callers pass their own shared_ptr.
  void Detach(const std::shared_ptr<Transfer>& t) {
    if (t->easy) curl_multi_remove_handle(multi, t->easy);
    std::erase(active, t);
  }

  void Finish(const std::shared_ptr<Transfer>& t, CURLcode code) {
    long status = 0;
    // Status and error text must be read before Complete, which destroys the easy handle.
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    t->response.responseCode = status;
    RequestResult result = Classify(code);
    std::string error;
    if (code != CURLE_OK) {
      error = t->bodyTooLarge ? "response body larger than " + std::to_string(t->request.maxBodyBytes) + " bytes"
                              : std::string(t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code));
    }
    Detach(t);
    Complete(*t, result, std::move(error));
  }
};

// ---------------------------------------------------------------- PendingRequest

bool PendingRequest::done() const { return !transfer_ || transfer_->response.done(); }

const Response& PendingRequest::response() const {
  static const Response kNone{RequestResult::Aborted, 0, {}, {}, "no request"};
  return transfer_ ? transfer_->response : kNone;
}

void PendingRequest::Abort() const {
  if (!transfer_ || transfer_->response.done()) return;
  if (auto* owner = transfer_->owner) owner->Detach(transfer_);
  HttpClient::Impl::Complete(*transfer_, RequestResult::Aborted, "aborted");
}

std::shared_ptr<Signal> PendingRequest::signal() const {
  if (transfer_) return transfer_->signal;
  auto s = std::make_shared<Signal>();
  s->Raise();
  return s;
}

// transfer_ is declared before wait_, so it is set when wait_ reads it. An empty request passes a
// null signal, but await_ready is then true and nothing suspends on it.
PendingRequest::Awaiter::Awaiter(std::shared_ptr<detail::Transfer> t)
    : transfer_(std::move(t)), wait_(WaitForSignal(transfer_ ? transfer_->signal : nullptr)) {}

bool PendingRequest::Awaiter::await_ready() const noexcept { return !transfer_ || transfer_->response.done(); }

Response PendingRequest::Awaiter::await_resume() const { return PendingRequest(transfer_).response(); }

// ---------------------------------------------------------------- HttpClient

HttpClient::HttpClient(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->multi = curl_multi_init();
  if (!impl_->multi) throw std::runtime_error("libcurl could not create a transfer set");
  // Hooked last, so Poll cannot run without a multi handle; the destructor unhooks first for the
  // same reason.
  hook_ = engine_.AddPhaseHook(Phase::Input, [this] { Poll(); });
}

HttpClient::~HttpClient() {
  engine_.RemovePhaseHook(hook_);
  // A copy, because Detach erases from active while the loop runs.
  auto pending = impl_->active;
  for (auto& t : pending) {
    impl_->Detach(t);
    Impl::Complete(*t, RequestResult::Aborted, "the HTTP client was shut down");
  }
  curl_multi_cleanup(impl_->multi);
}

std::size_t HttpClient::pendingCount() const { return impl_->active.size(); }

PendingRequest HttpClient::Send(Request request) {
  auto t = std::make_shared<Transfer>();
  t->request = std::move(request);
  const Request& r = t->request;
  const bool supported = r.url.rfind("http://", 0) == 0 || r.url.rfind("https://", 0) == 0;
  if (!supported) {
    Impl::Complete(*t, RequestResult::ProtocolError,
                   r.url.empty() ? "no URL given" : "only http and https URLs are supported: " + r.url);
    return PendingRequest(t);
  }
  CURL* e = curl_easy_init();
  if (!e) {
    Impl::Complete(*t, RequestResult::ConnectionError, "libcurl could not create a transfer");
    return PendingRequest(t);
  }
  t->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  if (r.timeoutSeconds > 0) {
    // 0.3 seconds becomes 300; a value under one millisecond would truncate to 0, which libcurl
    // reads as no limit, so it is raised to 1.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(r.timeoutSeconds * 1000.0f)));
  }
  if (r.method == "HEAD" || r.headersOnly) {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    // NOBODY alone sends HEAD; other methods keep their name here, but their body is not sent.
    if (r.method != "GET" && r.method != "HEAD") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  } else if (r.method != "GET") {
    if (r.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
    } else {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    if (!r.body.empty() || r.method == "POST") {
      // libcurl does not copy this buffer, so it must be the body stored in the Transfer. The
      // explicit size lets it contain zero bytes and makes an empty POST send length 0.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
  }
  for (const auto& h : r.headers) {
    // "Name;" is how libcurl is told to send a header with no value; "Name:" would remove the
    // header instead.
    std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
    t->headerList = curl_slist_append(t->headerList, line.c_str());
  }
  if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

  if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
    Impl::Complete(*t, RequestResult::ConnectionError, "libcurl refused the transfer");
    return PendingRequest(t);
  }
  t->owner = impl_.get();
  impl_->active.push_back(t);
  return PendingRequest(t);
}

void HttpClient::Poll() {
  if (impl_->active.empty()) return;
  int running = 0;
  CURLMcode mc = curl_multi_perform(impl_->multi, &running);
  if (mc != CURLM_OK) Log::Warning(std::string("HTTP client: ") + curl_multi_strerror(mc));
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Searched anew for each message because Finish removes entries from active.
    auto it = std::find_if(impl_->active.begin(), impl_->active.end(),
                           [&](const auto& t) { return t->easy == msg->easy_handle; });
    if (it == impl_->active.end()) continue;
    auto t = *it;  // keep alive while finishing
    impl_->Finish(t, msg->data.result);
  }
}

}  // namespace engine::net
