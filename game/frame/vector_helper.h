#pragma once
// Distance tests and random points around a centre.
#include "platform/engine/math.h"

namespace garrison::frame {

struct VectorHelper {
  VectorHelper() = delete;

  // Squared distance below distance².
  static bool InRange(engine::Vector3 a, engine::Vector3 b, float distance);
  static bool InRange(engine::Vector2 a, engine::Vector2 b, float distance);
  static float SqrDistance(engine::Vector3 a, engine::Vector3 b);
  static float SqrDistance(engine::Vector2 a, engine::Vector2 b);
  // to - from, not normalised.
  static engine::Vector3 Direction(engine::Vector3 from, engine::Vector3 to) { return to - from; }
  static engine::Vector2 Direction(engine::Vector2 from, engine::Vector2 to) { return to - from; }

  // A random direction of the plane (zero when the random point fell within
  // 0.00001 of the centre) times a random length in [minRadius, maxRadius].
  static engine::Vector2 RandomPositionInCircle2D(float maxRadius, float minRadius = 0);
  // The same point laid on the ground: (p.x, y, p.y), plus the centre.
  static engine::Vector3 RandomPositionInCircle(float maxRadius, float minRadius = 0, int y = 0);
  static engine::Vector3 RandomPositionInCircle(engine::Vector3 center, float maxRadius, float minRadius = 0,
                                                int y = 0);
  // A random direction in space times a random length in [minRadius, maxRadius], plus the centre.
  static engine::Vector3 RandomPositionInSphere(float maxRadius, float minRadius = 0);
  static engine::Vector3 RandomPositionInSphere(engine::Vector3 center, float maxRadius, float minRadius = 0);
};

}  // namespace garrison::frame
