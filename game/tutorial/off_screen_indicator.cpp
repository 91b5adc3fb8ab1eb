/*
 * Keeps one entry per announced target and turns the target's world position into a box or
 * edge-arrow state. Targets come in through the static event to OnTargetStateChanged, which shares
 * one TargetIndicator between the entry and the target. A render-phase hook then calls Refresh,
 * which runs Compute on each entry. Awake sets up the subscription and the hook, and OnDestroy
 * undoes both.
 */
#include "game/tutorial/off_screen_indicator.h"

#include <algorithm>
#include <cmath>

#include "game/tutorial/target.h"
#include "platform/cameras/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace garrison::tutorial {

GARRISON_REGISTER_COMPONENT(OffScreenIndicator);

engine::Event<Target*, bool>& OffScreenIndicator::TargetStateChanged() {
  // A function-local static is built on the first call, so the event exists however early a target
  // reports. All indicators share it.
  static engine::Event<Target*, bool> event;
  return event;
}

bool OffScreenIndicator::ReportTargetState(Target* target, bool shown) {
  auto& event = TargetStateChanged();
  // On false, Target::Report leaves reported_ unset and adds no hint, which lets Awake find that
  // target later.
  if (!event.HasSubscribers()) return false;
  event.Invoke(target, shown);
  return true;
}

void OffScreenIndicator::Awake() {
  TargetStateChanged().Subscribe(this, &OffScreenIndicator::OnTargetStateChanged);
  subscribed_ = true;
  hook_ = engine::Engine::Current().AddPhaseHook(engine::Phase::Render, [this] { Refresh(); });
  // Targets that enabled earlier in the same load found nobody listening:
  // they report now, as if this component had been set up first.
  for (Target* target : engine::Engine::Current().FindObjectsOfType<Target>())
    if (target->isActiveAndEnabled() && !target->reported_) target->Report();
}

void OffScreenIndicator::OnDestroy() {
  if (subscribed_) TargetStateChanged().Unsubscribe(this, &OffScreenIndicator::OnTargetStateChanged);
  subscribed_ = false;
  // The hook's lambda captures this, so it must not outlive the component.
  if (hook_) engine::Engine::Current().RemovePhaseHook(hook_);
  hook_ = 0;
  // Clears a target's pointer only while it is still the state made here; one assigned by another
  // indicator stays.
  for (auto& e : entries_)
    if (e.target && e.target->_indicator == e.state) e.target->_indicator.reset();
  entries_.clear();
}

void OffScreenIndicator::OnTargetStateChanged(Target* target, bool shown) {
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [target](const Entry& e) { return e.target.get() == target; });
  if (shown) {
    // A repeated announcement keeps the existing state, so pointers to it remain valid.
    if (it != entries_.end()) return;
    auto state = std::make_shared<TargetIndicator>();
    target->_indicator = state;
    entries_.push_back({engine::Ref<Target>(target), std::move(state)});
    return;
  }
  if (it == entries_.end()) return;
  if (target->_indicator == it->state) target->_indicator.reset();
  entries_.erase(it);
}

const TargetIndicator* OffScreenIndicator::Find(const Target* target) const {
  for (const auto& e : entries_)
    if (e.target.get() == target) return e.state.get();
  return nullptr;
}

void OffScreenIndicator::Refresh() {
  // Must come before the loop, which dereferences e.target unchecked.
  std::erase_if(entries_, [](const Entry& e) { return !e.target; });
  const engine::cameras::Camera* camera = isActiveAndEnabled() ? engine::cameras::Camera::main() : nullptr;
  for (auto& e : entries_) {
    if (camera) {
      Compute(*camera, *e.target, *e.state);
    } else {
      e.state->mode = TargetIndicator::Mode::Hidden;
      e.state->showDistance = false;
    }
  }
}

void OffScreenIndicator::Compute(const engine::cameras::Camera& camera, const Target& target,
                                 TargetIndicator& state) const {
  const engine::Vector3 world = target.transform()->position();
  const engine::Vector3 screen = camera.WorldToScreenPoint(world);
  const float width = static_cast<float>(camera.pixelWidth());
  const float height = static_cast<float>(camera.pixelHeight());
  const bool inFront = screen.z > 0;
  const bool onScreen = inFront && screen.x >= 0 && screen.x <= width && screen.y >= 0 && screen.y <= height;

  state.color = target.TargetColor();
  state.distance = target.GetDistanceFromCamera(camera.transform()->position());

  if (onScreen) {
    state.mode = target.NeedBoxIndicator() ? TargetIndicator::Mode::Box : TargetIndicator::Mode::Hidden;
    state.screenPosition = {screen.x, screen.y};
  } else {
    state.mode = target.NeedArrowIndicator() ? TargetIndicator::Mode::Arrow : TargetIndicator::Mode::Hidden;
    const engine::Vector2 centre{width / 2, height / 2};
    engine::Vector2 way{screen.x - centre.x, screen.y - centre.y};
    // Behind a perspective camera the projection comes out mirrored.
    if (!inFront && !camera.orthographic()) way = -way;
    // With way at (0, 0) both scales below would be infinite, and zero times infinity would make
    // the position NaN.
    if (std::abs(way.x) < 1e-4f && std::abs(way.y) < 1e-4f) way = {0, -1};  // straight behind: point down
    state.arrowAngle = std::atan2(way.y, way.x) * engine::kRad2Deg;
    // atan2 gives -180 to 180 degrees; straight down comes out as -90 and becomes 270.
    if (state.arrowAngle < 0) state.arrowAngle += 360;
    // The clamp covers a margin wider than half the screen: a negative half-extent would throw the
    // arrow to the opposite side.
    const float halfX = std::max(centre.x - edgeMargin, 0.0f);
    const float halfY = std::max(centre.y - edgeMargin, 0.0f);
    const float sx = way.x != 0 ? halfX / std::abs(way.x) : INFINITY;
    const float sy = way.y != 0 ? halfY / std::abs(way.y) : INFINITY;
    // The smaller scale stops at the first border reached. On a 1920x1080 screen with margin 50, a
    // target at (2960, 1040) gives way (2000, 500), sx 0.455 and sy 0.98, so the arrow sits at
    // (1870, 767.5).
    state.screenPosition = centre + way * std::min(sx, sy);
  }
  state.showDistance = state.mode != TargetIndicator::Mode::Hidden && target.NeedDistanceText();
}

}  // namespace garrison::tutorial
