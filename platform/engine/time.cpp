/*
 * Answers static time queries from the current engine's TimeState and measures real frame deltas
 * with a monotonic clock. The accessors keep no state of their own, so they follow whichever
 * engine is current.
 */
#include "platform/engine/time.h"

#include "platform/engine/engine.h"

namespace engine {

float Time::deltaTime() {
  auto& t = Engine::Current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return Engine::Current().time().smoothDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// Negative scales are stored as 0, so -0.5 pauses game time instead of running it backwards.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }
double Time::time() {
  auto& t = Engine::Current().time();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
std::int64_t Time::frameCount() { return Engine::Current().time().frameCount; }
int Time::targetFrameRate() { return Engine::Current().time().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().time().targetFrameRate = fps; }

double RealClock::FrameDelta() {
  auto now = std::chrono::steady_clock::now();
  // The first call has no earlier reading to subtract, so it only records the baseline.
  if (!started_) {
    started_ = true;
    last_ = now;
    return 0;
  }
  double d = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return d;
}

}  // namespace engine
