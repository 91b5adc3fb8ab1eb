#pragma once
// The one door to the phone's vibration. Every haptic pulse of the game goes
// through here; a request is dropped while haptics are switched off, while
// running inside the editor, or while the 0.5 s window (real time) of the
// last pulse runs, whatever the kinds. Dropped requests are not queued.
//
// The state is kept per running engine (one per application run); with no
// engine running every request is dropped.
#include "game/persistence/save_data.h"

namespace garrison::ui {

class Taptic {
 public:
  Taptic() = delete;

  // Length of the throttle window in seconds of real time.
  static constexpr float kTapticDelay = 0.5f;

  // One pulse each, through the gate.
  static void Selection();  // selection tick (kind 0)
  static void Success();    // kind 1
  static void Warning();    // kind 2
  static void Failure();    // kind 3
  static void Light();      // light impact (kind 4)
  static void Medium();     // kind 5
  static void Heavy();      // kind 6
  static void Vibrate();    // the vibration platform's own default vibration
  static void Default();    // the plain handheld vibration

  // The haptics switch (true at start). Switching it off drops requests but
  // leaves a running window alone.
  static bool TapticOn();
  static void SetTapticOn(bool on);
  // The switch follows the saved vibration setting.
  static void ApplySettings(const persistence::SettingsData& settings);

  // False while the window of the last pulse runs.
  static bool IsCanPlayTaptic();

  // Whether the game runs inside the editor (never on a device or headless;
  // set by whoever hosts the game).
  static bool IsEditor();
  static void SetIsEditor(bool editor);
};

}  // namespace garrison::ui
