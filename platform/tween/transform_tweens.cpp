/*
 * Builds the tweens that drive a Transform: moves, scales, jumps, rotations, look-ats and shakes.
 * The public functions end in Make, which refuses a null transform or creates the fitting tweener
 * and hands it to Start. From then on Startup captures the state at the start and Apply turns the
 * eased fraction into a value and writes it; the plain vector and axis kinds supply just Read and
 * Write and leave the rest to detail::ValueTweener. The transform is held through a Ref because it
 * may be destroyed while the tween exists.
 */
#include "platform/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/log.h"
#include "platform/tween/manager.h"

namespace engine::tween {
namespace {

using detail::FromValue;

// A tween kind bound to a transform, which is also its target.
template <class Base>
class OnTransform : public Base {
 public:
  template <class... A>
  explicit OnTransform(Transform* t, A&&... args) : Base(std::forward<A>(args)...), tr_(t) {
    // Makes the tween findable by its transform. `this->` is needed because the method comes from
    // a base that depends on the template parameter.
    this->SetTarget(t);
  }
  // The transform is checked besides the base's target because a caller may set a different
  // target; the tween still has to end with the object it writes to.
  bool TargetGone() const override { return Base::TargetGone() || tr_.IsDestroyed(); }

 protected:
  Ref<Transform> tr_;
};

template <class Kind, class... A>
Tween Make(const char* what, Transform* t, A&&... args) {
  // The error carries the name of the public function, and the caller gets an empty handle, so
  // nothing is started.
  if (!t) {
    Log::Errorf("tween: {} needs a transform", what);
    return {};
  }
  return Start(std::make_shared<Kind>(t, std::forward<A>(args)...));
}

// ---------------------------------------------------------------- moves and scale

enum class Prop { Position, LocalPosition, LocalScale };

// Not final: JumpTweener derives from it to reuse Read and Write and replaces just Apply.
class VectorTweener : public OnTransform<detail::ValueTweener<Vector3>> {
 public:
  VectorTweener(Transform* t, Prop prop, const Vector3& end, float duration)
      : OnTransform(t, end, duration), prop_(prop) {}

 protected:
  Vector3 Read() const override {
    const Transform* t = tr_.get();
    if (!t) return {};
    switch (prop_) {
      case Prop::Position: return t->position();
      case Prop::LocalPosition: return t->localPosition();
      case Prop::LocalScale: return t->localScale();
    }
    return {};
  }
  void Write(const Vector3& v) override {
    Transform* t = tr_.get();
    if (!t) return;
    switch (prop_) {
      case Prop::Position: t->SetPosition(v); break;
      case Prop::LocalPosition: t->SetLocalPosition(v); break;
      case Prop::LocalScale: t->SetLocalScale(v); break;
    }
  }

  Prop prop_;
};

class AxisTweener final : public OnTransform<detail::ValueTweener<float>> {
 public:
  AxisTweener(Transform* t, bool world, int axis, float end, float duration)
      : OnTransform(t, end, duration), world_(world), axis_(axis) {}

 protected:
  // Needs a living transform; Read and Write check for one before they call it.
  Vector3 Position() const { return world_ ? tr_->position() : tr_->localPosition(); }
  float Read() const override { return tr_ ? Position()[axis_] : 0.0f; }
  void Write(const float& v) override {
    if (!tr_) return;
    // Reads the whole position anew and replaces one component. That lets DoMoveX and DoMoveY run
    // on the same transform together, since neither writes back an old value of the other's axis.
    Vector3 p = Position();
    p[axis_] = v;
    if (world_)
      tr_->SetPosition(p);
    else
      tr_->SetLocalPosition(p);
  }

 private:
  bool world_;
  int axis_;
};

// ---------------------------------------------------------------- jumps

class JumpTweener final : public VectorTweener {
 public:
  // A jump count below 1 is raised to 1, so the arc below has at least one hop.
  JumpTweener(Transform* t, bool world, const Vector3& end, float height, int jumps, float duration)
      : VectorTweener(t, world ? Prop::Position : Prop::LocalPosition, end, duration),
        height_(height),
        jumps_(std::max(jumps, 1)) {}

