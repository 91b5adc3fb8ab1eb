/*
 * Adapts a camera lens in a cycle that repeats each frame: LateUpdate records the unadapted lens
 * and writes the adapted one, and the next Update puts the recorded one back. The copy of the last
 * written lens links the two steps, showing whether other code has changed the lens in between.
 * Awake picks the cameras and disables the component when it cannot work.
 */
#include "game/player/camera_constant_width.h"

#include <cmath>

#include "platform/cameras/camera_brain.h"
#include "platform/engine/log.h"
#include "platform/ui/screen.h"

namespace garrison::player {

GARRISON_REGISTER_COMPONENT(CameraConstantWidth);

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
  const float hFovInRads = hFovInDeg * engine::kDeg2Rad;
  // The tangent of the half angle is half the view's width at distance 1; dividing by the aspect
  // gives half its height. For 90 degrees at aspect 0.5: tan 45° = 1, 1 / 0.5 = 2, and 2·atan(2)
  // is about 126.9 degrees.
  const float vFovInRads = 2 * std::atan(std::tan(hFovInRads / 2) / aspectRatio);
  return vFovInRads * engine::kRad2Deg;
}

void CameraConstantWidth::Awake() {
  cam = GetComponent<engine::cameras::Camera>();
  virtualCamera_ = GetComponent<engine::cameras::VirtualCamera>();
  bool usable = true;
  if (!cam && !virtualCamera_) {
    engine::Log::Errorf("{}: cam: the object has neither a Camera nor a VirtualCamera", name());
    usable = false;
  }
  // Written as a negated comparison so that NaN is rejected too.
  if (!(defaultResolution.x > 0) || !(defaultResolution.y > 0)) {
    engine::Log::Errorf("{}: defaultResolution must be above 0 on both sides, got ({}, {})", name(),
                        defaultResolution.x, defaultResolution.y);
    usable = false;
  }
  if (cam && !virtualCamera_ && GetComponent<engine::cameras::CameraBrain>())
    engine::Log::Warningf("{}: the CameraBrain here rewrites this camera's lens every frame; put the adapter on "
                          "the virtual camera instead",
                          name());
  if (!usable) SetEnabled(false);
}

CameraConstantWidth::Lens CameraConstantWidth::ReadLens() const {
  if (const auto* v = virtualCamera_.get()) return {v->orthographicSize(), v->fieldOfView()};
  if (const auto* c = cam.get()) return {c->orthographicSize(), c->fieldOfView()};
  return {0, 0};
}

void CameraConstantWidth::WriteLens(const Lens& lens) {
  if (auto* v = virtualCamera_.get()) {
    v->SetOrthographicSize(lens.size);
    v->SetFieldOfView(lens.fov);
  } else if (auto* c = cam.get()) {
    c->SetOrthographicSize(lens.size);
    c->SetFieldOfView(lens.fov);
  }
  written_ = lens;
}

float CameraConstantWidth::Aspect() const {
  if (const auto* c = cam.get()) return c->aspect();
  if (const auto* main = engine::cameras::Camera::main()) return main->aspect();
  const int w = engine::ui::Screen::width(), h = engine::ui::Screen::height();
  return w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

bool CameraConstantWidth::Orthographic() const {
  if (const auto* c = cam.get()) return c->orthographic();
  if (const auto* main = engine::cameras::Camera::main()) return main->orthographic();
  return true;
}

void CameraConstantWidth::Record() {
  const Lens lens = ReadLens();
  initialSize = lens.size;
  initialFov = lens.fov;
  targetAspect = defaultResolution.x / defaultResolution.y;
  // The inverse of CalcVerticalFov at the reference aspect, so a screen of that shape gets
  // initialFov back.
  horizontalFov = 2 * std::atan(std::tan(initialFov * engine::kDeg2Rad / 2) * targetAspect) * engine::kRad2Deg;
  recorded_ = true;
}

void CameraConstantWidth::Start() { Record(); }

void CameraConstantWidth::Update() {
  // Put the unadapted value back, unless someone has replaced the lens since.
  if (!recorded_) return;
  const Lens now = ReadLens();
  if (now.size == written_.size && now.fov == written_.fov) WriteLens({initialSize, initialFov});
}

void CameraConstantWidth::LateUpdate() {
  // Has to precede WriteLens: recording an adapted lens would adapt it again every frame.
  Record();
  const float t = engine::Clamp01(widthOrHeight);
  const float a = Aspect();
  Lens lens{initialSize, initialFov};
  if (Orthographic()) {
    // With size 5, reference aspect 0.5625 and screen aspect 0.45, w is 6.25; t = 0 uses 6.25, t =
    // 0.5 uses 5.625 and t = 1 keeps 5.
    const float w = initialSize * targetAspect / a;
    lens.size = w + (initialSize - w) * t;
  } else {
    const float v = CalcVerticalFov(horizontalFov, a);
    lens.fov = v + (initialFov - v) * t;
  }
  WriteLens(lens);
}

}  // namespace garrison::player
