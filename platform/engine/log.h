#pragma once
// The engine's log: kinds, subscribers, and a sink that prints to stderr.
#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogKind { Log, Warning, Error, Exception };

const char* ToString(LogKind kind);

class Log {
 public:
  using Listener = std::function<void(LogKind, const std::string& message)>;

  static void Write(LogKind kind, std::string message);

  static void Info(std::string message) { Write(LogKind::Log, std::move(message)); }
  static void Warning(std::string message) { Write(LogKind::Warning, std::move(message)); }
  static void Error(std::string message) { Write(LogKind::Error, std::move(message)); }
  static void Exception(const std::exception& e) { Write(LogKind::Exception, e.what()); }
  static void Exception(std::string message) { Write(LogKind::Exception, std::move(message)); }
  // Logs the exception held by `e` (used by routine and task runners).
  static void Exception(std::exception_ptr e);

  template <class... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) {
    Info(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) {
    Warning(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) {
    Error(fmt::format(f, std::forward<A>(a)...));
  }

  // Listeners see every message, in subscription order. Returns an id.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Console output (stderr); on by default, tests may silence it.
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();
  // Lowest kind printed to the console.
  static void SetConsoleLevel(LogKind lowest);
};

// Collects messages while alive; for tests.
class LogCapture {
 public:
  struct Entry {
    LogKind kind;
    std::string message;
  };
  explicit LogCapture(bool silenceConsole = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogKind kind, std::string_view text) const;
  std::size_t Count(LogKind kind) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  int id_;
  bool previousConsole_;
};

}  // namespace engine