 protected:
  // The path follows the eased fraction but the hops follow linear time, so they stay equally long
  // under any ease.
  void Apply(float eased, float linear, int increments) override {
    Vector3 p = start_ + change_ * (eased + static_cast<float>(increments));
    const float phase = std::clamp(linear, 0.0f, 1.0f) * static_cast<float>(jumps_);
    // Position within the current hop, 0 to 1. With 2 jumps and linear 0.75, phase is 1.5 and arc
    // 0.5. At linear 1 the hop index is held at the last hop, so arc is 1.
    const float arc = phase - std::min(std::floor(phase), static_cast<float>(jumps_ - 1));
    // The parabola 4 * arc * (1 - arc) is 0 at take-off and landing and 1 at arc 0.5, so height_
    // is the peak above the straight path.
    p.y += height_ * 4 * arc * (1 - arc);
    Write(p);
  }

 private:
  float height_;
  int jumps_;
};

// ---------------------------------------------------------------- rotations

Quaternion Power(Quaternion q, int n) {
  Quaternion r = IdentityQuaternion();
  for (; n > 0; n >>= 1) {
    if (n & 1) r = glm::normalize(r * q);
    q = glm::normalize(q * q);
  }
  return r;
}

// Shortest-way turn from `from` to `to`, extrapolated for overshooting eases;
// every pass of an Incremental loop adds the whole turn once more.
Quaternion Turn(const Quaternion& from, const Quaternion& to, float eased, int increments) {
  Quaternion q = glm::normalize(glm::slerp(from, to, eased));
  // `to * inverse(from)` is the full turn of one pass. From 0 to 90 degrees about an axis with
  // eased 0.5 and two increments, the result is 45 + 2 * 90 = 225 degrees.
  if (increments > 0) q = glm::normalize(Power(to * glm::inverse(from), increments) * q);
  return q;
}

class RotationBase : public OnTransform<detail::Tweener> {
 public:
  RotationBase(Transform* t, bool world, float duration) : OnTransform(t, duration), world_(world) {}

 protected:
  Quaternion ReadRotation() const {
    if (!tr_) return IdentityQuaternion();
    return world_ ? tr_->rotation() : tr_->localRotation();
  }
  void WriteRotation(const Quaternion& q) {
    if (!tr_) return;
    if (world_)
      tr_->SetRotation(q);
    else
      tr_->SetLocalRotation(q);
  }
  bool world_;
};

// Keeps both ends as Euler angles and as quaternions because the modes need different forms: Fast
// turns between the quaternions, while FastBeyond360 needs the angles, as a quaternion cannot tell
// 450 degrees from 90. Additive uses neither end, just given_.
class EulerTweener final : public RotationBase {
 public:
  EulerTweener(Transform* t, bool world, const Vector3& euler, float duration, RotateMode mode)
      : RotationBase(t, world, duration), given_(euler), mode_(mode) {}

  // With a value, that value becomes the start and the end stays as given. With null the direction
  // is swapped: the present rotation becomes the end and the given angles the start, or the
  // present angles plus the given ones if the tween is relative. relative_ is read here, so it has
  // to be set before this call.
  void From(const FromValue* start) override {
    if (mode_ == RotateMode::Additive) {
      Log::Warning("tween: an additive rotation cannot start from a value; From ignored");
      return;
    }
    if (!CheckNotStarted("From")) return;
    Vector3 e;
    if (start) {
      if (!detail::ConvertFrom(*start, e)) {
        Log::Error("tween: a rotation starts from Euler angles (a 3-vector); From ignored");
        return;
      }
    } else {
      endEuler_ = QuaternionToEuler(ReadRotation());
      endQ_ = ReadRotation();
      endFixed_ = true;
      e = relative_ ? endEuler_ + given_ : given_;
    }
    startEuler_ = e;
    startQ_ = EulerToQuaternion(e);
    startFixed_ = true;
    // Written immediately, so the transform already shows the start rotation before the first
    // step.
    WriteRotation(startQ_);
  }

 protected:
  void Startup() override {
    // Nothing has been added yet, so the first Additive step has nothing to take back.
    applied_ = Vector3(0);
    // Ends fixed by From are kept; the others are read from the transform now, which is why a
    // delayed tween starts from where the transform is by then.
    if (!startFixed_) {
      startQ_ = ReadRotation();
      startEuler_ = QuaternionToEuler(startQ_);
    }
    if (!endFixed_) {
      endEuler_ = relative_ ? startEuler_ + given_ : given_;
      endQ_ = EulerToQuaternion(endEuler_);
    }
  }

