/*
 * Compares distances by their squares and makes random points from a direction and a separately
 * drawn length. The forms with a centre add it to a point made by the plain ones.
 */
#include "game/frame/vector_helper.h"

#include "platform/engine/random.h"

namespace garrison::frame {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kShortest = 0.00001f;

template <class V>
V DirectionOrZero(V p) {
  // Dividing by a length near zero would give unusable values, so such a point yields zero, and so
  // does any length multiplied by it.
  const float length = glm::length(p);
  return length < kShortest ? V(0) : p / length;
}
}  // namespace

// Both sides are squared, which saves a root but drops the sign: a distance of -3 tests like 3.
bool VectorHelper::InRange(Vector3 a, Vector3 b, float distance) { return SqrDistance(a, b) < distance * distance; }
bool VectorHelper::InRange(Vector2 a, Vector2 b, float distance) { return SqrDistance(a, b) < distance * distance; }

float VectorHelper::SqrDistance(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return glm::dot(d, d);
}
float VectorHelper::SqrDistance(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  return glm::dot(d, d);
}

Vector2 VectorHelper::RandomPositionInCircle2D(float maxRadius, float minRadius) {
  const Vector2 direction = DirectionOrZero(engine::Random::insideUnitCircle());
  // Range takes the lower bound first, the reverse of this function's parameters.
  return direction * engine::Random::Range(minRadius, maxRadius);
}

Vector3 VectorHelper::RandomPositionInCircle(float maxRadius, float minRadius, int y) {
  const Vector2 p = RandomPositionInCircle2D(maxRadius, minRadius);
  return {p.x, static_cast<float>(y), p.y};
}

Vector3 VectorHelper::RandomPositionInCircle(Vector3 center, float maxRadius, float minRadius, int y) {
  // y is added to the centre's height and does not replace it: a centre at 2 with y 5 gives 7.
  return center + RandomPositionInCircle(maxRadius, minRadius, y);
}

Vector3 VectorHelper::RandomPositionInSphere(float maxRadius, float minRadius) {
  const Vector3 direction = DirectionOrZero(engine::Random::insideUnitSphere());
  return direction * engine::Random::Range(minRadius, maxRadius);
}

Vector3 VectorHelper::RandomPositionInSphere(Vector3 center, float maxRadius, float minRadius) {
  return center + RandomPositionInSphere(maxRadius, minRadius);
}

}  // namespace garrison::frame
