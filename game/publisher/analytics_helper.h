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
  // CompleteLevel, then StartLevel: every opened unlock pad ends one
  // analytics level and starts the next.
  static void CompleteAndStartLevel();

  // An unlock pad offered to the player, and one paid in full: the design
  // events "unlocker_start_" + objectName and "unlocker_complete_" +
  // objectName. `levelIndex` (the pad's place among its siblings + 1) only
  // goes into the log line.
  static void UnlockObjectStart(const std::string& objectName, int levelIndex);
  static void UnlockObjectComplete(const std::string& objectName, int levelIndex);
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
