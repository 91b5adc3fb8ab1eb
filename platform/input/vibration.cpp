/*
 * Appends each accepted request to one list with the engine's unscaled time, so a change of time
 * scale does not distort the stamps. Kind 7 is past the last one, so it ends at the warning.
 */
#include "platform/input/vibration.h"

#include "platform/engine/log.h"

namespace engine::input {

void Vibration::Haptic(int kind) {
  if (kind < kSelection || kind > kHeavy) {
    Log::Warning("Vibration: unknown haptic kind " + std::to_string(kind));
    return;
  }
  Record(VibrationRequest::Source::Haptic, kind);
}

void Vibration::Vibrate() { Record(VibrationRequest::Source::Default, 0); }
void Vibration::HandheldVibrate() { Record(VibrationRequest::Source::Handheld, 0); }

void Vibration::Record(VibrationRequest::Source source, int kind) {
  requests_.push_back({source, kind, engine_.time().unscaledTime});
}

}  // namespace engine::input
