/*
 * Implements colour, move, scale and rotate animations in up to three shapes: a bare routine, an
 * item with a host, and a chain item. The public forms pick a target and pass it to a private
 * builder, which checks it, reads the start value at once and returns a factory that makes the
 * interpolation through CoroutineInterpolation::Base. A bare form calls the factory once, while
 * the others hand it to MakeItem or MakeChain. Offsets are turned into absolute targets first.
 * Transforms and graphics are held through engine::Ref and checked again at each write.
 */
#include "game/frame/coroutine_forms.h"

#include <stdexcept>
#include <string>

#include "game/frame/extensions.h"
#include "platform/ui/graphic.h"

namespace garrison::frame {

using engine::Color;
using engine::Vector3;
using Callback = CoroutineForms::Callback;
using OptionalSettings = CoroutineForms::OptionalSettings;

namespace {

using Axis = CoroutineAxis;

// ---------------------------------------------------------------- targets

engine::Transform* OwnTransform(engine::Behaviour* host) {
  // The forms that take no transform animate the host's own, so a null or destroyed host is
  // refused at the call, before its transform is asked for.
  if (!host || !host->IsAlive()) throw std::invalid_argument("CoroutineTemplate: no host");
  return host->transform();
}

// The check made at the call. The exception is invalid_argument and names the form, so a bad
// target shows up at the line that passed it and not in some later frame.
engine::Transform* Require(engine::Transform* t, const char* what) {
  if (!t || !t->IsAlive()) throw std::invalid_argument(std::string("CoroutineTemplate::") + what + ": no transform");
  return t;
}

// The check made at each write, since the transform may be destroyed while an animation is
// running. It throws runtime_error, which sets a target lost on the way apart from one that was
// bad from the start.
engine::Transform& Alive(const engine::Ref<engine::Transform>& t, const char* what) {
  if (!t) throw std::runtime_error(std::string("CoroutineTemplate::") + what + ": the transform was destroyed");
  return *t;
}

// This and SetPosition must be used with the same space throughout one move. Otherwise the start,
// the target and the written values would be in different coordinates.
Vector3 PositionOf(const engine::Transform& t, Space space) {
  return space == Space::World ? t.position() : t.localPosition();
}
void SetPosition(engine::Transform& t, Space space, const Vector3& p) {
  if (space == Space::World)
    t.SetPosition(p);
  else
    t.SetLocalPosition(p);
}
// The rotation counterpart of PositionOf, with the same rule: read and write in one space.
Vector3 AnglesOf(const engine::Transform& t, Space space) {
  return space == Space::World ? t.eulerAngles() : t.localEulerAngles();
}
void SetAngles(engine::Transform& t, Space space, const Vector3& a) {
  if (space == Space::World)
    t.SetEulerAngles(a);
  else
    t.SetLocalEulerAngles(a);
}

using Axis = CoroutineAxis;

// Lets a graphic and a pair of caller's functions go through the same colour code.
struct ColorAccess {
  CoroutineForms::ColorGetter get;
  CoroutineForms::ColorSetter set;
};

ColorAccess AccessOf(engine::ui::Graphic* graphic) {
  if (!graphic || !graphic->IsAlive()) throw std::invalid_argument("CoroutineTemplate::ChangeColor: no graphic");
  // Both lambdas hold their own copy of this Ref, so they can tell that the graphic is gone
  // instead of following a dangling pointer.
  engine::Ref<engine::ui::Graphic> g(graphic);
  return {[g] {
            if (!g) throw std::runtime_error("CoroutineTemplate::ChangeColor: the graphic was destroyed");
            return g->color();
          },
          [g](Color c) {
            if (!g) throw std::runtime_error("CoroutineTemplate::ChangeColor: the graphic was destroyed");
            g->SetColor(c);
          }};
}

// The getter is required even though the animation only writes: it supplies the start colour and,
// for the alpha forms, the colour the target is built from.
ColorAccess AccessOf(CoroutineForms::ColorGetter get, CoroutineForms::ColorSetter set) {
  if (!get || !set) throw std::invalid_argument("CoroutineTemplate::ChangeColor: no colour getter or setter");
  return {std::move(get), std::move(set)};
}

// Builds the target from the colour read at this call, so a colour change made before the
// animation starts does not reach the target.
Color AlphaTarget(const ColorAccess& access, float alpha) { return Extensions::WithAlpha(access.get(), alpha); }

}  // namespace

// ---------------------------------------------------------------- colours

namespace {
// The colour at the call is read once, here; every start of the factory
// runs from it.
RoutineFactory ColorFactory(float time, const ColorAccess& access, Color to, Callback onEnd,
                            OptionalSettings settings) {
  const Color from = access.get();
  // Taken out on its own so that the lambda copies just the setter. Naming access.set inside it
  // would copy the getter as well.
  auto set = access.set;
  // The captured values are copied into each interpolation and never moved out, so the factory can
  // be called again and gives the same run.
  return [=] { return CoroutineInterpolation::Base(time, from, to, set, onEnd, settings); };
}
}  // namespace


engine::Routine CoroutineForms::ChangeColor(float time, engine::ui::Graphic* graphic, Color to, Callback onEnd,
                                               OptionalSettings settings) {
  // The trailing call runs the factory once and then drops it, so the start colour is the one at
  // this call.
  return ColorFactory(time, AccessOf(graphic), to, std::move(onEnd), std::move(settings))();
}
engine::Routine CoroutineForms::ChangeColor(float time, ColorGetter get, ColorSetter set, Color to,
                                               Callback onEnd, OptionalSettings settings) {
  // Missing functions are refused here, before any routine is made.
  return ColorFactory(time, AccessOf(std::move(get), std::move(set)), to, std::move(onEnd), std::move(settings))();
}


CoroutineItemPtr CoroutineForms::ChangeColor(Host host, float time, engine::ui::Graphic* graphic, Color to,
                                                Callback onEnd, OptionalSettings settings) {
  // The arguments are evaluated before MakeItem runs, so a null or destroyed graphic throws and no
  // item is created.
  return MakeItem(host, ColorFactory(time, AccessOf(graphic), to, std::move(onEnd), std::move(settings)));
}
CoroutineItemPtr CoroutineForms::ChangeColor(Host host, float time, ColorGetter get, ColorSetter set, Color to,
                                                Callback onEnd, OptionalSettings settings) {
  // The host has no part in the colour itself; the two functions alone decide what is read and
  // written.
  return MakeItem(host, ColorFactory(time, AccessOf(std::move(get), std::move(set)), to, std::move(onEnd),
                                     std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::ChangeColor(Host host, bool chainHead, float time,
                                                     engine::ui::Graphic* graphic, Color to, Callback onEnd,
                                                     OptionalSettings settings) {
  // The chain form differs from the item form only in the final call. The factory is built the
  // same way and chainHead is passed on unchanged.
  return MakeChain(host, chainHead, ColorFactory(time, AccessOf(graphic), to, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::ChangeColor(Host host, bool chainHead, float time, ColorGetter get,
                                                     ColorSetter set, Color to, Callback onEnd,
                                                     OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   ColorFactory(time, AccessOf(std::move(get), std::move(set)), to, std::move(onEnd),
                                std::move(settings)));
}

CoroutineItemPtr CoroutineForms::ChangeAlpha(Host host, float time, engine::ui::Graphic* graphic, float to,
                                                Callback onEnd, OptionalSettings settings) {
  // Kept in a local because it is used twice: AlphaTarget reads the colour for the target, then
  // ColorFactory reads it again for the start. A caller's getter is therefore called twice here.
  auto access = AccessOf(graphic);
  return MakeItem(host, ColorFactory(time, access, AlphaTarget(access, to), std::move(onEnd), std::move(settings)));
}
CoroutineItemPtr CoroutineForms::ChangeAlpha(Host host, float time, ColorGetter get, ColorSetter set, float to,
                                                Callback onEnd, OptionalSettings settings) {
  // Both functions are moved into the pair first, so everything after this line must go through
  // access and not through get or set.
  auto access = AccessOf(std::move(get), std::move(set));
  return MakeItem(host, ColorFactory(time, access, AlphaTarget(access, to), std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::ChangeAlpha(Host host, bool chainHead, float time,
                                                     engine::ui::Graphic* graphic, float to, Callback onEnd,
                                                     OptionalSettings settings) {
  // The target alpha is absolute: with 0.25 the animation heads for an alpha of 0.25, not for a
  // quarter of the present one.
  auto access = AccessOf(graphic);
  return MakeChain(host, chainHead,
                   ColorFactory(time, access, AlphaTarget(access, to), std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::ChangeAlpha(Host host, bool chainHead, float time, ColorGetter get,
                                                     ColorSetter set, float to, Callback onEnd,
                                                     OptionalSettings settings) {
  // Throws before the getter is first called if either function is missing.
  auto access = AccessOf(std::move(get), std::move(set));
  return MakeChain(host, chainHead,
                   ColorFactory(time, access, AlphaTarget(access, to), std::move(onEnd), std::move(settings)));
}

// ---------------------------------------------------------------- transform steps
//
// The start pose is read at the call: the factory captures the absolute
// target (and, for rotations, the angles at the call) so that every start
// runs the same interpolation.

namespace {
// Common end of all the MoveTo forms. The target is absolute and in the given space.
RoutineFactory MoveFactory(engine::Transform* transform, Vector3 target, float time, Axis axis, Space space,
                           Callback onEnd, OptionalSettings settings) {
  // Require throws before the Ref is used, so reading the position on the next line needs no check
  // of its own.
  engine::Ref<engine::Transform> t(Require(transform, "MoveTo"));
  // Read once and reused by every start. With a start of (1, 0, 0) and a target of (5, 0, 0), a
  // second run goes back to x = 1 and moves to 5 again, wherever the transform has been left.
  const Vector3 from = PositionOf(*t, space);
  return [=] {
    // ApplyAxis gets the position the transform has at this write, not the one at the call.
    // RotateFactory differs here and passes its start angles.
    auto action = [t, axis, space](Vector3 v) {
      auto& tr = Alive(t, "MoveTo");
      SetPosition(tr, space, CoroutineInterpolation::ApplyAxis(axis, v, PositionOf(tr, space)));
    };
    return CoroutineInterpolation::Base(time, from, target, action, onEnd, settings);
  };
}
RoutineFactory MoveByFactory(engine::Transform* transform, float time, Vector3 offset, Axis axis, Space space,
                             Callback onEnd, OptionalSettings settings) {
  // Needed although MoveFactory checks again, because the position is read in the next statement,
  // before MoveFactory is entered.
  Require(transform, "MoveTo");
  // The offset is resolved now. At (1, 2, 0) an offset of (3, 0, 0) gives the target (4, 2, 0),
  // and a second start ends there again instead of going on to (7, 2, 0).
  return MoveFactory(transform, PositionOf(*transform, space) + offset, time, axis, space, std::move(onEnd),
                     std::move(settings));
}
// Works on the local scale only, which is why the scale forms take no space argument.
RoutineFactory ScaleFactory(engine::Transform* transform, Vector3 target, float time, Axis axis, Callback onEnd,
                            OptionalSettings settings) {
  engine::Ref<engine::Transform> t(Require(transform, "ScaleTo"));
  const Vector3 from = t->localScale();
  return [=] {
    // As with moves, the scale is read afresh at each write and passed to ApplyAxis along with the
    // interpolated value.
    auto action = [t, axis](Vector3 v) {
      auto& tr = Alive(t, "ScaleTo");
      tr.SetLocalScale(CoroutineInterpolation::ApplyAxis(axis, v, tr.localScale()));
    };
    return CoroutineInterpolation::Base(time, from, target, action, onEnd, settings);
  };
}
// The target is a set of absolute angles, interpolated as a plain vector from the start angles.
RoutineFactory RotateFactory(engine::Transform* transform, Vector3 target, float time, Axis axis, Space space,
                             Callback onEnd, OptionalSettings settings) {
  engine::Ref<engine::Transform> t(Require(transform, "RotateTo"));
  const Vector3 from = AnglesOf(*t, space);
  return [=] {
    // The start angles are captured and used as the base for every write. Euler angles read back
    // from a transform may be a different triple for the same rotation, so using the live ones
    // could make the other axes jump.
    auto action = [t, axis, space, from](Vector3 v) {
      SetAngles(Alive(t, "RotateTo"), space, CoroutineInterpolation::ApplyAxis(axis, v, from));
    };
    return CoroutineInterpolation::Base(time, from, target, action, onEnd, settings);
  };
}
RoutineFactory RotateByFactory(engine::Transform* transform, Vector3 amount, float time, Axis axis, Space space,
                               Callback onEnd, OptionalSettings settings) {
  // A bad transform is reported under the name Rotate here. One destroyed during the run is
  // reported as RotateTo, because RotateFactory builds the write.
  Require(transform, "Rotate");
  // The sum is not wrapped to a full turn. From 350 an amount of 20 gives 370, so the animation
  // goes up by 20 instead of running back down to 10.
  return RotateFactory(transform, AnglesOf(*transform, space) + amount, time, axis, space, std::move(onEnd),
                       std::move(settings));
}
}  // namespace

// Bare forms build the routine now from the factory (one start).
engine::Routine CoroutineForms::MoveTo(Transform* transform, Vector3 target, float time, Axis axis, Space space,
                                          Callback onEnd, OptionalSettings settings) {
  return MoveFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings))();
}
engine::Routine CoroutineForms::MoveTo(Transform* transform, float time, float x, float y, float z, Axis axis,
                                          Space space, Callback onEnd, OptionalSettings settings) {
  // Here x, y and z are an offset from the present position, unlike the vector in the overload
  // above, which is the destination.
  return MoveByFactory(transform, time, {x, y, z}, axis, space, std::move(onEnd), std::move(settings))();
}
CoroutineItemPtr CoroutineForms::MoveTo(Host host, Vector3 target, float time, Axis axis, Space space,
                                           Callback onEnd, OptionalSettings settings) {
  // The host plays both parts: it is passed to MakeItem and its own transform is the one that
  // moves.
  return MakeItem(host, MoveFactory(OwnTransform(host), target, time, axis, space, std::move(onEnd),
                                    std::move(settings)));
}
CoroutineItemPtr CoroutineForms::MoveTo(Host host, float time, float x, float y, float z, Axis axis, Space space,
                                           Callback onEnd, OptionalSettings settings) {
  // The host's position is read now, when the item is made, so moving the host before a later
  // start does not shift the destination.
  return MakeItem(host, MoveByFactory(OwnTransform(host), time, {x, y, z}, axis, space, std::move(onEnd),
                                      std::move(settings)));
}
CoroutineItemPtr CoroutineForms::MoveTo(Host host, Transform* transform, Vector3 target, float time, Axis axis,
                                           Space space, Callback onEnd, OptionalSettings settings) {
  // The host and the transform may belong to different objects. The transform is watched through
  // its own Ref, whatever happens to the host.
  return MakeItem(host, MoveFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineItemPtr CoroutineForms::MoveTo(Host host, Transform* transform, float time, float x, float y, float z,
                                           Axis axis, Space space, Callback onEnd, OptionalSettings settings) {
  // The offset is added to the given transform's position, not to the host's.
  return MakeItem(host,
                  MoveByFactory(transform, time, {x, y, z}, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::MoveTo(Host host, bool chainHead, Vector3 target, float time, Axis axis,
                                                Space space, Callback onEnd, OptionalSettings settings) {
  // OwnTransform throws for a dead host while the arguments are being evaluated, so MakeChain is
  // not reached.
  return MakeChain(host, chainHead,
                   MoveFactory(OwnTransform(host), target, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::MoveTo(Host host, bool chainHead, float time, float x, float y, float z,
                                                Axis axis, Space space, Callback onEnd, OptionalSettings settings) {
  // Links made together read their start positions together. Two offset links of 3 along x, both
  // created at x = 0, each run from 0 to 3; the second does not go on to 6.
  return MakeChain(host, chainHead,
                   MoveByFactory(OwnTransform(host), time, {x, y, z}, axis, space, std::move(onEnd),
                                 std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::MoveTo(Host host, bool chainHead, Transform* transform, Vector3 target,
                                                float time, Axis axis, Space space, Callback onEnd,
                                                OptionalSettings settings) {
  // The start position is the one at this call, not the one an earlier link leaves behind, so a
  // link meant to continue a move has to be created when that position is reached.
  return MakeChain(host, chainHead,
                   MoveFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::MoveTo(Host host, bool chainHead, Transform* transform, float time, float x,
                                                float y, float z, Axis axis, Space space, Callback onEnd,
                                                OptionalSettings settings) {
  // As with the host's own offset form, the destination is fixed when the link is created.
  return MakeChain(host, chainHead,
                   MoveByFactory(transform, time, {x, y, z}, axis, space, std::move(onEnd), std::move(settings)));
}

engine::Routine CoroutineForms::ScaleTo(Transform* transform, Vector3 target, float time, Axis axis,
                                           Callback onEnd, OptionalSettings settings) {
  // The target is the final local scale, not a factor: 2 means a scale of 2 even when the
  // transform is already at 3.
  return ScaleFactory(transform, target, time, axis, std::move(onEnd), std::move(settings))();
}
CoroutineItemPtr CoroutineForms::ScaleTo(Host host, Vector3 target, float time, Axis axis, Callback onEnd,
                                            OptionalSettings settings) {
  // Every start of the item begins again from the scale the host had at this call.
  return MakeItem(host, ScaleFactory(OwnTransform(host), target, time, axis, std::move(onEnd), std::move(settings)));
}
CoroutineItemPtr CoroutineForms::ScaleTo(Host host, Transform* transform, Vector3 target, float time, Axis axis,
                                            Callback onEnd, OptionalSettings settings) {
  // Only the given transform is scaled; the host is just passed on to MakeItem.
  return MakeItem(host, ScaleFactory(transform, target, time, axis, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::ScaleTo(Host host, bool chainHead, Vector3 target, float time, Axis axis,
                                                 Callback onEnd, OptionalSettings settings) {
  // The start scale is read when the link is made, so an earlier link that changes the scale does
  // not change where this one begins.
  return MakeChain(host, chainHead,
                   ScaleFactory(OwnTransform(host), target, time, axis, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::ScaleTo(Host host, bool chainHead, Transform* transform, Vector3 target,
                                                 float time, Axis axis, Callback onEnd, OptionalSettings settings) {
  // A null or destroyed transform throws here, before the link exists.
  return MakeChain(host, chainHead, ScaleFactory(transform, target, time, axis, std::move(onEnd), std::move(settings)));
}

engine::Routine CoroutineForms::RotateTo(Transform* transform, Vector3 target, float time, Axis axis, Space space,
                                            Callback onEnd, OptionalSettings settings) {
  // The numbers decide the direction: from 350 to a target of 10 the angle runs down through 340
  // degrees. To go on past the full turn, pass 370 or use Rotate with 20.
  return RotateFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings))();
}
CoroutineItemPtr CoroutineForms::RotateTo(Host host, Vector3 target, float time, Axis axis, Space space,
                                             Callback onEnd, OptionalSettings settings) {
  // The host's angles are read now in the chosen space, and the target must be given in that same
  // space.
  return MakeItem(host, RotateFactory(OwnTransform(host), target, time, axis, space, std::move(onEnd),
                                      std::move(settings)));
}
CoroutineItemPtr CoroutineForms::RotateTo(Host host, Transform* transform, Vector3 target, float time, Axis axis,
                                             Space space, Callback onEnd, OptionalSettings settings) {
  // While this runs, writes rest on the angles from this call, so a rotation applied to the
  // transform by other code in the meantime is overwritten.
  return MakeItem(host, RotateFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::RotateTo(Host host, bool chainHead, Vector3 target, float time, Axis axis,
                                                  Space space, Callback onEnd, OptionalSettings settings) {
  // A link keeps the start angles of this call even if links before it turn the host.
  return MakeChain(host, chainHead,
                   RotateFactory(OwnTransform(host), target, time, axis, space, std::move(onEnd),
                                 std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::RotateTo(Host host, bool chainHead, Transform* transform, Vector3 target,
                                                  float time, Axis axis, Space space, Callback onEnd,
                                                  OptionalSettings settings) {
  // The same factory as the item form, with the transform's angles captured before the link is
  // made.
  return MakeChain(host, chainHead,
                   RotateFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings)));
}

engine::Routine CoroutineForms::Rotate(Transform* transform, Vector3 amount, float time, Axis axis, Space space,
                                          Callback onEnd, OptionalSettings settings) {
  // The amount is added to the angles at this call, and from there on it is an ordinary RotateTo.
  return RotateByFactory(transform, amount, time, axis, space, std::move(onEnd), std::move(settings))();
}
engine::Routine CoroutineForms::Rotate(Transform* transform, float time, float x, float y, float z, Axis axis,
                                          Space space, Callback onEnd, OptionalSettings settings) {
  // Mind the order: RotateByFactory takes the amount before the time, while MoveByFactory takes
  // the time first.
  return RotateByFactory(transform, {x, y, z}, time, axis, space, std::move(onEnd), std::move(settings))();
}
CoroutineItemPtr CoroutineForms::Rotate(Host host, Vector3 amount, float time, Axis axis, Space space,
                                           Callback onEnd, OptionalSettings settings) {
  // Starting the item again repeats the same turn and does not add another. From 0 with an amount
  // of 90, both runs end at 90.
  return MakeItem(host, RotateByFactory(OwnTransform(host), amount, time, axis, space, std::move(onEnd),
                                        std::move(settings)));
}
CoroutineItemPtr CoroutineForms::Rotate(Host host, float time, float x, float y, float z, Axis axis, Space space,
                                           Callback onEnd, OptionalSettings settings) {
  // The three numbers are degrees to add per axis and become the amount vector, so this form and
  // the one above give equal results for equal values.
  return MakeItem(host, RotateByFactory(OwnTransform(host), {x, y, z}, time, axis, space, std::move(onEnd),
                                        std::move(settings)));
}
CoroutineItemPtr CoroutineForms::Rotate(Host host, Transform* transform, Vector3 amount, float time, Axis axis,
                                           Space space, Callback onEnd, OptionalSettings settings) {
  // The amount is added to the given transform's angles; the host's own rotation is not read.
  return MakeItem(host,
                  RotateByFactory(transform, amount, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineItemPtr CoroutineForms::Rotate(Host host, Transform* transform, float time, float x, float y, float z,
                                           Axis axis, Space space, Callback onEnd, OptionalSettings settings) {
  // An amount above a full turn is kept as it is: from 0, a y of 720 gives a target of 720 and so
  // two turns.
  return MakeItem(host,
                  RotateByFactory(transform, {x, y, z}, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::Rotate(Host host, bool chainHead, Vector3 amount, float time, Axis axis,
                                                Space space, Callback onEnd, OptionalSettings settings) {
  // Two links of 90 created together at angle 0 both run from 0 to 90, because each one reads the
  // angles when it is made.
  return MakeChain(host, chainHead,
                   RotateByFactory(OwnTransform(host), amount, time, axis, space, std::move(onEnd),
                                   std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::Rotate(Host host, bool chainHead, float time, float x, float y, float z,
                                                Axis axis, Space space, Callback onEnd, OptionalSettings settings) {
  // The host is checked and its angles are read before MakeChain is called.
  return MakeChain(host, chainHead,
                   RotateByFactory(OwnTransform(host), {x, y, z}, time, axis, space, std::move(onEnd),
                                   std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::Rotate(Host host, bool chainHead, Transform* transform, Vector3 amount,
                                                float time, Axis axis, Space space, Callback onEnd,
                                                OptionalSettings settings) {
  // The transform is checked twice on this path, once before its angles are read for the sum and
  // once in RotateFactory.
  return MakeChain(host, chainHead,
                   RotateByFactory(transform, amount, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineForms::Rotate(Host host, bool chainHead, Transform* transform, float time,
                                                float x, float y, float z, Axis axis, Space space, Callback onEnd,
                                                OptionalSettings settings) {
  // The end angles are fixed here, so a later start of the link does not take account of turns
  // made since.
  return MakeChain(host, chainHead,
                   RotateByFactory(transform, {x, y, z}, time, axis, space, std::move(onEnd), std::move(settings)));
}


}  // namespace garrison::frame