  void Apply(float eased, float, int increments) override {
    const float k = eased + static_cast<float>(increments);
    switch (mode_) {
      case RotateMode::Fast:
        WriteRotation(Turn(startQ_, endQ_, eased, increments));
        break;
      case RotateMode::FastBeyond360: {
        // The whole passes of an Incremental loop are taken modulo a full
        // turn on their own, so a spin that has run for hours keeps whole
        // degrees (and their fractions) instead of rounding off.
        const Vector3 change = endEuler_ - startEuler_;
        Vector3 e;
        for (int i = 0; i < 3; ++i) {
          // Turning 450 degrees per pass, after 3 passes and half of the next: whole = 1350 mod
          // 360 = 270, and 225 + 270 = 495 becomes 135, the same angle as 1575 degrees.
          const double whole = std::fmod(static_cast<double>(change[i]) * increments, 360.0);
          e[i] = static_cast<float>(std::fmod(startEuler_[i] + static_cast<double>(change[i]) * eased + whole, 360.0));
        }
        WriteRotation(EulerToQuaternion(e));
        break;
      }
      case RotateMode::Additive: {
        // Take back what this tween added so far, add what it adds now.
        const Vector3 now = given_ * k;
        const Quaternion delta = glm::inverse(EulerToQuaternion(applied_)) * EulerToQuaternion(now);
        // Read anew at this step, so turns made by other tweens or by game code are kept and this
        // tween's share is added on top.
        const Quaternion q = ReadRotation();
        // Multiplying on the left turns about world axes, on the right about the transform's own
        // axes.
        WriteRotation(world_ ? delta * q : q * delta);
        applied_ = now;
        break;
      }
    }
  }

 private:
  Vector3 given_;
  RotateMode mode_;
  Quaternion startQ_{1, 0, 0, 0}, endQ_{1, 0, 0, 0};
  Vector3 startEuler_{0}, endEuler_{0}, applied_{0};
  // Set by From so that Startup does not overwrite the start; endFixed_ does the same for the end
  // and is set just by the form without a value.
  bool startFixed_ = false;
  bool endFixed_ = false;
};

class QuaternionTweener final : public RotationBase {
 public:
  QuaternionTweener(Transform* t, bool world, const Quaternion& end, float duration)
      : RotationBase(t, world, duration), given_(end) {}
  // Look-at form (world rotation).
  QuaternionTweener(Transform* t, const Vector3& point, const Vector3& up, float duration)
      : RotationBase(t, true, duration), lookAt_(true), point_(point), up_(up) {}

 protected:
  void Startup() override {
    start_ = ReadRotation();
    if (lookAt_) {
      // The direction is taken once, from where the transform stands when the tween starts. Moving
      // it later does not change the end rotation.
      const Vector3 dir = point_ - tr_->position();
      // A point exactly at the transform gives no direction to look in, so the end equals the
      // start and nothing turns.
      end_ = SqrMagnitude(dir) > 0 ? LookRotation(dir, up_) : start_;
    } else {
      // A relative rotation is applied on the right, so it turns about the transform's own axes
      // even in world mode.
      end_ = relative_ ? glm::normalize(start_ * given_) : given_;
    }
  }
  void Apply(float eased, float, int increments) override { WriteRotation(Turn(start_, end_, eased, increments)); }

