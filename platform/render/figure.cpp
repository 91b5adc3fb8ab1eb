/*
 * Turns an animator's bools, states and layer weights into a FigureState, and that state into six
 * posed shapes. FigureStateOf reads the animator, PoseFigure is pure geometry that depends on
 * nothing but the state, and FigureColorsOf picks the colours separately. Parts carry a colour
 * role, not a colour, so the caller joins the two results. Callers index the parts by position, so
 * their order must not change.
 */
#include "platform/render/figure.h"

#include <cmath>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/animation/animator.h"
#include "platform/render/mesh_renderer.h"

namespace engine::render {

GARRISON_REGISTER_COMPONENT(CharacterLook);

namespace {

constexpr float kTau = 6.2831853f;

// A parameter that exists wins even when it is false: with IsMoving false the figure stands
// although the state is Walk.
bool Flag(const animation::Animator& a, const char* param, const char* state, const std::string& current) {
  const auto id = animation::Animator::StringToHash(param);
  if (a.HasParameter(id)) return a.GetBool(id);
  return current == state;
}

// A positive angle tips an upright vector towards +z but swings a hanging one towards -z, so limbs
// need a negative angle to go forward.
Quaternion AboutX(float degrees) { return glm::angleAxis(degrees * kDeg2Rad, Vector3(1, 0, 0)); }

// A limb hanging from `joint` along `direction` (turned from straight down).
FigurePart Limb(Vector3 joint, const Quaternion& turn, float length, float radius, FigureColor color) {
  const Vector3 centre = joint + turn * Vector3(0, -length * 0.5f, 0);
  FigurePart p;
  p.shape = PrimitiveType::Capsule;
  // Applied right to left: scale, turn, move. The capsule mesh is two units tall and one wide,
  // hence half the length but twice the radius.
  p.local = glm::translate(Matrix4(1), centre) * glm::mat4_cast(turn) *
            glm::scale(Matrix4(1), Vector3(2 * radius, length * 0.5f, 2 * radius));
  p.color = color;
  return p;
}

}  // namespace

FigureState FigureStateOf(const animation::Animator& a) {
  FigureState s;
  if (!a.runtimeAnimatorController()) return s;
  const auto base = a.currentState(0);
  s.moving = Flag(a, "IsMoving", "Walk", base.name);
  s.running = Flag(a, "RunningAction", "Running", base.name);
  s.sitting = Flag(a, "EatAction", "Eat", base.name);
  s.sleeping = Flag(a, "SleepAction", "Sleep", base.name);
  s.saluting = Flag(a, "IsSalute", "Salute", base.name);
  const int carry = a.GetLayerIndex("Carrying");
  s.carrying = carry >= 0 && a.GetLayerWeight(carry) > 0.5f;
  // Keeps the fraction of the state's time, so 2.25 loops becomes 0.25.
  if (s.moving || s.running) s.phase = base.normalizedTime - std::floor(base.normalizedTime);
  return s;
}

std::vector<FigurePart> PoseFigure(const FigureState& s) {
  // Sitting and sleeping win over moving, which stops both swing and lean.
  const bool walking = (s.moving || s.running) && !s.sitting && !s.sleeping;
  const float swingAmp = walking ? (s.running ? 45.0f : 28.0f) : 0.0f;
  const float swing = swingAmp * std::sin(s.phase * kTau);
  const float lean = walking ? (s.running ? 18.0f : 9.0f) : 0.0f;
  const float hipY = s.sitting ? 0.5f : 0.9f;

  // Upper body turns about the hips.
  const Vector3 hips(0, hipY, 0);
  const Quaternion upper = AboutX(lean);
  auto onUpper = [&](Vector3 offsetFromHips) { return hips + upper * offsetFromHips; };

  std::vector<FigurePart> parts;
  parts.push_back(Limb(onUpper({0, 0.72f, 0}), upper, 0.74f, 0.21f, FigureColor::Body));
  FigurePart head;
  head.shape = PrimitiveType::Sphere;
  head.local = glm::translate(Matrix4(1), onUpper({0, 0.86f, 0})) * glm::scale(Matrix4(1), Vector3(0.32f));
  head.color = FigureColor::Head;
  parts.push_back(head);

  for (int side = 0; side < 2; ++side) {  // 0 left (-x), 1 right (+x)
    const float x = side == 0 ? -0.29f : 0.29f;
    // Each arm swings against the leg on its side, which takes the opposite sign below.
    Quaternion arm = upper * AboutX(side == 0 ? swing : -swing);
    if (s.carrying) arm = upper * AboutX(-80);
    // Tested after carrying, so a saluting figure that carries keeps only its left arm forward.
    // The direction ignores the body's lean.
    if (s.saluting && side == 1)
      arm = glm::rotation(Vector3(0, -1, 0), glm::normalize(Vector3(-0.45f, 0.8f, 0.35f)));
    parts.push_back(Limb(onUpper({x, 0.62f, 0}), arm, 0.66f, 0.07f, FigureColor::Limb));
  }
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.11f : 0.11f;
    Quaternion leg = AboutX(side == 0 ? -swing : swing);
    float length = 0.9f;
    if (s.sitting) {
      leg = AboutX(-70);  // thighs forward, feet towards the floor
      length = 0.75f;
    }
    // Legs hang straight from the hips and do not take the upper body's lean.
    parts.push_back(Limb(hips + Vector3(x, 0, 0), leg, length, 0.09f, FigureColor::Limb));
  }

  if (s.sleeping) {
    // Lying on the back, head towards -z, resting on the floor.
    const Matrix4 lay = glm::translate(Matrix4(1), Vector3(0, 0.22f, 0.9f)) * glm::mat4_cast(AboutX(-90));
    // Multiplied from the left, so the finished pose turns as a whole: a head at (0, 1.76, 0) ends
    // at (0, 0.22, -0.86).
    for (auto& p : parts) p.local = lay * p.local;
  }
  return parts;
}

FigureColors FigureColorsOf(const GameObject& object) {
  FigureColors c{kDefaultBody, kDefaultHead, kDefaultLimb};
  if (const auto* look = object.GetComponentInParent<CharacterLook>()) {
    c = {look->bodyColor, look->headColor, look->limbColor};
  } else if (const auto* r = object.GetComponent<MeshRenderer>()) {
    c.body = r->color();
    // Limbs get a darker shade, 55% of each channel, with alpha kept; the head stays at its
    // default.
    c.limb = Color(r->color().r * 0.55f, r->color().g * 0.55f, r->color().b * 0.55f, r->color().a);
  }
  return c;
}

}  // namespace engine::render
