#pragma once
// Vector, rotation and colour types, and the few maths helpers the game's
// 32-bit arithmetic relies on.
//
// World axes: Y up, left-handed, +Z forward, +X right. Euler angles are in
// degrees and applied Z first, then X, then Y (so a yaw of 90 turns +Z into +X,
// a pitch of 90 turns +Z into -Y).
#include <cmath>
#include <cstdint>
#include <limits>

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

Color Lerp(const Color& a, const Color& b, float t);

namespace vec {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace vec

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kEpsilon = 1e-5f;

inline Quaternion IdentityQuaternion() { return Quaternion(1, 0, 0, 0); }

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quaternion EulerToQuaternion(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return EulerToQuaternion({x, y, z}); }
// Euler angles in degrees, each in [0, 360).
Vector3 QuaternionToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +Z looks along `forward` with +Y as close to `up` as possible.
// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec::up);
// Angle between two rotations in degrees.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);  // zero stays zero
float Distance(const Vector3& a, const Vector3& b);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
// Signed angle in degrees from `from` to `to` around `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
bool Approximately(float a, float b);

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfToEven(double v);
std::int32_t RoundToIntHalfToEven(double v);

// 32-bit integer arithmetic that wraps (two's complement) instead of being
// undefined on overflow.
namespace i32 {
inline std::int32_t Add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t Sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t Mul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
inline std::int32_t Neg(std::int32_t a) { return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a)); }
// Truncating division; INT_MIN / -1 wraps to INT_MIN and division by zero throws.
std::int32_t Div(std::int32_t a, std::int32_t b);
// Remainder with the sign of the dividend; x % -1 and INT_MIN % -1 are 0.
std::int32_t Rem(std::int32_t a, std::int32_t b);
// 1 << (n mod 32), as a 32-bit shift count is taken.
inline std::int32_t Bit(std::int32_t n) {
  return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(n) & 31u));
}
// Float to int as a truncating cast that saturates instead of being undefined.
std::int32_t FromFloat(double v);
}  // namespace i32

}  // namespace engine
