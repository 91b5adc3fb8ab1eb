/*
 * Turns analytics calls into single info lines in the engine log. The only state is one static
 * flag that lets the load time through once.
 */
#include "game/publisher/analytics_helper.h"

#include <fmt/format.h>

#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace garrison::publisher {

void AnalyticsHelper::Init() { engine::Log::Info("Analytics: Init"); }
void AnalyticsHelper::StartLevel() { engine::Log::Info("Analytics: StartLevel"); }
void AnalyticsHelper::CompleteLevel() { engine::Log::Info("Analytics: CompleteLevel"); }
// The order matters: the log must show the finished level closed before the next one opens.
void AnalyticsHelper::CompleteAndStartLevel() {
  CompleteLevel();
  StartLevel();
}

namespace {

// With event "unlocker_start", object "Gate" and index 3 the line reads "Analytics: design event
// unlocker_start_Gate (pad 3)".
void UnlockerEvent(const char* event, const std::string& objectName, int levelIndex) {
  engine::Log::Info(fmt::format("Analytics: design event {}_{} (pad {})", event, objectName, levelIndex));
}

}  // namespace

void AnalyticsHelper::UnlockObjectStart(const std::string& objectName, int levelIndex) {
  UnlockerEvent("unlocker_start", objectName, levelIndex);
}
void AnalyticsHelper::UnlockObjectComplete(const std::string& objectName, int levelIndex) {
  UnlockerEvent("unlocker_complete", objectName, levelIndex);
}

void Halvoxa::LogGameLoadTime() {
  if (loadTimeReported_) return;
  // Later calls stop at the check above, so the time logged is that of the first call.
  loadTimeReported_ = true;
  engine::Log::Info(fmt::format("Halvoxa: game load time {:.2f} s", engine::Time::realtimeSinceStartup()));
}

}  // namespace garrison::publisher
