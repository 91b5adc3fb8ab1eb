/*
 * Checks promotion by gained experience and the choice of the next place by score, on a small
 * level of two places and two queues. The fixture's members are built in declaration order, so the
 * places and queues exist before the manager that takes them, and the manager before the
 * controller. Helpers overwrite the drawn likings and the used marks, which lets a test state
 * exact scores. The parameterised test at the end keeps the random draw and checks its range
 * instead.
 */
#include "game/soldiers/soldier_experience_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/soldiers/action_places.h"
#include "game/soldiers/soldiers_testing.h"
#include "platform/engine/random.h"

namespace garrison::soldiers {
namespace {

struct ExperienceTest : ::testing::Test, testing::SoldiersFixture {
  BarracksActionPlace* running = MakePlace<BarracksActionPlace>("Running", {0, 0, 0}, 1, true);
  BarracksActionPlace* shooting = MakePlace<BarracksActionPlace>("Shooting", {5, 0, 0}, 1, true);
  WaitingQueue* documents = MakeQueue("Documents", {0, 0, 5});
  WaitingQueue* uniforms = MakeQueue("Uniforms", {0, 0, 8});
  ActionPlacesManager* manager = MakeManager({running, shooting}, documents, uniforms, nullptr, running);
  // The object stays inactive until its ranks are filled in, so the component does not come up
  // with an empty rank list, which its field check rejects.
  SoldierExperienceController* experience = [this] {
    engine::GameObject* go = engine.CreateObject("Experience");
    go->SetActive(false);
    auto* e = go->AddComponent<SoldierExperienceController>();
    e->soldierRanks = {{"private", 10}, {"corporal", 25}, {"sergeant", 1000}};
    go->SetActive(true);
    e->Init(manager);
    return e;
  }();
  std::vector<int> rankChanges;  // the rank after each change
  std::vector<int> gains;
  ExperienceTest() {
    experience->OnRankChanged.Subscribe([this] { rankChanges.push_back(experience->RankIndex()); });
    experience->OnEXPChanged.Subscribe([this](int amount) { gains.push_back(amount); });
  }
  // Writes through the controller's read-only view to replace the drawn likings. An entry that is
  // not the running track counts as the shooting range, which holds only while the manager has
  // these two places.
  void Liking(int runningLiking, int shootingLiking) {
    for (auto& i : const_cast<std::vector<ActionPlaceInterest>&>(experience->InterestQueue()))
      i.SetActionInterestPoints(i.actionPlace.get() == running ? runningLiking : shootingLiking);
  }
  // A place without an entry gives 0, which is also a possible real score.
  float ScoreOf(ActionPlace* place) {
    for (const auto& i : experience->InterestQueue())
      if (i.actionPlace.get() == place) return experience->GetInterestPointCalculator(i);
    return 0;
  }
  // Asking for the priority queue sorts it, so this call can change the order that later ties
  // start from.
  ActionPlace* First() { return experience->GetActivityPrioQueue().front().actionPlace.get(); }
  // Clears the old marks first, so that just the given place counts as used last.
  void MarkUsed(ActionPlace* place) {
    experience->SetAllUnused();
    for (auto& i : const_cast<std::vector<ActionPlaceInterest>&>(experience->InterestQueue()))
      if (i.actionPlace.get() == place) i.wasUsedResently = true;
  }
};

TEST_F(ExperienceTest, ThresholdsAreTotalsAndOnePromotionAGain) {
  // The total of 10 meets the first rank's threshold, and 10 + 15 = 25 meets the second's. A
  // threshold belongs to the rank being left, and reaching it exactly is enough.
  experience->AddEXP(10);
  EXPECT_EQ(experience->RankIndex(), 1);
  experience->AddEXP(15);
  EXPECT_EQ(experience->RankIndex(), 2);
  EXPECT_EQ(rankChanges, (std::vector<int>{1, 2}));
  EXPECT_EQ(experience->CurrentRankSprite(), "sergeant");
  // On the last rank experience grows without promotions.
  experience->AddEXP(5000);
  EXPECT_EQ(experience->RankIndex(), 2);
  EXPECT_EQ(rankChanges.size(), 2u);
  EXPECT_EQ(gains, (std::vector<int>{10, 15, 5000}));
}

TEST_F(ExperienceTest, AGainPastTwoThresholdsPromotesNowAndAgainAtTheNextGain) {
  // 30 is past both 10 and 25, yet one gain moves one rank. The next point makes 31, still past
  // 25, and brings the second promotion.
  experience->AddEXP(30);
  EXPECT_EQ(experience->RankIndex(), 1);
  experience->AddEXP(1);
  EXPECT_EQ(experience->RankIndex(), 2);
}

TEST_F(ExperienceTest, ThePlaceChosenLastLosesToAQueueFreeOne) {
  Liking(7, 5);
  MarkUsed(running);
  // Liking 7 less 15 for being used last gives -8, while the unused range keeps its plain 5.
  EXPECT_FLOAT_EQ(ScoreOf(running), -8);
  EXPECT_FLOAT_EQ(ScoreOf(shooting), 5);
  EXPECT_EQ(First(), shooting);
  // Three soldiers queued at the shooting range at 5 points each: 5 − 15 =
  // −10, and the running track (−8) wins.
  shooting->pointPerSoldierInQueue = 5;
  WaitingQueue* line = MakeQueue("Shooting line", {5, 0, 3});
  shooting->_waitingQueue = line;
  for (int i = 0; i < 3; ++i) line->Add(MakeSoldier("Q" + std::to_string(i), {9, 0, 9}));
  EXPECT_FLOAT_EQ(ScoreOf(shooting), -10);
  EXPECT_EQ(First(), running);
}

TEST_F(ExperienceTest, AnUnbuiltPlaceScoresBelowEveryBuiltOneEvenNegativeAndUsedLast) {
  buildings[shooting].building->SetActive(false);
  Liking(-5, -5);
  MarkUsed(shooting);
  // The running track scores -5 - 1 × 1000 = -1005, and the unbuilt range must still come out
  // lower.
  running->pointPerSoldierInQueue = 1000;  // a built place with a long malus
  WaitingQueue* line = MakeQueue("Running line", {0, 0, 3});
  running->_waitingQueue = line;
  line->Add(MakeSoldier("Q", {9, 0, 9}));
  EXPECT_EQ(First(), running);
  EXPECT_LT(ScoreOf(shooting), ScoreOf(running));
  EXPECT_LT(ScoreOf(shooting), 0.0f);  // no wrap-around to a large positive score
}

TEST_F(ExperienceTest, EqualScoresKeepThePreviousOrderAcrossSorts) {
  Liking(3, 3);
  EXPECT_EQ(First(), running);
  EXPECT_EQ(First(), running);
  // A change moves the shooting range ahead; equal again, it stays ahead.
  Liking(3, 4);
  EXPECT_EQ(First(), shooting);
  // The sort starts from the order the last one left, so the tie at 3 keeps the shooting range in
  // front.
  Liking(3, 3);
  EXPECT_EQ(First(), shooting);
}

struct LikingCase {
  const char* name;
  engine::Vector2 range;
  int low, high;
};

struct LikingTest : ExperienceTest, ::testing::WithParamInterface<LikingCase> {};

TEST_P(LikingTest, LikingsAreDrawnInTheRangeAndTruncatedTowardZero) {
  const LikingCase& c = GetParam();
  experience->minMaxInterestPoint = c.range;
  // A fixed seed makes the draws repeat, so the exact lowest and highest values can be expected.
  engine::Random::InitState(7);
  // Both start far outside the tested ranges, so the first liking drawn replaces them.
  int lowest = 1 << 30, highest = -(1 << 30);
  for (int i = 0; i < 400; ++i) {
    // Init draws the likings anew on each round.
    experience->Init(manager);
    for (const auto& interest : experience->InterestQueue()) {
      lowest = std::min(lowest, interest.actionPlaceInterestPoint);
      highest = std::max(highest, interest.actionPlaceInterestPoint);
    }
  }
  EXPECT_EQ(lowest, c.low);
  EXPECT_EQ(highest, c.high);
  EXPECT_EQ(experience->RankIndex(), 0);
  EXPECT_EQ(experience->CurrentEXP(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ranges, LikingTest,
                         ::testing::Values(LikingCase{"ZeroToTen", {0, 10}, 0, 9},
                                           LikingCase{"OnePoint", {4, 4}, 4, 4},
                                           LikingCase{"NegativeTowardZero", {-2.5f, -0.5f}, -2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace garrison::soldiers
