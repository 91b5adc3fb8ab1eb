#pragma once
// Device vibration. There is no motor on a desktop or in a headless run, so
// this stand-in records every request, in order, for tests and the debug
// overlay to read.
//
// Haptic kinds: 0 selection tick, 1 success, 2 warning, 3 failure, 4 light
// impact, 5 medium impact, 6 heavy impact. Other numbers are refused (logged,
// not recorded).
#include <vector>

#include "platform/engine/engine.h"

namespace engine::input {

struct VibrationRequest {
  enum class Source { Haptic, Default, Handheld };
  Source source = Source::Haptic;
  int kind = 0;     // the haptic kind, for Source::Haptic
  double time = 0;  // real time of the request
  friend bool operator==(const VibrationRequest&, const VibrationRequest&) = default;
};

class Vibration {
 public:
  explicit Vibration(Engine& engine) : engine_(engine) {}
  static Vibration& Get() { return Engine::Current().Service<Vibration>(); }

  static constexpr int kSelection = 0, kSuccess = 1, kWarning = 2, kFailure = 3, kLight = 4, kMedium = 5, kHeavy = 6;

  // One haptic pulse of a kind.
  void Haptic(int kind);
  // The vibration platform's own default pattern.
  void Vibrate();
  // The plain handheld vibration.
  void HandheldVibrate();

  const std::vector<VibrationRequest>& requests() const { return requests_; }
  void Clear() { requests_.clear(); }

 private:
  void Record(VibrationRequest::Source source, int kind);
  Engine& engine_;
  std::vector<VibrationRequest> requests_;
};

}  // namespace engine::input
