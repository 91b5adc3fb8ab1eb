/*
 * Makes tween cores, registers them with the manager and returns handles that share them. The To
 * overloads meet in one template, a delayed call is an empty interval with a completion callback,
 * and the kill and query functions forward to the manager.
 */
#include "platform/tween/tween.h"

#include "platform/tween/manager.h"

namespace engine::tween {

Tween Start(std::shared_ptr<detail::TweenCore> core) {
  // Add must come before the move, which leaves the pointer null. A null core is not registered
  // and gives an empty handle.
  if (core) Manager().Add(core);
  return Tween(std::move(core));
}

Sequence NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  // Registered while still empty; the handle shares this core, so what the caller appends reaches
  // the registered sequence.
  Manager().Add(core);
  return Sequence(std::move(core));
}

namespace {
template <class T>
Tween MakeFunctionTween(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration) {
  return Start(std::make_shared<detail::FunctionTweener<T>>(std::move(getter), std::move(setter), end, duration));
}
}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return MakeFunctionTween<float>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& end, float duration) {
  return MakeFunctionTween<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& end, float duration) {
  return MakeFunctionTween<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end, float duration) {
  return MakeFunctionTween<Color>(std::move(getter), std::move(setter), end, duration);
}

// The function takes the OnComplete slot, so setting OnComplete on the returned handle replaces
// the call.
Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
  return Start(std::make_shared<detail::IntervalTweener>(seconds))
      .SetUpdate(ignoreTimeScale)
      .OnComplete(std::move(fn));
}

int KillTweensOf(const Object* target, bool complete) { return Manager().KillTweensOf(target, complete); }
int KillTweensInHierarchy(const GameObject* root, bool complete) {
  return Manager().KillTweensInHierarchy(root, complete);
}
bool IsTweening(const Object* target) { return Manager().IsTweening(target); }

}  // namespace engine::tween
