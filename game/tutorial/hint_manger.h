#pragma once
// The level's distance hints: one Hint per enabled Target, taken from the
// object pool as a child of the player's character (so it rides along) and
// given back when the target is disabled. Every frame each hint shows its
// target's distance from the player, fades by that distance through
// `fadeCurve` (input 0 at distanceToShow.x, 1 at distanceToShow.y) and turns
// to look from the player towards the target.
//
// Bound as the level's single hint manager by the gameplay installer.
#include <utility>
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace garrison::player {
class Player;
}

namespace garrison::tutorial {

class Hint;
class Target;

class HintManger : public engine::Behaviour, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& c) override;
  void Construct(player::Player& player);

  // A target that already has a hint keeps it.
  void AddHint(Target* target);
  // A target without a hint is ignored.
  void RemoveHint(Target* target);

  // The target's hint, or null.
  Hint* HintOf(const Target* target) const;
  int Count() const { return static_cast<int>(hints.size()); }

  static void Reflect(engine::TypeBuilder<HintManger>& t);
  GARRISON_TYPE_NAME(HintManger)

  engine::Ref<Hint> HintPrefab;
  engine::Vector2 distanceToShow{0, 0};
  engine::AnimationCurve fadeCurve;

 protected:
  // A missing template is reported when the manager wakes (a declared
  // check); hints are then not made.
  void Update() override;

 private:
  engine::Ref<player::Player> player;
  std::vector<std::pair<engine::Ref<Target>, engine::Ref<Hint>>> hints;
};

}  // namespace garrison::tutorial
