#pragma once
// Keyframed curves: cubic Hermite between keys, held constant outside them.
#include <limits>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // No keys: 0. One key: its value. Before the first / after the last key:
  // that key's value. An infinite tangent makes the segment a step.
  float Evaluate(float t) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  void AddKey(const Keyframe& k);
  friend bool operator==(const AnimationCurve& a, const AnimationCurve& b);

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
