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
  t.Field("actionPlaces", &ActionPlacesManager::actionPlaces)
      .Field("documents", &ActionPlacesManager::documents)
      .Field("uniforms", &ActionPlacesManager::uniforms)
      .Field("exitQueue", &ActionPlacesManager::exitQueue)
      .Field("CheckoutActionPlace", &ActionPlacesManager::CheckoutActionPlace)
      .Field("DefaultActionPlace", &ActionPlacesManager::DefaultActionPlace);
}

void ActionPlacesManager::Awake() {
  auto missing = [this](bool set, const char* field) {
    if (!set) engine::Log::Errorf("{}: {} is not set", name(), field);
  };
  missing(static_cast<bool>(documents), "documents");
  missing(static_cast<bool>(uniforms), "uniforms");
  missing(static_cast<bool>(exitQueue), "exitQueue");
  missing(static_cast<bool>(CheckoutActionPlace), "CheckoutActionPlace");
  missing(static_cast<bool>(DefaultActionPlace), "DefaultActionPlace");
}

bool ActionPlacesManager::HasOpenActivities() const {
  for (const auto& place : actionPlaces)
    if (place && place->IsBuilded()) return true;
  return false;
}

std::vector<ActionPlaceInterest> ActionPlacesManager::GenerateList() const {
  std::vector<ActionPlaceInterest> list;
  list.reserve(actionPlaces.size());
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
