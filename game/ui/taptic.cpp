/*
 * Gates the game's haptic requests. Each public pulse method wraps its platform call in a function
 * and hands it to Play, which either drops it or closes the window and runs it. The flags and the
 * window's timer live in a TapticState obtained as a service of the current engine, so the static
 * methods hold no state themselves.
 */
#include "game/ui/taptic.h"

#include <functional>

#include "platform/engine/engine.h"
#include "platform/input/vibration.h"
#include "platform/tween/tween.h"

namespace garrison::ui {

namespace {

// The facade's state for one engine run.
struct TapticState {
  explicit TapticState(engine::Engine&) {}
  // The pending call holds a raw pointer to this state, so it must not outlive it.
  ~TapticState() { tapticDelayTween.Kill(); }

  bool isCanPlayTaptic = true;
  bool TapticOn = true;
  bool isEditor = false;
  engine::tween::Tween tapticDelayTween;
};

// Null when no engine is current; callers must handle that.
TapticState* State() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e ? &e->Service<TapticState>() : nullptr;
}

void Play(const std::function<void(engine::input::Vibration&)>& pulse) {
  TapticState* s = State();
  // A dropped request returns before the window is touched, so repeated requests cannot prolong
  // it.
  if (!s || !s->isCanPlayTaptic || !s->TapticOn || s->isEditor) return;
  s->isCanPlayTaptic = false;
  s->tapticDelayTween.Kill();
  // Ignoring the time scale lets the window reopen while the game is paused at scale 0.
  s->tapticDelayTween = engine::tween::DelayedCall(
      Taptic::kTapticDelay, [s] { s->isCanPlayTaptic = true; }, /*ignoreTimeScale=*/true);
  pulse(engine::input::Vibration::Get());
}

void Haptic(int kind) {
  Play([kind](engine::input::Vibration& v) { v.Haptic(kind); });
}

}  // namespace

void Taptic::Selection() { Haptic(engine::input::Vibration::kSelection); }
void Taptic::Success() { Haptic(engine::input::Vibration::kSuccess); }
void Taptic::Warning() { Haptic(engine::input::Vibration::kWarning); }
void Taptic::Failure() { Haptic(engine::input::Vibration::kFailure); }
void Taptic::Light() { Haptic(engine::input::Vibration::kLight); }
void Taptic::Medium() { Haptic(engine::input::Vibration::kMedium); }
void Taptic::Heavy() { Haptic(engine::input::Vibration::kHeavy); }
void Taptic::Vibrate() {
  Play([](engine::input::Vibration& v) { v.Vibrate(); });
}
void Taptic::Default() {
  Play([](engine::input::Vibration& v) { v.HandheldVibrate(); });
}

bool Taptic::TapticOn() {
  TapticState* s = State();
  // Without an engine this reports the starting value, true, although Play would drop a request.
  return s ? s->TapticOn : true;
}

void Taptic::SetTapticOn(bool on) {
  if (TapticState* s = State()) s->TapticOn = on;
}

void Taptic::ApplySettings(const persistence::SettingsData& settings) { SetTapticOn(settings.VibrationEnabled); }

bool Taptic::IsCanPlayTaptic() {
  TapticState* s = State();
  return s ? s->isCanPlayTaptic : true;
}

bool Taptic::IsEditor() {
  TapticState* s = State();
  return s && s->isEditor;
}

void Taptic::SetIsEditor(bool editor) {
  if (TapticState* s = State()) s->isEditor = editor;
}

}  // namespace garrison::ui
