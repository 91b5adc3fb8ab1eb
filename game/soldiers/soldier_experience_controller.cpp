/*
 * Keeps one soldier's experience and rank, and ranks the action places by how much it wants each.
 * Init builds the interest list and rolls the likings, which then stay fixed for that life, while
 * scores are recomputed at each GetActivityPrioQueue call from the place's present condition.
 * AddEXP reports through events, which the soldier uses to refresh its badge.
 */
#include "game/soldiers/soldier_experience_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(SoldierExperienceController);

void SoldierExperienceController::Reflect(engine::TypeBuilder<SoldierExperienceController>& t) {
  t.Field("soldierRanks", &SoldierExperienceController::soldierRanks).NotEmpty()
      .Field("minMaxInterestPoint", &SoldierExperienceController::minMaxInterestPoint);
}

void SoldierExperienceController::Init(ActionPlacesManager* manager) {
  actionPlacesManager = manager;
  // Without a manager the list is empty, so the soldier has no place to choose.
  interestQueue = manager ? manager->GenerateList() : std::vector<ActionPlaceInterest>{};
  currentRankIndex = 0;
  currentEXP = 0;
  for (ActionPlaceInterest& interest : interestQueue) {
    const float liking = engine::Random::Range(minMaxInterestPoint.x, minMaxInterestPoint.y);
    interest.SetActionInterestPoints(engine::i32::FromFloat(liking));
  }
}

void SoldierExperienceController::AddEXP(int amount) {
  currentEXP = engine::i32::Add(currentEXP, amount);
  OnEXPChanged.Invoke(amount);
  const int ranks = static_cast<int>(soldierRanks.size());
  // With targets 10, 20 and 30, a first gain of 25 leaves rank 0 for rank 1; the next gain, even
  // of 1, reaches rank 2, where the ladder ends.
  if (currentRankIndex + 1 < ranks && currentEXP >= soldierRanks[static_cast<std::size_t>(currentRankIndex)].TargetEXP) {
    ++currentRankIndex;
    OnRankChanged.Invoke();
  }
}

std::string SoldierExperienceController::CurrentRankSprite() const {
  if (currentRankIndex < 0 || currentRankIndex >= static_cast<int>(soldierRanks.size())) return {};
  return soldierRanks[static_cast<std::size_t>(currentRankIndex)].RankIcon;
}

float SoldierExperienceController::GetInterestPointCalculator(const ActionPlaceInterest& interest) const {
  // 64 bits are needed because the closed penalty is already the lowest int, and adding −15 to it
  // would overflow. A built place liked 40, used last and with a queue malus of 5 scores 40 − 15 −
  // 5 = 20.
  std::int64_t base = interest.actionPlaceInterestPoint;
  if (interest.wasUsedResently) base += USE_RESENTLY_POINTS;
  ActionPlace* place = interest.actionPlace.get();
  if (!place || !place->IsBuilded()) base += ACTION_POINT_CLOSED;
  const float adjust = place ? place->GetAcitonQueueAdjustPoint() : 0.0f;
  return static_cast<float>(base) - adjust;
}

std::vector<ActionPlaceInterest>& SoldierExperienceController::GetActivityPrioQueue() {
  std::vector<std::pair<float, ActionPlaceInterest>> scored;
  scored.reserve(interestQueue.size());
  for (ActionPlaceInterest& interest : interestQueue)
    scored.emplace_back(GetInterestPointCalculator(interest), std::move(interest));
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < scored.size(); ++i) interestQueue[i] = std::move(scored[i].second);
  return interestQueue;
}

void SoldierExperienceController::SetAllUnused() {
  for (ActionPlaceInterest& interest : interestQueue) interest.wasUsedResently = false;
}

}  // namespace garrison::soldiers
