/*
 * Turns queued device events into per-frame state for pointers, keys and two axes. The Feed
 * functions only append to queue_; Update, run by the hook the constructor adds, applies the queue
 * in order, forwards events to the interface, smooths the axes and finally updates the joysticks.
 * Queries read what the last Update left behind. The hook captures this, so the destructor has to
 * remove it.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/input/joystick.h"
#include "platform/ui/event_system.h"

namespace engine::input {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::Input, [this] { Update(); });
}

InputSystem::~InputSystem() { engine_.RemovePhaseHook(hook_); }

// ---------------------------------------------------------------- feeding

void InputSystem::FeedPointerDown(int id, Vector2 p) { Push(Queued::Kind::Down, id, p); }
void InputSystem::FeedPointerMove(int id, Vector2 p) { Push(Queued::Kind::Move, id, p); }
void InputSystem::FeedPointerUp(int id, Vector2 p) { Push(Queued::Kind::Up, id, p); }

void InputSystem::FeedKey(Key key, bool down) {
  // The reference points into queue_ and is good only until the next push, so the fields are
  // filled at once.
  Queued& q = Push(Queued::Kind::Key, 0, {0, 0});
  q.key = key;
  q.down = down;
}

void InputSystem::FeedText(std::string utf8) { Push(Queued::Kind::Text, 0, {0, 0}).text = std::move(utf8); }

InputSystem::Queued& InputSystem::Push(Queued::Kind kind, int pointerId, Vector2 position) {
  Queued q;
  q.kind = kind;
  q.pointerId = pointerId;
  q.position = position;
  queue_.push_back(std::move(q));
  return queue_.back();
}

int InputSystem::AddProvider(std::function<void()> provider) {
  providers_.push_back({nextProvider_, std::move(provider)});
  // Ids only count up, so a stale id cannot remove a provider added later.
  return nextProvider_++;
}

void InputSystem::RemoveProvider(int id) {
  std::erase_if(providers_, [id](const Provider& p) { return p.id == id; });
}

// A second registration is ignored, so a joystick is not updated twice per phase.
void InputSystem::Register(Joystick* joystick) {
  for (auto& j : joysticks_)
    if (j.get() == joystick) return;
  joysticks_.emplace_back(joystick);
}

void InputSystem::Unregister(Joystick* joystick) {
  std::erase_if(joysticks_, [joystick](const Ref<Joystick>& j) { return !j || j.get() == joystick; });
}

// ---------------------------------------------------------------- the input phase

void InputSystem::Update() {
  // Key edges last from one Update to the next, so they are cleared before new events are applied.
  pressed_.fill(false);
  released_.fill(false);
  // Ended touches stayed listed for a whole frame so GetPointerUp could see them; now they go. The
  // others count as stationary until a move arrives.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }

  // Runs over a copy, since a provider may add or remove providers and so change the list during
  // the loop.
  auto providers = providers_;
  for (auto& p : providers) p.fn();

  // Events fed while applying (by handlers) wait for the next phase.
  auto queue = std::move(queue_);
  queue_.clear();
  for (const auto& q : queue) Apply(q);

  // Real time is used, so the axes keep moving while the game's time scale is 0.
  const float dt = engine_.time().unscaledDeltaTime;
  for (int i = 0; i < 2; ++i) {
    const float raw = Raw(i);
    float& v = axis_[static_cast<std::size_t>(i)];
    // The product is negative only for opposite signs. With v at 1, raw at -1 and a 1/60 s frame,
    // v drops to 0 and then moves to -0.05. On release raw is 0, so v glides back instead.
    if (raw != 0 && v * raw < 0) v = 0;  // reversing snaps through zero
    v = MoveTowards(v, raw, 3.0f * dt);
  }

  std::erase_if(joysticks_, [](const Ref<Joystick>& j) { return !j; });
  // Joysticks invoke callbacks that may enable or disable other joysticks, which edits joysticks_;
  // the copy keeps this loop valid.
  auto sticks = joysticks_;
  for (auto& j : sticks)
    if (j) j->InputUpdated(*this);
}

void InputSystem::Apply(const Queued& q) {
  switch (q.kind) {
    case Queued::Kind::Down:
    case Queued::Kind::Move:
    case Queued::Kind::Up: ApplyPointer(q); return;
    case Queued::Kind::Key: {
      const auto i = static_cast<std::size_t>(q.key);
      if (i >= held_.size() || held_[i] == q.down) return;  // repeats change nothing
      // A press and release in the same batch leave the key up but set both edges, so a quick tap
      // is still noticed.
      held_[i] = q.down;
      (q.down ? pressed_ : released_)[i] = true;
      if (!q.down) return;
      auto* events = &engine_.Service<ui::EventSystem>();
      switch (q.key) {
        case Key::Backspace: events->EditKeyPressed(ui::EditKey::Backspace); break;
        case Key::Delete: events->EditKeyPressed(ui::EditKey::Delete); break;
        case Key::Enter: events->EditKeyPressed(ui::EditKey::Enter); break;
        case Key::Escape: events->EditKeyPressed(ui::EditKey::Escape); break;
        default: break;
      }
      return;
    }
    case Queued::Kind::Text: engine_.Service<ui::EventSystem>().TextInput(q.text); return;
  }
}

void InputSystem::ApplyPointer(const Queued& q) {
  auto live = [](const Touch& t) { return t.phase != TouchPhase::Ended; };
  // Ended entries are skipped, so a pointer that lifts and presses again within one frame gets a
  // new entry.
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.pointerId == q.pointerId && live(t); });
  const bool held = it != touches_.end();
  auto first = std::find_if(touches_.begin(), touches_.end(), live);
  // The primary pointer is the first one held, or any pointer while none is.
  const bool primary = first == touches_.end() || first == it;
  // The pointer's own earlier press does not count, so with multi-touch off it can still press
  // again after a lost release.
  const bool othersHeld = std::any_of(touches_.begin(), touches_.end(),
                                      [&](const Touch& t) { return live(t) && t.pointerId != q.pointerId; });
  auto& events = engine_.Service<ui::EventSystem>();

  if (q.kind == Queued::Kind::Down) {
    // No entry is recorded, so the finger's later moves and release find nothing held and reach no
    // handler.
    if (!multiTouch_ && othersHeld) return;  // a second finger, ignored until it lifts
    if (held) {
      events.PointerUp(q.pointerId, q.position);  // a lost release
      it->phase = TouchPhase::Ended;
    }
    // Adding an entry may reallocate touches_ and invalidate the iterators, so the old press is
    // closed and primary worked out beforehand.
    touches_.push_back(Touch{q.pointerId, q.position, {0, 0}, TouchPhase::Began});
    if (primary) pointerPosition_ = q.position;
    events.PointerDown(q.pointerId, q.position);
    return;
  }
  if (primary) pointerPosition_ = q.position;
  if (!held) return;  // hovering, or a finger that was ignored
  // Several moves in one frame add up: from x 10 to 20 to 30 gives a delta of 20.
  it->deltaPosition += q.position - it->position;
  it->position = q.position;
  if (q.kind == Queued::Kind::Move) {
    // Began is kept when the pointer moves in the frame of its press, or GetPointerDown would miss
    // the press.
    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    events.PointerMove(q.pointerId, q.position);
  } else {
    it->phase = TouchPhase::Ended;
    events.PointerUp(q.pointerId, q.position);
  }
}

// ---------------------------------------------------------------- queries

bool InputSystem::GetKey(Key key) const { return held_[static_cast<std::size_t>(key)]; }
bool InputSystem::GetKeyDown(Key key) const { return pressed_[static_cast<std::size_t>(key)]; }
bool InputSystem::GetKeyUp(Key key) const { return released_[static_cast<std::size_t>(key)]; }

std::optional<Key> InputSystem::Lookup(std::string_view name) const {
  auto key = KeyFromName(name);
  // The insert succeeds only the first time, which limits the error to once per name. The prefix
  // keeps key names apart from axis names in the shared set.
  if (!key && warned_.insert("key:" + std::string(name)).second)
    Log::Error("Input: unknown key name \"" + std::string(name) + "\"");
  return key;
}

bool InputSystem::GetKey(std::string_view name) const {
  auto k = Lookup(name);
  return k && GetKey(*k);
}
bool InputSystem::GetKeyDown(std::string_view name) const {
  auto k = Lookup(name);
  return k && GetKeyDown(*k);
}
bool InputSystem::GetKeyUp(std::string_view name) const {
  auto k = Lookup(name);
  return k && GetKeyUp(*k);
}

bool InputSystem::anyKey() const {
  return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; });
}

bool InputSystem::GetPointer() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase != TouchPhase::Ended; });
}
bool InputSystem::GetPointerDown() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
}
bool InputSystem::GetPointerUp() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; });
}

float InputSystem::Raw(int axis) const {
  auto on = [this](Key a, Key b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
  // Two keys for the same direction count once, so D with Right gives 1, and opposite directions
  // cancel to 0.
  if (axis == 0) return on(Key::D, Key::Right) - on(Key::A, Key::Left);
  return on(Key::W, Key::Up) - on(Key::S, Key::Down);
}

int InputSystem::AxisIndex(std::string_view name) const {
  if (name == "Horizontal") return 0;
  if (name == "Vertical") return 1;
  if (warned_.insert("axis:" + std::string(name)).second)
    Log::Error("Input: unknown axis \"" + std::string(name) + "\"");
  // Both axis getters turn -1 into a reading of 0 before indexing.
  return -1;
}

float InputSystem::GetAxis(std::string_view name) const {
  const int i = AxisIndex(name);
  return i < 0 ? 0.0f : axis_[static_cast<std::size_t>(i)];
}

float InputSystem::GetAxisRaw(std::string_view name) const {
  const int i = AxisIndex(name);
  return i < 0 ? 0.0f : Raw(i);
}

}  // namespace engine::input
