#pragma once
// Frame time and the clocks that drive it.
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

struct TimeState {
  float deltaTime = 0;           // game time of this frame (scaled, clamped)
  float unscaledDeltaTime = 0;   // real time of this frame
  float smoothDeltaTime = 0;     // smoothed game delta (see SmoothDelta)
  float fixedDeltaTime = 0.02f;  // one physics step of game time
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1;
  double time = 0;               // game time since start
  double unscaledTime = 0;       // real time since start
  double fixedTime = 0;          // game time of the last physics step
  std::int64_t frameCount = 0;
  int targetFrameRate = -1;      // -1: as fast as the display allows
  bool inFixedStep = false;
};

// Static access to the current engine's time, the way game code reads it.
class Time {
 public:
  // Inside a physics step deltaTime is the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static std::int64_t frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

// Where frame deltas come from. The fixed-step clock makes runs repeatable.
class Clock {
 public:
  virtual ~Clock() = default;
  // Real seconds since the previous frame.
  virtual double FrameDelta() = 0;
};

class FixedStepClock final : public Clock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
  double FrameDelta() override { return step_; }
  void SetStep(double step) { step_ = step; }
  double step() const { return step_; }

 private:
  double step_;
};

class RealClock final : public Clock {
 public:
  double FrameDelta() override;

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