 private:
  Quaternion given_{1, 0, 0, 0};
  bool lookAt_ = false;
  Vector3 point_{0}, up_{0, 1, 0};
  Quaternion start_{1, 0, 0, 0}, end_{1, 0, 0, 0};
};

// ---------------------------------------------------------------- shakes

enum class ShakeKind { Position, Rotation, Scale };

// The offsets a shake passes through: zero, then one point per shake, each
// turned away from straight back by up to `randomness` degrees, then zero.
std::vector<Vector3> ShakePoints(float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                                 RandomStream& rng) {
  // vibrato counts shakes per second: 10 over 0.5 s gives n = 5, so six points with four of them
  // off centre. The minimum of 2 leaves one swing out and back even for a vibrato of 0.
  const int n = std::max(2, static_cast<int>(std::lround(std::max(vibrato, 0) * duration)));
  std::vector<Vector3> points(static_cast<std::size_t>(n) + 1, Vector3(0));
  // 1 on axes with a strength, 0 on the rest. With no strength at all the points stay zero and no
  // random numbers are drawn.
  const Vector3 mask(strength.x != 0, strength.y != 0, strength.z != 0);
  if (mask == Vector3(0)) return points;
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  // Keeps a direction on the axes that shake.
  const auto onAxes = [&](Vector3 d) {
    d = Normalized(d * mask);
    // Masking can remove the whole direction, for example when it pointed along an axis that does
    // not shake. The first shaking axis then takes its place, so the swing is not lost.
    if (d == Vector3(0)) d = mask.x != 0 ? vec::right : (mask.y != 0 ? vec::up : vec::forward);
    return d;
  };
  Vector3 dir = onAxes(rng.OnUnitSphere());
  for (int k = 1; k < n; ++k) {
    if (k > 1) {
      const Vector3 back = -dir;
      Vector3 axis = glm::cross(back, rng.OnUnitSphere());
      // A random vector nearly parallel to `back` gives almost no cross product and so no usable
      // axis. A fixed one is used instead: right, or up if `back` itself points mostly along x.
      if (SqrMagnitude(axis) < 1e-6f) axis = glm::cross(back, std::fabs(back.x) < 0.9f ? vec::right : vec::up);
      // Randomness 0 swings back and forth on one line; larger values turn the next swing aside by
      // up to that angle to either side. The result is flattened again because the turn may leave
      // the shaking axes.
      dir = onAxes(AngleAxis(rng.Range(-randomness, randomness), axis) * back);
    }
    // Falls evenly towards the end: with n = 5 the four swings have 0.8, 0.6, 0.4 and 0.2 of the
    // strength.
    const float fade = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
    points[static_cast<std::size_t>(k)] = dir * strength * fade;
  }
  return points;
}

class ShakeTweener final : public OnTransform<detail::Tweener> {
 public:
  // The points are drawn here, at creation, from the manager's random stream. Repeating a seeded
  // run therefore also needs the shakes to be created in the same order.
  ShakeTweener(Transform* t, ShakeKind kind, float duration, const Vector3& strength, int vibrato, float randomness,
               bool snapping, bool fadeOut)
      : OnTransform(t, duration),
        kind_(kind),
        snapping_(snapping),
        points_(ShakePoints(duration, strength, vibrato, randomness, fadeOut, Manager().random())) {
    ease_ = Ease::Linear;
  }

 protected:
  // The offsets are added to this captured state and not to the current one, so they do not pile
  // up from step to step, and the zero last point leads back to it.
  void Startup() override {
    if (!tr_) return;
    startRotation_ = tr_->localRotation();
    startVector_ = kind_ == ShakeKind::Scale ? tr_->localScale() : tr_->localPosition();
  }
  void Apply(float eased, float, int) override {
    if (!tr_) return;
    const std::size_t segments = points_.size() - 1;
    // Clamped because an ease may leave 0 … 1, which would index outside the points. With 5
    // segments, eased 0.5 gives x = 2.5: halfway between points 2 and 3.
    const float x = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
    // At eased 1, x equals the segment count; holding the index at the last segment keeps i + 1
    // inside the vector and makes f = 1. ShakePoints gives at least two segments, so the
    // subtraction cannot wrap.
    const std::size_t i = std::min(static_cast<std::size_t>(x), segments - 1);
    const float f = x - static_cast<float>(i);
    const Vector3 offset = points_[i] + (points_[i + 1] - points_[i]) * f;
    if (kind_ == ShakeKind::Rotation) {
      // The offset is taken as Euler angles and applied on the right, about the transform's own
      // axes.
      tr_->SetLocalRotation(startRotation_ * EulerToQuaternion(Snap(offset)));
      return;
    }
    // Snapping rounds the finished value, not the offset, so the transform stays on whole units.
    const Vector3 v = Snap(startVector_ + offset);
    if (kind_ == ShakeKind::Scale)
      tr_->SetLocalScale(v);
    else
      tr_->SetLocalPosition(v);
  }

