#pragma once
// Scripted input: a timeline of player actions fed into the input system at
// their times of game time, so headless runs and tests play the game the way
// a player would.
//
// The file holds one JSON object per line: "t" (seconds of game time, >= 0)
// and exactly one action:
//   {"t": 1.5, "joystick": [0.0, 1.0]}          the joystick held at a value ([0, 0] lets go)
//   {"t": 2, "pointer": {"type": "down", "x": 540, "y": 300}}   "down", "up" or "move";
//                                                screen pixels from the bottom left; "id" optional (0 = mouse)
//   {"t": 3, "key": {"name": "W", "down": true}}
//   {"t": 4, "walk_to": "UnlockerZone_Barracks", "radius": 0.5}  or "walk_to": [x, y, z]
// Blank lines are skipped. Lines may come in any order of time; actions of
// the same time run in file order.
//
// An action runs in the first input phase at or after its time. A joystick
// value stays until the next joystick or walk_to action. A walk_to step
// steers the joystick towards the point (or the active object of that name,
// looked up every frame) until the steering hook says the player is within
// the radius, then lets go. Steering needs the player, so game code sets the
// hook; a walk_to with no hook set is skipped (logged once).
//
// The headless runner does:
//   auto timeline = engine::input::LoadTimeline(path);
//   if (!timeline.ok()) { print timeline.errors; exit with an error; }
//   engine.Service<engine::input::ScriptedInput>().Play(std::move(timeline));
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/input/key.h"

namespace engine::input {

struct TimelineAction {
  enum class Kind { Joystick, Pointer, Key, WalkTo };
  enum class PointerType { Down, Up, Move };
  double t = 0;
  int line = 0;  // 1-based line in the file
  Kind kind = Kind::Joystick;
  Vector2 joystick{0, 0};
  PointerType pointerType = PointerType::Down;
  int pointerId = 0;
  Vector2 position{0, 0};
  Key key = Key::A;
  bool down = false;
  std::string targetName;  // walk_to an object
  Vector3 targetPoint{0, 0, 0};  // walk_to a point (when targetName is empty)
  float radius = 0.5f;
};

struct Timeline {
  std::vector<TimelineAction> actions;  // sorted by time
  // "file:line: what is wrong", one per bad line.
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

Timeline ParseTimeline(std::string_view text, const std::string& fileName = "timeline");
// An unreadable file or a folder gives one error naming it.
Timeline LoadTimeline(const std::string& path);

class ScriptedInput {
 public:
  explicit ScriptedInput(Engine& engine);
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  // Replaces any timeline being played; actions whose time has passed run
  // in the next input phase.
  void Play(Timeline timeline);
  // Every action ran and no walk_to is steering.
  bool finished() const { return next_ >= timeline_.actions.size() && !walk_; }

  // Returns the joystick value that moves the player towards `target`, or
  // nothing once the player stands within `radius` of it.
  using SteeringHook = std::function<std::optional<Vector2>(const Vector3& target, float radius)>;
  void SetSteeringHook(SteeringHook hook) { steering_ = std::move(hook); }

 private:
  void Provide();
  void Run(const TimelineAction& a);
  void Steer();

  Engine& engine_;
  int provider_ = 0;
  Timeline timeline_;
  std::size_t next_ = 0;
  SteeringHook steering_;
  std::optional<TimelineAction> walk_;
  bool warnedNoHook_ = false;
  bool warnedMissing_ = false;
};

}  // namespace engine::input
