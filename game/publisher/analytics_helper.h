#pragma once
// The game's entry point for analytics events. Until the analytics services
// exist, every call is written to the log.
#include <string>

namespace garrison::publisher {

class AnalyticsHelper {
 public:
  static void Init();
  static void StartLevel();
  static void CompleteLevel();
};

// The publisher facade (events to the publisher's library).
class Halvoxa {
 public:
  // Reports the game's load time once per run.
  static void LogGameLoadTime();
  static bool loadTimeReported() { return loadTimeReported_; }

 private:
  static inline bool loadTimeReported_ = false;
};

}  // namespace garrison::publisher
