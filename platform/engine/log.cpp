/*
 * Routes each message to two places: stderr, subject to an on/off switch and a lowest kind, and
 * the listeners, which neither setting affects. The switch, the threshold, the listener list and
 * the id counter live in one process-wide state that the static functions share. A capture object
 * is a listener bound to a scope, which stores what it hears for later queries.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  bool console = true;
  LogKind lowest = LogKind::Log;
};

// Built on first use, so logging from another file's static initialiser finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogKind kind) {
  switch (kind) {
    case LogKind::Log: return "log";
    case LogKind::Warning: return "warning";
    case LogKind::Error: return "error";
    case LogKind::Exception: return "exception";
  }
  return "log";
}

void Log::Write(LogKind kind, std::string message) {
  auto& s = State();
  // The comparison relies on LogKind being declared from least to most severe.
  if (s.console && kind >= s.lowest) {
    if (kind == LogKind::Log)
      std::fprintf(stderr, "%s\n", message.c_str());
    else
      std::fprintf(stderr, "[%s] %s\n", ToString(kind), message.c_str());
  }
  // Snapshot: a listener may add or remove listeners.
  auto listeners = s.listeners;
  // Because this walks the copy, a listener removed during the call still gets this message, and
  // one added during it does not.
  for (auto& [id, l] : listeners) l(kind, message);
}

void Log::Exception(std::exception_ptr e) {
  try {
    // A null pointer throws nothing, so nothing is logged.
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Write(LogKind::Exception, ex.what());
  } catch (...) {
    Write(LogKind::Exception, "unknown exception");
  }
}

int Log::AddListener(Listener listener) {
  auto& s = State();
  int id = s.nextId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  std::erase_if(State().listeners, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
bool Log::ConsoleEnabled() { return State().console; }
void Log::SetConsoleLevel(LogKind lowest) { State().lowest = lowest; }

// The console setting is saved before it is changed, so nested captures restore it properly when
// destroyed in reverse order.
LogCapture::LogCapture(bool silenceConsole) : previousConsole_(Log::ConsoleEnabled()) {
  if (silenceConsole) Log::SetConsoleEnabled(false);
  id_ = Log::AddListener([this](LogKind k, const std::string& m) { entries_.push_back({k, m}); });
}

LogCapture::~LogCapture() {
  // The listener holds `this`, so it must be gone before entries_ is.
  Log::RemoveListener(id_);
  Log::SetConsoleEnabled(previousConsole_);
}

bool LogCapture::Contains(std::string_view text) const {
  for (auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogKind kind, std::string_view text) const {
  for (auto& e : entries_)
    if (e.kind == kind && e.message.find(text) != std::string::npos) return true;
  return false;
}

std::size_t LogCapture::Count(LogKind kind) const {
  std::size_t n = 0;
  for (auto& e : entries_) n += e.kind == kind;
  return n;
}

}  // namespace engine
