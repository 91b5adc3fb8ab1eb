#pragma once
// The level's registry of action places and of the three special queues
// (documents, uniforms, exit), with the checkout and the default place for
// soldiers while no place is built. The scene fixes the list.
//
// The three queues, the checkout and the default place are declared checks
// (reported when the manager wakes).
#include <vector>

#include "game/soldiers/soldier_experience_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace garrison::soldiers {

class ActionPlace;
class CheckoutActionPlace;
class ExitWaitingQueue;
class WaitingQueue;

class ActionPlacesManager : public engine::Behaviour {
 public:
  // Some registered place is built.
  bool HasOpenActivities() const;
  // One fresh interest per registered place, in registry order.
  std::vector<ActionPlaceInterest> GenerateList() const;
  // Active spots of every registered place, built or not.
  int GetActivityPointCapacity() const;

  WaitingQueue* GetDocumentQueue() const { return documents.get(); }
  WaitingQueue* GetUniformQueue() const { return uniforms.get(); }
  ExitWaitingQueue* GetExitQueue() const { return exitQueue.get(); }
  soldiers::CheckoutActionPlace* GetCheckoutActionPlace() const { return CheckoutActionPlace.get(); }
  ActionPlace* GetDefaultActionPlace() const { return DefaultActionPlace.get(); }
  const std::vector<engine::Ref<ActionPlace>>& ActionPlaces() const { return actionPlaces; }

  static void Reflect(engine::TypeBuilder<ActionPlacesManager>& t);
  GARRISON_TYPE_NAME(ActionPlacesManager)

  // Scene data.
  std::vector<engine::Ref<ActionPlace>> actionPlaces;
  engine::Ref<WaitingQueue> documents;
  engine::Ref<WaitingQueue> uniforms;
  engine::Ref<ExitWaitingQueue> exitQueue;
  engine::Ref<soldiers::CheckoutActionPlace> CheckoutActionPlace;
  engine::Ref<ActionPlace> DefaultActionPlace;
};

}  // namespace garrison::soldiers
