#pragma once
// Keeps the visible width (or height, or a blend) of a reference portrait
// resolution on screens of other shapes.
//
// With t = widthOrHeight clamped to 0 … 1, a = the screen's aspect (width ÷
// height) and the reference aspect r = defaultResolution.x ÷ .y:
//   orthographic: w = size × r ÷ a, and the size used is w + (size − w) × t;
//   perspective: the horizontal field of view h = 2·atan(tan(fov/2) × r) is
//   kept, v = CalcVerticalFov(h, a), and the field of view used is v + (fov − v) × t.
//
// It works on the lens of a VirtualCamera on the same object (the brain
// copies that lens onto the real camera every frame), else on the object's
// Camera. The size or field of view it adapts is the lens's own value: on
// its first frame the authored one, later whatever others (a zoom tween) set.
// Each frame the unadapted value is put back before Update and the adapted
// one written in LateUpdate, so others read and tween the unadapted value.
// The aspect comes from the own Camera, else the main camera, else the screen;
// the projection likewise (orthographic without any camera).
#include "platform/cameras/camera.h"
#include "platform/cameras/virtual_camera.h"
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace garrison::player {

class CameraConstantWidth : public engine::Behaviour {
 public:
  // Degrees.
  static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

  // The unadapted orthographic size and field of view (as of the last frame).
  float InitialSize() const { return initialSize; }
  float InitialFov() const { return initialFov; }
  float TargetAspect() const { return targetAspect; }
  float HorizontalFov() const { return horizontalFov; }

  // Scene settings, also settable from code.
  void Setup(engine::Vector2 resolution, float widthOrHeight) {
    defaultResolution = resolution;
    this->widthOrHeight = widthOrHeight;
  }

  static void Reflect(engine::TypeBuilder<CameraConstantWidth>& t) {
    t.Field("defaultResolution", &CameraConstantWidth::defaultResolution)
        .Field("widthOrHeight", &CameraConstantWidth::widthOrHeight);
  }
  GARRISON_TYPE_NAME(CameraConstantWidth)

 protected:
  // Needs a Camera or a VirtualCamera on the object and a reference
  // resolution with both sides above 0; without them it reports the object
  // and field and switches itself off.
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Lens {
    float size;
    float fov;
  };
  Lens ReadLens() const;
  void WriteLens(const Lens& lens);
  float Aspect() const;
  bool Orthographic() const;
  void Record();

  engine::Vector2 defaultResolution{1080, 1920};
  float widthOrHeight = 0;

  engine::Ref<engine::cameras::Camera> cam;
  engine::Ref<engine::cameras::VirtualCamera> virtualCamera_;
  float initialSize = 0;
  float targetAspect = 0;
  float initialFov = 0;
  float horizontalFov = 120;
  bool recorded_ = false;
  Lens written_{0, 0};
};

}  // namespace garrison::player
