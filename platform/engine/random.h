#pragma once
// Seedable random numbers (one global stream, as game code expects).
#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

// A small, fast generator (xoshiro128**) with an explicit state, so tests and
// subsystems can own their own streams.
class RandomStream {
 public:
  explicit RandomStream(std::uint32_t seed = 0x5eed1234u) { Seed(seed); }
  void Seed(std::uint32_t seed);
  std::uint32_t NextU32();
  // [0, 1] both ends included.
  float Value();
  // [min, max); max <= min gives min.
  int Range(int min, int max);
  // [min, max] both ends included (either order).
  float Range(float min, float max);
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();

 private:
  std::uint32_t s_[4];
};

class Random {
 public:
  static void InitState(std::uint32_t seed);
  static float value();
  static int Range(int min, int max);
  static float Range(float min, float max);
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static RandomStream& stream();
};

}  // namespace engine
