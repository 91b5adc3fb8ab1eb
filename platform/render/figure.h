#pragma once
// Characters drawn from simple shapes: any object with an Animator is drawn
// as a small posed figure (capsule body, sphere head, capsule arms and legs)
// about 1.8 units tall, standing on the object's origin and facing its +z.
//
// The pose follows the animator's bools, or its base layer's state when the
// controller has no such bool: "IsMoving" (state "Walk") leans forward and
// swings arms and legs with the state's time, "RunningAction" ("Running")
// the same, faster; "EatAction" ("Eat") sits; "SleepAction" ("Sleep") lies
// on the back; "IsSalute" ("Salute") raises the right hand to the head; a
// "Carrying" layer with weight above one half holds both arms forward.
//
// Colours come from a CharacterLook on the object or above it, else from a
// MeshRenderer on the animator's object (its colour for the body; that
// renderer is not drawn as a shape of its own), else the defaults.
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/render/mesh.h"

namespace engine::animation {
class Animator;
}

namespace engine::render {

inline constexpr Color kDefaultBody{0.25f, 0.45f, 0.8f, 1};
inline constexpr Color kDefaultHead{0.96f, 0.79f, 0.64f, 1};
inline constexpr Color kDefaultLimb{0.22f, 0.25f, 0.3f, 1};

class CharacterLook final : public Behaviour {
 public:
  static void Reflect(TypeBuilder<CharacterLook>& t) {
    t.Field("bodyColor", &CharacterLook::bodyColor)
        .Field("headColor", &CharacterLook::headColor)
        .Field("limbColor", &CharacterLook::limbColor);
  }
  GARRISON_TYPE_NAME(CharacterLook)

  Color bodyColor = kDefaultBody;
  Color headColor = kDefaultHead;
  Color limbColor = kDefaultLimb;
};

struct FigureState {
  bool moving = false;
  bool running = false;
  bool sitting = false;
  bool sleeping = false;
  bool saluting = false;
  bool carrying = false;
  float phase = 0;  // 0..1 through the walk cycle
};

FigureState FigureStateOf(const animation::Animator& animator);

enum class FigureColor { Body, Head, Limb };

struct FigurePart {
  PrimitiveType shape = PrimitiveType::Capsule;
  Matrix4 local{1};  // in the figure's own space
  FigureColor color = FigureColor::Body;
};

// Body, head, left arm, right arm, left leg, right leg.
std::vector<FigurePart> PoseFigure(const FigureState& state);

struct FigureColors {
  Color body, head, limb;
  Color Of(FigureColor c) const { return c == FigureColor::Body ? body : c == FigureColor::Head ? head : limb; }
};
FigureColors FigureColorsOf(const GameObject& animatorObject);

}  // namespace engine::render
