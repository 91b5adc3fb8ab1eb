#pragma once
// The drill sergeant's spot beside a training ground. While the player
// stands in it, the zone looks at its training spots at once and then every
// _updateDelay seconds; every busy spot not yet yelled at during this visit
// is marked, and a look that marked any raises OnYell once. An empty-handed
// player then stops and yells (control comes back when the yell has played);
// a player carrying anything only raises the event.
//
// Leaving clears the marks of the spots busy at that moment, so their
// soldiers are yelled at again on the next visit. A spot freed while the
// player stands inside keeps its mark until the player leaves while it is
// busy again.
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace engine {
class Collider;
}
namespace garrison::player {
class Player;
}
namespace garrison::soldiers {
class StayPoint;
}

namespace garrison::world {

class InteractionZone;

class TrainingZone : public engine::Behaviour, public engine::di::Injectable {
 public:
  static constexpr float kDefaultUpdateDelay = 0.25f;

  void Inject(engine::di::Context& context) override;
  void Construct(player::Player* player);

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // At least one spot became observed in a look.
  engine::Event<> OnYell;

  static void Reflect(engine::TypeBuilder<TrainingZone>& t);
  GARRISON_TYPE_NAME(TrainingZone)

  std::vector<engine::Ref<soldiers::StayPoint>> _points;
  float _updateDelay = kDefaultUpdateDelay;
  engine::Ref<InteractionZone> _interactionZone;

 private:
  engine::Routine YellingCoroutine();
  // Marks the busy spots not yet observed; true when any was marked.
  bool Look();
  void Yell();

  engine::Ref<player::Player> _player;
};

}  // namespace garrison::world
