/*
 * Merges a finger on the ring with a scripted or keyboard value into one direction, and signals
 * when the stick starts and stops being driven. The pointer handlers write pointerValue_,
 * InputUpdated writes otherValue_ in each input phase, and a held finger wins over the other
 * source. Both share driven_, which decides when onPress and onRelease fire.
 */
#include "platform/input/joystick.h"

#include <cmath>

#include "platform/input/input_system.h"

namespace engine::input {

GARRISON_REGISTER_COMPONENT(Joystick);

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
  t.Field("handleRange", &Joystick::handleRange)
      .Field("deadZone", &Joystick::deadZone)
      .Field("floating", &Joystick::floating)
      .Field("keyboard", &Joystick::keyboard)
      .Field("axes", &Joystick::axes)
      .Field("background", &Joystick::background)
      .Field("handle", &Joystick::handle);
}

Vector2 Joystick::Direction() const { return isPressed() ? pointerValue_ : otherValue_; }

Vector2 Joystick::Shape(Vector2 v) const {
  if (axes == JoystickAxes::Horizontal) v.y = 0;
  if (axes == JoystickAxes::Vertical) v.x = 0;
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {0, 0};
  // The length is taken before shortening, and the dead zone tests that original length. (3,4) has
  // length 5 and becomes (0.6,0.8), while (0.3,0.4) stays as it is unless deadZone exceeds 0.5.
  const float length = glm::length(v);
  if (length > 1) v /= length;
  if (length < deadZone) return {0, 0};
  return v;
}

void Joystick::OnEnable() {
  InputSystem::Get().Register(this);
  if (floating)
    if (auto* bg = background.get()) bg->gameObject()->SetActive(false);
}

void Joystick::OnDisable() {
  if (auto* input = Engine::Current().TryService<InputSystem>()) input->Unregister(this);
  Release();
  // Clearing this value and the driven state makes a stick disabled in use still fire onRelease.
  otherValue_ = {0, 0};
  SetDriven(false);
}

void Joystick::OnPointerDown(ui::PointerEventData& e) {
  if (isPressed()) return;  // one finger at a time
  pointerId_ = e.pointerId;
  if (floating)
    if (auto* bg = background.get()) {
      // The ring jumps to the press point (screen-space canvas: world = pixels).
      // A ring that was never shown has not laid itself out yet: bring it up
      // to date first, or its first layout would take the move back.
      bg->Refresh();
      Transform* parent = bg->transform()->parent();
      const Vector3 world{e.position.x, e.position.y, bg->transform()->position().z};
      // SetLocalPosition expects the parent's space, so the press point is converted first; the
      // local z is kept.
      const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
      Vector3 p = bg->transform()->localPosition();
      bg->transform()->SetLocalPosition({local.x, local.y, p.z});
      bg->gameObject()->SetActive(true);
    }
  // Set directly because SetDriven would stay silent if keys already drove the stick.
  driven_ = true;
  onPress.Invoke();  // every press counts, even while keys drive the stick
  // The press also acts as the first drag, so pressing off centre deflects the stick at once.
  OnDrag(e);
}

void Joystick::OnDrag(ui::PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  ui::RectTransform* bg = background.get();
  if (!bg) return;
  const auto corners = bg->WorldCorners();
  // Corners 0 and 2 are opposite, so their average is the centre. On a ring 200 pixels wide, a
  // finger 50 to the right gives 50 / 100 = 0.5.
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  const float radius = glm::length(corners[3] - corners[0]) * 0.5f;  // half the ring's width, in pixels
  if (radius <= 0) return;
  pointerValue_ = Shape(Vector2{e.position.x - centre.x, e.position.y - centre.y} / radius);
  ShowKnob(pointerValue_);
}

void Joystick::OnPointerUp(ui::PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  Release();
  // Keys still held keep the stick driven, so onRelease waits until they are let go.
  SetDriven(glm::length(otherValue_) > 0);
}

void Joystick::Release() {
  pointerId_ = -1;
  pointerValue_ = {0, 0};
  ShowKnob({0, 0});
  if (floating)
    if (auto* bg = background.get()) bg->gameObject()->SetActive(false);
}

void Joystick::ShowKnob(Vector2 value) {
  ui::RectTransform* bg = background.get();
  ui::RectTransform* knob = handle.get();
  if (!bg || !knob) return;
  knob->SetAnchoredPosition(value * (bg->width() * 0.5f) * handleRange);
}

void Joystick::InputUpdated(const InputSystem& input) {
  Vector2 v{0, 0};
  // A scripted value replaces the keyboard entirely, even when it is zero.
  if (auto scripted = input.virtualJoystick()) {
    v = *scripted;
  } else if (keyboard) {
    v.x = input.GetAxisRaw("Horizontal");
    v.y = input.GetAxisRaw("Vertical");
  }
  otherValue_ = Shape(v);
  // While a finger holds the stick, letting go of a key must not fire onRelease.
  if (!isPressed()) SetDriven(glm::length(otherValue_) > 0);
}

void Joystick::SetDriven(bool driven) {
  if (driven == driven_) return;
  driven_ = driven;
  (driven ? onPress : onRelease).Invoke();
}

}  // namespace engine::input
