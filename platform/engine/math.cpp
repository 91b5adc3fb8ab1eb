/*
 * Implements the rotation, vector, scalar and 32-bit integer helpers, all as functions without
 * stored state. The rotation code leans on the vector code: Normalized turns a too-short vector
 * into exact zero, and callers test for that to fall back to the identity. Interpolation goes
 * through Clamp01, except in LerpUnclamped, and the angle helpers build on Repeat. Rounding to int
 * ends in the i32 conversion, which saturates.
 */
#include "platform/engine/math.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Normalized(axis);
  if (SqrMagnitude(n) == 0) return IdentityQuaternion();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion EulerToQuaternion(const Vector3& d) {
  Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
  // The rightmost factor acts on a vector first, so this order gives Z, then X, then Y;
  // QuaternionToEuler inverts exactly this order.
  return glm::normalize(qy * qx * qz);
}

namespace {
float Wrap360(float a) {
  // fmod keeps the sign of its dividend: -450 gives -90, which the next step lifts to 270.
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  // Tiny negatives that round to 360 read as 0.
  if (std::fabs(r - 360.0f) < 1e-4f || std::fabs(r) < 1e-4f) r = 0;
  return r;
}
}  // namespace

// Rotates the three axes and reads the angles from the results. With this order f is (sin y cos x,
// -sin x, cos y cos x), so pitch comes from f.y and yaw from f.x and f.z, while r.y and u.y give
// roll.
Vector3 QuaternionToEuler(const Quaternion& q) {
  Quaternion n = glm::normalize(q);
  Vector3 f = n * Vector3(0, 0, 1);
  Vector3 u = n * Vector3(0, 1, 0);
  Vector3 r = n * Vector3(1, 0, 0);
  float sx = std::clamp(-f.y, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near the poles cos x nears 0 and both atan2 calls would work on noise; the limit is about a
  // quarter of a degree from vertical.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(f.x, f.z);
    z = std::atan2(r.y, u.y);
  } else {
    // Looking straight up or down: roll folds into yaw.
    z = 0;
    y = std::atan2(-r.z, r.x);
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = Normalized(forward);
  if (SqrMagnitude(z) == 0) return IdentityQuaternion();
  Vector3 x = glm::cross(up, z);
  if (SqrMagnitude(x) < 1e-12f) {
    // Forward parallel to up: pick any perpendicular right vector.
    x = glm::cross(std::fabs(z.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), z);
  }
  x = Normalized(x);
  Vector3 y = glm::cross(z, x);
  // The columns are the images of +X, +Y and +Z, so they must be orthonormal and in this order.
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value; the cap below keeps rounding from
  // pushing acos out of its domain.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  d = std::min(d, 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit clamps to 0 in Slerp and
  // leaves `from` in place.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
Vector3 Normalized(const Vector3& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector3(0);
}
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = Magnitude(d);
  // Returning the target itself avoids overshoot and a division by zero. A negative maxDelta moves
  // away from the target.
  if (m <= maxDelta || m == 0) return target;
  return current + d / m * maxDelta;
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float m = Magnitude(v);
  return m > maxLength && m > 0 ? v / m * maxLength : v;
}
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  Vector3 a = Normalized(from), b = Normalized(to);
  float unsignedAngle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)) * kRad2Deg;
  // A zero dot product counts as positive, so parallel and opposite vectors give 0 and +180.
  float sign = glm::dot(axis, glm::cross(a, b)) < 0 ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
float Repeat(float t, float length) {
  // floor rather than truncation makes negatives wrap upwards: Repeat(-1, 360) is 359. The clamp
  // absorbs rounding, and length must be above 0.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // PingPong(5, 3) repeats over 6, stays at 5 and folds back to 3 - 2 = 1.
  return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
  // From 10 to 350 this gives 340, which becomes -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// The caller must keep `velocity` between calls, since it carries the motion from one step to the
// next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Critically damped spring (the usual closed-form approximation).
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  // Moving the working target to within maxChange of current limits the speed; `original` keeps
  // the real one for the overshoot test.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step has passed the real target, on either side; it then lands there and stops.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = deltaTime > 0 ? (out - original) / deltaTime : 0;
  }
  return out;
}
bool Approximately(float a, float b) {
  // The tolerance grows with the larger operand, about 0.001 at 1000, and never drops below 8e-7,
  // so values near zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f * 8);
}

double RoundHalfToEven(double v) {
  if (!std::isfinite(v)) return v;
  double f = std::floor(v);
  double diff = v - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  // For -1.5 the floor is -2, which is even and is kept; for -0.5 it is -1, so the result is 0.
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

std::int32_t RoundToIntHalfToEven(double v) { return i32::FromFloat(RoundHalfToEven(v)); }

namespace i32 {
std::int32_t Div(std::int32_t a, std::int32_t b) {
  if (b == 0) throw std::domain_error("Attempted to divide by zero.");
  if (a == std::numeric_limits<std::int32_t>::min() && b == -1) return a;
  return a / b;
}
std::int32_t Rem(std::int32_t a, std::int32_t b) {
  if (b == 0) throw std::domain_error("Attempted to divide by zero.");
  // Answers early because INT_MIN % -1 is undefined in C++, although the remainder is
  // mathematically 0.
  if (b == -1) return 0;
  return a % b;
}
std::int32_t FromFloat(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  // The checks above leave only values that fit, so the cast is defined; it truncates towards
  // zero, -2.9 to -2.
  return static_cast<std::int32_t>(v);
}
}  // namespace i32

}  // namespace engine
