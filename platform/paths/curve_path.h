#pragma once
// A smooth path through points: a Catmull-Rom spline through `points` (in the
// object's local space), closed back to the first point when `closed`.
//
// The parameter t runs over the normalised arc length of the local curve:
// t = 0.5 is halfway along it. Every query clamps t to 0 … 1; t is never
// wrapped, closed or not (a closed path's t = 1 is its first point again).
// World-space answers carry the local ones through the object's transform
// (position, rotation and scale); world length is measured on the carried
// curve, so it scales with the object.
//
// Up is the local +Y made square to the direction (local +Z when the curve
// runs straight up or down), carried to world space by the object's rotation.
//
// Fewer than two points: position is the single point (or the origin), the
// direction is +Z, the length 0.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace engine::paths {

enum class PathSpace { Local, World };

}  // namespace engine::paths

GARRISON_ENUM_NAMES(engine::paths::PathSpace, {"Local", engine::paths::PathSpace::Local},
                    {"World", engine::paths::PathSpace::World});

namespace engine::paths {

class CurvePath final : public Component {
 public:
  const std::vector<Vector3>& points() const { return points_; }
  void SetPoints(std::vector<Vector3> points);
  bool closed() const { return closed_; }
  void SetClosed(bool closed);

  // Curve pieces: points − 1 open, points closed (0 below two points).
  int segmentCount() const;

  Vector3 GetPosition(float t, PathSpace space = PathSpace::World) const;
  // Unit tangent along increasing t.
  Vector3 GetDirection(float t, PathSpace space = PathSpace::World) const;
  Vector3 GetUp(float t, PathSpace space = PathSpace::World) const;
  float GetLength(PathSpace space = PathSpace::World) const;

  // The t whose position is nearest `point` (given in `space`): first
  // segments × resolution + 1 evenly spaced samples of t, then, `iterations`
  // times, resolution + 1 samples spread over one step either side of the
  // best so far, the step divided by `resolution` each time. Ties go to the
  // smaller t. A resolution below 1 counts as 1.
  float GetNearestParameter(const Vector3& point, PathSpace space = PathSpace::World, int resolution = 10,
                            int iterations = 3) const;

  static void Reflect(TypeBuilder<CurvePath>& t) {
    t.Field("points", &CurvePath::points_).Field("closed", &CurvePath::closed_);
  }
  GARRISON_TYPE_NAME(CurvePath)

 private:
  // Arc-length table over the local curve, rebuilt when points change.
  void EnsureTable() const;
  // Segment index and local spline parameter for a normalised t.
  void Locate(float t, int& segment, float& s) const;
  void ControlPoints(int segment, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3) const;
  Vector3 LocalPosition(float t) const;
  Vector3 LocalDerivative(float t) const;

  std::vector<Vector3> points_;
  bool closed_ = false;

  mutable std::vector<float> table_;  // cumulative local length at each sample
  mutable std::vector<Vector3> tablePoints_;
  mutable std::vector<Vector3> tableFor_;  // points the table was built from
  mutable bool tableClosed_ = false;
  mutable bool tableValid_ = false;
};

}  // namespace engine::paths
