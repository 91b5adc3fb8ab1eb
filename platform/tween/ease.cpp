/*
 * Maps progress from 0 to 1 onto an eased value, either by a named formula or by a keyed animation
 * curve. Most families supply only their "in" shape, and two templates derive the other variants
 * from it; the elastic curves and the bounce have formulas of their own.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979f;

// Each family is written as its "in" curve; "out" mirrors it and "in-out"
// runs the "in" curve over the first half and the mirrored one over the second.
float Power(float p, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= p;
  return r;
}
float InSine(float p) { return 1 - std::cos(p * kPi / 2); }
float InExpo(float p) { return p <= 0 ? 0 : std::exp2(10 * p - 10); }
// The clamp keeps rounding from giving sqrt a negative argument, which would yield NaN.
float InCirc(float p) { return 1 - std::sqrt(std::fmax(0.0f, 1 - p * p)); }
// Goes below zero while p < s / (s + 1): with s = 1 and p = 0.25 it gives 0.03125 - 0.0625 =
// -0.03125.
float InBack(float p, float s) { return (s + 1) * p * p * p - s * p * p; }

// Four arcs of one parabola, each shifted to its own lowest point. The arcs meet at 1: at p = 1 /
// d the first gives 7.5625 / 2.75² = 1, and the second then falls to 0.75.
float OutBounce(float p) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (p < 1 / d) return n * p * p;
  if (p < 2 / d) {
    p -= 1.5f / d;
    return n * p * p + 0.75f;
  }
  if (p < 2.5f / d) {
    p -= 2.25f / d;
    return n * p * p + 0.9375f;
  }
  p -= 2.625f / d;
  return n * p * p + 0.984375f;
}
float InBounce(float p) { return 1 - OutBounce(1 - p); }

template <class In>
float Out(In in, float p) {
  return 1 - in(1 - p);
}
template <class In>
float InOut(In in, float p) {
  // With a square, p = 0.25 gives 0.5² / 2 = 0.125 and p = 0.75 gives 1 - 0.5² / 2 = 0.875. The
  // halves meet at 0.5 because each "in" curve ends at 1.
  return p < 0.5f ? in(2 * p) / 2 : 1 - in(2 - 2 * p) / 2;
}

constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;
// The sine repeats every 0.3 of p while its amplitude doubles every 0.1.
float InElastic(float p) { return -std::exp2(10 * p - 10) * std::sin((10 * p - 10.75f) * kElastic); }
float OutElastic(float p) { return std::exp2(-10 * p) * std::sin((10 * p - 0.75f) * kElastic) + 1; }
float InOutElastic(float p) {
  const float s = std::sin((20 * p - 11.125f) * kElasticInOut);
  return p < 0.5f ? -std::exp2(20 * p - 10) * s / 2 : std::exp2(-20 * p + 10) * s / 2 + 1;
}

}  // namespace

float Evaluate(Ease ease, float p, float overshoot) {
  // The ends are returned exactly; InElastic alone would give about -0.0005 at 0.
  if (!(p > 0)) return 0;  // also NaN
  if (p >= 1) return 1;
  const auto quad = [](float x) { return Power(x, 2); };
  const auto cubic = [](float x) { return Power(x, 3); };
  const auto quart = [](float x) { return Power(x, 4); };
  const auto quint = [](float x) { return Power(x, 5); };
  const auto back = [overshoot](float x) { return InBack(x, overshoot); };
  // InOut halves the dip, so the overshoot is raised to make up for it: at 1.7 the plain curve
  // dips to about -0.1, the raised one to about -0.2 before halving.
  const auto backInOut = [overshoot](float x) { return InBack(x, overshoot * 1.525f); };
  switch (ease) {
    case Ease::Linear: return p;
    case Ease::InSine: return InSine(p);
    case Ease::OutSine: return Out(InSine, p);
    case Ease::InOutSine: return InOut(InSine, p);
    case Ease::InQuad: return quad(p);
    case Ease::OutQuad: return Out(quad, p);
    case Ease::InOutQuad: return InOut(quad, p);
    case Ease::InCubic: return cubic(p);
    case Ease::OutCubic: return Out(cubic, p);
    case Ease::InOutCubic: return InOut(cubic, p);
    case Ease::InQuart: return quart(p);
    case Ease::OutQuart: return Out(quart, p);
    case Ease::InOutQuart: return InOut(quart, p);
    case Ease::InQuint: return quint(p);
    case Ease::OutQuint: return Out(quint, p);
    case Ease::InOutQuint: return InOut(quint, p);
    case Ease::InExpo: return InExpo(p);
    case Ease::OutExpo: return Out(InExpo, p);
    case Ease::InOutExpo: return InOut(InExpo, p);
    case Ease::InCirc: return InCirc(p);
    case Ease::OutCirc: return Out(InCirc, p);
    case Ease::InOutCirc: return InOut(InCirc, p);
    case Ease::InBack: return back(p);
    case Ease::OutBack: return Out(back, p);
    case Ease::InOutBack: return InOut(backInOut, p);
    case Ease::InElastic: return InElastic(p);
    case Ease::OutElastic: return OutElastic(p);
    case Ease::InOutElastic: return InOutElastic(p);
    case Ease::InBounce: return InBounce(p);
    case Ease::OutBounce: return OutBounce(p);
    case Ease::InOutBounce: return InOut(InBounce, p);
  }
  return p;
}

// Stretches p over the time span of the keys: keys from 2 to 6 and p = 0.25 sample time 3. p is
// not clamped here, and a curve without keys acts as linear.
float Evaluate(const AnimationCurve& curve, float p) {
  const auto& keys = curve.keys();
  if (keys.empty()) return p;
  const float t0 = keys.front().time;
  const float t1 = keys.back().time;
  return curve.Evaluate(t0 + (t1 - t0) * p);
}

const char* EaseName(Ease ease) {
  // Searches in table order, so the first name listed for a value wins.
  for (const auto& [name, value] : engine::EnumNames<Ease>::Get())
    if (value == ease) return name;
  return "";
}

}  // namespace engine::tween