 private:
  Vector3 Snap(const Vector3& v) const { return snapping_ ? glm::round(v) : v; }

  ShakeKind kind_;
  bool snapping_;
  std::vector<Vector3> points_;
  Vector3 startVector_{0};
  Quaternion startRotation_{1, 0, 0, 0};
};

}  // namespace

Tween DoMove(Transform* t, const Vector3& end, float duration) {
  return Make<VectorTweener>("DoMove", t, Prop::Position, end, duration);
}
// `true` selects world space, and the number is the component index: 0, 1 and 2 for x, y and z.
Tween DoMoveX(Transform* t, float end, float duration) { return Make<AxisTweener>("DoMoveX", t, true, 0, end, duration); }
Tween DoMoveY(Transform* t, float end, float duration) { return Make<AxisTweener>("DoMoveY", t, true, 1, end, duration); }
Tween DoMoveZ(Transform* t, float end, float duration) { return Make<AxisTweener>("DoMoveZ", t, true, 2, end, duration); }
Tween DoLocalMove(Transform* t, const Vector3& end, float duration) {
  return Make<VectorTweener>("DoLocalMove", t, Prop::LocalPosition, end, duration);
}
Tween DoLocalMoveX(Transform* t, float end, float duration) {
  return Make<AxisTweener>("DoLocalMoveX", t, false, 0, end, duration);
}
Tween DoLocalMoveY(Transform* t, float end, float duration) {
  return Make<AxisTweener>("DoLocalMoveY", t, false, 1, end, duration);
}
Tween DoLocalMoveZ(Transform* t, float end, float duration) {
  return Make<AxisTweener>("DoLocalMoveZ", t, false, 2, end, duration);
}

Tween DoJump(Transform* t, const Vector3& end, float height, int jumps, float duration) {
  return Make<JumpTweener>("DoJump", t, true, end, height, jumps, duration);
}
Tween DoLocalJump(Transform* t, const Vector3& end, float height, int jumps, float duration) {
  return Make<JumpTweener>("DoLocalJump", t, false, end, height, jumps, duration);
}

Tween DoRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
  return Make<EulerTweener>("DoRotate", t, true, euler, duration, mode);
}
Tween DoLocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
  return Make<EulerTweener>("DoLocalRotate", t, false, euler, duration, mode);
}
Tween DoRotateQuaternion(Transform* t, const Quaternion& end, float duration) {
  return Make<QuaternionTweener>("DoRotateQuaternion", t, true, end, duration);
}
Tween DoLocalRotateQuaternion(Transform* t, const Quaternion& end, float duration) {
  return Make<QuaternionTweener>("DoLocalRotateQuaternion", t, false, end, duration);
}
Tween DoLookAt(Transform* t, const Vector3& point, float duration, const Vector3& up) {
  // The argument types pick the look-at constructor, which takes `up` before the duration, the
  // reverse of this function's order.
  return Make<QuaternionTweener>("DoLookAt", t, point, up, duration);
}

Tween DoScale(Transform* t, float uniform, float duration) { return DoScale(t, Vector3(uniform), duration); }
Tween DoScale(Transform* t, const Vector3& end, float duration) {
  return Make<VectorTweener>("DoScale", t, Prop::LocalScale, end, duration);
}

Tween DoShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  // One number becomes the same strength on all three axes. To keep an axis still, call the vector
  // form with 0 there.
  return DoShakePosition(t, duration, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}
Tween DoShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
  return Make<ShakeTweener>("DoShakePosition", t, ShakeKind::Position, duration, strength, vibrato, randomness,
                            snapping, fadeOut);
}
Tween DoShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return DoShakeRotation(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween DoShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                      bool fadeOut) {
  // The fixed `false` is the snapping argument, which is offered for positions alone.
  return Make<ShakeTweener>("DoShakeRotation", t, ShakeKind::Rotation, duration, strength, vibrato, randomness,
                            false, fadeOut);
}
Tween DoShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return DoShakeScale(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween DoShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                   bool fadeOut) {
  return Make<ShakeTweener>("DoShakeScale", t, ShakeKind::Scale, duration, strength, vibrato, randomness, false,
                            fadeOut);
}

}  // namespace engine::tween
