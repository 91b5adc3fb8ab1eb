/*
 * Answers questions about the scene's list of action places by walking it afresh on each call, so
 * nothing is cached and a place built a moment ago counts at once.
 */
#include "game/soldiers/action_places_manager.h"

#include "game/soldiers/action_place.h"
#include "game/soldiers/soldier_spawner.h"
#include "game/soldiers/checkout_action_place.h"
#include "game/soldiers/exit_waiting_queue.h"
#include "game/soldiers/waiting_queue.h"
#include "platform/engine/log.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(ActionPlacesManager);

void ActionPlacesManager::Reflect(engine::TypeBuilder<ActionPlacesManager>& t) {
  // The list is the one field not marked Required; while it is empty, the queries below give
  // false, an empty list and 0.
  t.Field("actionPlaces", &ActionPlacesManager::actionPlaces)
      .Field("documents", &ActionPlacesManager::documents).Required()
      .Field("uniforms", &ActionPlacesManager::uniforms).Required()
      .Field("exitQueue", &ActionPlacesManager::exitQueue).Required()
      .Field("CheckoutActionPlace", &ActionPlacesManager::CheckoutActionPlace).Required()
      .Field("DefaultActionPlace", &ActionPlacesManager::DefaultActionPlace).Required();
}

bool ActionPlacesManager::HasOpenActivities() const {
  for (const auto& place : actionPlaces)
    if (place && place->IsBuilded()) return true;
  return false;
}

std::vector<ActionPlaceInterest> ActionPlacesManager::GenerateList() const {
  std::vector<ActionPlaceInterest> list;
  list.reserve(actionPlaces.size());
  // An empty slot is not skipped as in the other two loops: it becomes an interest with a null
  // place, so both lists match index for index.
  for (const auto& place : actionPlaces) list.emplace_back(place.get());
  return list;
}

int ActionPlacesManager::GetActivityPointCapacity() const {
  int capacity = 0;
  for (const auto& place : actionPlaces)
    if (place) capacity += place->GetActiveStayPointsCount();
  return capacity;
}

}  // namespace garrison::soldiers
