#pragma once
// A soldier's experience, its rank on the level's rank ladder, and its
// liking of each action place.
//
// Experience is a running total; reaching the current rank's TargetEXP
// promotes once per gain (a gain past two thresholds promotes now and again
// at the next gain); the last rank never promotes.
//
// Each place gets a score when the soldier looks for work: its liking, −15
// when it is the place chosen last, −2147483648 when it is not built (the
// sum is exact, so an unbuilt place always scores below every built one),
// less the place's queue malus read live. The list is sorted in place,
// highest first; equal scores keep the order of the previous sort.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace garrison::soldiers {

class ActionPlace;
class ActionPlacesManager;

// One rung of the rank ladder.
struct SoldierRank {
  std::string RankIcon;  // sprite name of the badge
  int TargetEXP = 0;     // total experience at which this rank is left

  static void Reflect(engine::TypeBuilder<SoldierRank>& t) {
    t.Field("RankIcon", &SoldierRank::RankIcon).Field("TargetEXP", &SoldierRank::TargetEXP);
  }
};

// A soldier's liking of one place.
struct ActionPlaceInterest {
  engine::Ref<ActionPlace> actionPlace;
  int actionPlaceInterestPoint = 0;
  bool wasUsedResently = false;

  ActionPlaceInterest() = default;
  explicit ActionPlaceInterest(ActionPlace* place) : actionPlace(place) {}
  void SetActionInterestPoints(int points) { actionPlaceInterestPoint = points; }
};

class SoldierExperienceController : public engine::Behaviour {
 public:
  static constexpr int USE_RESENTLY_POINTS = -15;
  static constexpr int ACTION_POINT_CLOSED = -2147483647 - 1;

  // A new life: rank 0, no experience, a fresh interest list with a random
  // liking per place in [minMaxInterestPoint.x, .y], truncated toward zero.
  void Init(ActionPlacesManager* manager);
  void AddEXP(int amount);

  int RankIndex() const { return currentRankIndex; }
  int CurrentEXP() const { return currentEXP; }
  // The current rank's badge; empty without a ladder.
  std::string CurrentRankSprite() const;

  float GetInterestPointCalculator(const ActionPlaceInterest& interest) const;
  // The interest list sorted in place by score, highest first (stable).
  std::vector<ActionPlaceInterest>& GetActivityPrioQueue();
  void SetAllUnused();
  const std::vector<ActionPlaceInterest>& InterestQueue() const { return interestQueue; }

  // Raised by AddEXP only.
  engine::Event<> OnRankChanged;
  engine::Event<int> OnEXPChanged;

  static void Reflect(engine::TypeBuilder<SoldierExperienceController>& t);
  GARRISON_TYPE_NAME(SoldierExperienceController)

  // Scene data.
  std::vector<SoldierRank> soldierRanks;
  engine::Vector2 minMaxInterestPoint{0, 0};

 private:
  ActionPlacesManager* actionPlacesManager = nullptr;
  int currentEXP = 0;
  int currentRankIndex = 0;
  std::vector<ActionPlaceInterest> interestQueue;
};

}  // namespace garrison::soldiers
