/*
 * Parses player actions from JSON lines and replays them into the input system. Parsing notes a
 * message for a bad line and goes on, then sorts the good actions by time. Once Play() has set a
 * timeline, the provider callback runs the actions that are due and then steers a walk_to still
 * under way. Joystick actions and steering write the same virtual joystick, so a joystick action
 * has to end the walk first.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/input/input_system.h"

namespace engine::input {
namespace {

using Json = nlohmann::json;

// Thrown inside line parsing; becomes "file:line: message".
struct LineError {
  std::string message;
};

float Number(const Json& j, const std::string& what) {
  if (!j.is_number()) throw LineError{what + " must be a number"};
  return j.get<float>();
}

// Checks the line's overall shape first, then fills in the fields of the one action found. It
// throws at the first fault, so a bad line gives a single message.
TimelineAction ParseLine(const Json& j) {
  if (!j.is_object()) throw LineError{"expected a JSON object"};
  TimelineAction a;
  static const char* const kActions[] = {"joystick", "pointer", "key", "walk_to"};
  int actions = 0;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    const bool known = k == "t" || k == "radius" ||
                       std::any_of(std::begin(kActions), std::end(kActions), [&](const char* n) { return k == n; });
    if (!known) throw LineError{"unknown field \"" + k + "\""};
    if (k != "t" && k != "radius") ++actions;
  }
  // Reading a const JSON object with [] needs the key to exist, so contains() must come first.
  if (!j.contains("t")) throw LineError{"missing \"t\" (seconds of game time)"};
  if (!j["t"].is_number() || !(j["t"].get<double>() >= 0))
    throw LineError{"\"t\" must be a number of seconds, 0 or more"};
  a.t = j["t"].get<double>();
  if (actions != 1)
    throw LineError{actions == 0 ? "no action: expected one of \"joystick\", \"pointer\", \"key\", \"walk_to\""
                                 : "more than one action on a line"};
  if (j.contains("radius") && !j.contains("walk_to")) throw LineError{"\"radius\" belongs to \"walk_to\""};

  if (j.contains("joystick")) {
    const Json& v = j["joystick"];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      throw LineError{"\"joystick\" must be [x, y]"};
    a.kind = TimelineAction::Kind::Joystick;
    a.joystick = {v[0].get<float>(), v[1].get<float>()};
  } else if (j.contains("pointer")) {
    const Json& p = j["pointer"];
    if (!p.is_object()) throw LineError{"\"pointer\" must be an object {\"type\", \"x\", \"y\"}"};
    for (auto it = p.begin(); it != p.end(); ++it)
      if (it.key() != "type" && it.key() != "x" && it.key() != "y" && it.key() != "id")
        throw LineError{"unknown pointer field \"" + it.key() + "\""};
    a.kind = TimelineAction::Kind::Pointer;
    const std::string type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
    if (type == "down")
      a.pointerType = TimelineAction::PointerType::Down;
    else if (type == "up")
      a.pointerType = TimelineAction::PointerType::Up;
    else if (type == "move")
      a.pointerType = TimelineAction::PointerType::Move;
    else
      throw LineError{"pointer \"type\" must be \"down\", \"up\" or \"move\""};
    if (!p.contains("x") || !p.contains("y")) throw LineError{"pointer needs \"x\" and \"y\""};
    a.position = {Number(p["x"], "pointer \"x\""), Number(p["y"], "pointer \"y\"")};
    if (p.contains("id")) {
      // Both bounds are tested on the long long, before the cast, so the value fits an int. A
      // fraction such as 1.5 already fails the integer test.
      if (!p["id"].is_number_integer() || p["id"].get<long long>() < 0 || p["id"].get<long long>() > 1000000)
        throw LineError{"pointer \"id\" must be a whole number, 0 or more"};
      a.pointerId = static_cast<int>(p["id"].get<long long>());
    }
  } else if (j.contains("key")) {
    const Json& k = j["key"];
    if (!k.is_object() || !k.contains("name") || !k["name"].is_string() || !k.contains("down") ||
        !k["down"].is_boolean())
      throw LineError{"\"key\" must be {\"name\": \"W\", \"down\": true}"};
    for (auto it = k.begin(); it != k.end(); ++it)
      if (it.key() != "name" && it.key() != "down") throw LineError{"unknown key field \"" + it.key() + "\""};
    auto key = KeyFromName(k["name"].get<std::string>());
    if (!key) throw LineError{"unknown key name \"" + k["name"].get<std::string>() + "\""};
    a.kind = TimelineAction::Kind::Key;
    a.key = *key;
    a.down = k["down"].get<bool>();
  } else {
    const Json& w = j["walk_to"];
    a.kind = TimelineAction::Kind::WalkTo;
    // An empty name is refused because an empty targetName tells Steer() to use targetPoint.
    if (w.is_string() && !w.get<std::string>().empty()) {
      a.targetName = w.get<std::string>();
    } else if (w.is_array() && w.size() == 3 && w[0].is_number() && w[1].is_number() && w[2].is_number()) {
      a.targetPoint = {w[0].get<float>(), w[1].get<float>(), w[2].get<float>()};
    } else {
      throw LineError{"\"walk_to\" must be an object's name or [x, y, z]"};
    }
    if (j.contains("radius")) {
      const float r = Number(j["radius"], "\"radius\"");
      if (!(r > 0)) throw LineError{"\"radius\" must be above 0"};
      a.radius = r;
    }
  }
  return a;
}

}  // namespace

Timeline ParseTimeline(std::string_view text, const std::string& fileName) {
  Timeline out;
  std::size_t start = 0;
  int line = 0;
  // With <= a text that is empty or ends in a newline still gets one last, empty line, which the
  // blank check drops. For two characters ending in a newline, start becomes 2, end is 2 and the
  // loop breaks.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view s = text.substr(start, end - start);
    ++line;
    start = end + 1;
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    if (s.find_first_not_of(" \t") == std::string_view::npos) {
      if (end == text.size()) break;
      continue;
    }
    try {
      Json j = Json::parse(s);
      TimelineAction a = ParseLine(j);
      a.line = line;
      out.actions.push_back(std::move(a));
    } catch (const LineError& e) {
      out.errors.push_back(fileName + ":" + std::to_string(line) + ": " + e.message);
    } catch (const Json::exception&) {
      out.errors.push_back(fileName + ":" + std::to_string(line) + ": not valid JSON: " + std::string(s.substr(0, 80)));
    }
    if (end == text.size()) break;
  }
  // Provide() stops at the first action not yet due, so it depends on this order. The sort must be
  // stable to keep actions of the same time in file order, such as a pointer down and up.
  std::stable_sort(out.actions.begin(), out.actions.end(),
                   [](const TimelineAction& a, const TimelineAction& b) { return a.t < b.t; });
  return out;
}

Timeline LoadTimeline(const std::string& path) {
  std::error_code ec;
  // The error_code overload doesn't throw; a path that can't be examined counts as no folder and
  // goes on to the open below.
  if (std::filesystem::is_directory(path, ec)) {
    Timeline t;
    t.errors.push_back(path + ": is a folder, not an input timeline file");
    return t;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Timeline t;
    t.errors.push_back(path + ": cannot read the input timeline");
    return t;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return ParseTimeline(s.str(), path);
}

// ---------------------------------------------------------------- playing

ScriptedInput::ScriptedInput(Engine& engine) : engine_(engine) {
  // The callback holds this, so the object must stay at its address and withdraw the callback
  // before it dies.
  provider_ = engine_.Service<InputSystem>().AddProvider([this] { Provide(); });
}

ScriptedInput::~ScriptedInput() {
  if (auto* input = engine_.TryService<InputSystem>()) input->RemoveProvider(provider_);
}

void ScriptedInput::Play(Timeline timeline) {
  timeline_ = std::move(timeline);
  // Starts at the first action and drops a walk left from the old timeline. warnedNoHook_ keeps
  // its value, so the missing-hook warning comes once per object, not once per timeline.
  next_ = 0;
  walk_.reset();
}

void ScriptedInput::Provide() {
  // The small slack lets an action run in its own frame when summed frame times fall a hair short,
  // as 30 steps of 1/60 s may for t = 0.5. After a long frame the loop catches up on all due
  // actions in order.
  const double now = engine_.time().time;
  while (next_ < timeline_.actions.size() && timeline_.actions[next_].t <= now + 1e-9) Run(timeline_.actions[next_++]);
  // Steering comes after the actions, so a walk_to that starts now sets the joystick in this same
  // call.
  Steer();
}

void ScriptedInput::Run(const TimelineAction& a) {
  auto& input = engine_.Service<InputSystem>();
  switch (a.kind) {
    case TimelineAction::Kind::Joystick:
      // Without this, Steer() would overwrite the value before the call ends.
      walk_.reset();
      // Zero clears the virtual joystick instead of holding it at the centre, so that keys can
      // drive again.
      if (a.joystick == Vector2{0, 0})
        input.SetVirtualJoystick(std::nullopt);
      else
        input.SetVirtualJoystick(a.joystick);
      return;
    case TimelineAction::Kind::Pointer:
      if (a.pointerType == TimelineAction::PointerType::Down)
        input.FeedPointerDown(a.pointerId, a.position);
      else if (a.pointerType == TimelineAction::PointerType::Up)
        input.FeedPointerUp(a.pointerId, a.position);
      else
        input.FeedPointerMove(a.pointerId, a.position);
      return;
    case TimelineAction::Kind::Key: input.FeedKey(a.key, a.down); return;
    case TimelineAction::Kind::WalkTo:
      if (!steering_) {
        if (!warnedNoHook_)
          Log::Warning("Scripted input: walk_to (line " + std::to_string(a.line) +
                       ") skipped: nothing steers the player yet");
        warnedNoHook_ = true;
        return;
      }
      // Replaces an earlier walk, whose target is dropped, and arms the missing-object warning
      // again for the new one.
      walk_ = a;
      warnedMissing_ = false;
      return;
  }
}

void ScriptedInput::Steer() {
  if (!walk_) return;
  auto& input = engine_.Service<InputSystem>();
  Vector3 target = walk_->targetPoint;
  if (!walk_->targetName.empty()) {
    GameObject* g = engine_.Find(walk_->targetName);
    if (!g) {
      if (!warnedMissing_)
        Log::Warning("Scripted input: walk_to (line " + std::to_string(walk_->line) + "): no active object named \"" +
                     walk_->targetName + "\" yet");
      warnedMissing_ = true;
      // Lets go but keeps walk_, so the next call looks again and finished() stays false
      // meanwhile.
      input.SetVirtualJoystick(std::nullopt);
      return;
    }
    target = g->transform()->position();
  }
  // A hook cleared in mid-walk counts as arrived, which ends the walk instead of calling an empty
  // function.
  std::optional<Vector2> v = steering_ ? steering_(target, walk_->radius) : std::nullopt;
  if (!v) {
    walk_.reset();  // arrived
    input.SetVirtualJoystick(std::nullopt);
    return;
  }
  input.SetVirtualJoystick(*v);
}

}  // namespace engine::input
