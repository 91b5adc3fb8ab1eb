/*
 * Runs agents frame by frame through a real engine on a freshly baked square surface, then checks
 * where they stand, how fast they went and what their path reports. The fixture bakes the surface
 * before the test body starts, so tests that add walls bake again before they plan. Most walks go
 * through RunUntil, whose callback both samples the agent and decides when to stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/physics/physics_testing.h"
#include "platform/navigation/navigation_testing.h"

namespace engine::navigation::testing {
namespace {

struct AgentTest : ::testing::Test {
  // The engine is declared first because the scene is built from it; members are destroyed in
  // reverse order, so it also outlives the scene.
  Engine engine;
  NavigationScene scene{engine};
  AgentTest() { scene.Surface(30); }

  // Runs frames until `done` or `seconds` of game time ran out.
  template <class F>
  void RunUntil(F done, float seconds = 20) {
    // Counts 60 frames to the second, so the default limit is 1200 frames. The callback runs
    // before each frame and therefore also sees the state before the first step. Running out of
    // time is no failure in itself; the checks after the call have to notice it.
    for (int i = 0; i < seconds * 60 && !done(); ++i) engine.Frame();
  }
  // Also true for an agent without a path, so a test must assert that SetDestination worked first,
  // or RunUntil would return at once.
  static bool Standing(const NavMeshAgent* a) { return a->remainingDistance() == 0; }
};

TEST_F(AgentTest, WalksRoundAWallAndStopsExactlyOnTheDestination) {
  scene.Wall("Wall", {0, 0, 0}, {2, 2, 8});
  // The wall came after the bake: rebake so it counts.
  engine.FindObjectOfType<NavMeshSurface>()->BuildNavMesh();
  auto* a = scene.Agent("A", {-5, 0, 0});
  EXPECT_EQ(a->remainingDistance(), 0) << "no path yet";
  ASSERT_TRUE(a->SetDestination({5, 0.3f, 0}));
  EXPECT_EQ(a->destination(), Vector3(5, 0, 0)) << "the goal projected on the mesh";
  EXPECT_TRUE(a->hasPath());
  EXPECT_FLOAT_EQ(a->remainingDistance(), a->path().length()) << "the new path's length at once";
  // The straight line is 10 long. Round the wall's corners at x -1 and 1, z 4 it is at least 5.66
  // + 2 + 5.66 = 13.3, so more than 10.5 shows that the path goes round.
  EXPECT_GT(a->remainingDistance(), 10.5f);

  float fastest = 0, lastRemaining = a->remainingDistance();
  bool shrinking = true;
  RunUntil([&] {
    fastest = std::max(fastest, glm::length(a->velocity()));
    const Vector3 p = a->transform()->position();
    // The wall reaches 1 in x and 4 in z from its centre. The extra 0.3 checks that the agent's
    // centre keeps some distance from the faces too.
    EXPECT_FALSE(std::abs(p.x) < 1.3f && std::abs(p.z) < 4.3f) << "inside the wall at " << p.x << ", " << p.z;
    shrinking = shrinking && a->remainingDistance() <= lastRemaining + 1e-4f;
    lastRemaining = a->remainingDistance();
    return Standing(a);
  });
  EXPECT_TRUE(shrinking);
  EXPECT_EQ(a->transform()->position(), Vector3(5, 0, 0)) << "exactly on the destination";
  EXPECT_LE(fastest, a->speed() + 1e-3f);
  EXPECT_GT(fastest, a->speed() - 0.1f) << "reaches full speed on a long way";
  // Velocity is the last step's displacement over its time, so it can still be above 0 on the
  // frame of arrival. One more step without movement brings it to 0.
  engine.Frame();
  EXPECT_EQ(a->velocity(), vec::zero) << "and stands";
  EXPECT_EQ(a->remainingDistance(), 0);
  EXPECT_EQ(a->transform()->position(), Vector3(5, 0, 0));
  // Turned towards its last heading (+x, round the far end of the wall).
  EXPECT_GT(glm::dot(a->transform()->forward(), vec::right), 0.5f);
}

TEST_F(AgentTest, BrakesToArriveAndAStoppingDistanceStopsShort) {
  auto* a = scene.Agent("A", {-5, 0, 0});
  a->SetStoppingDistance(1.5f);
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  std::vector<float> speeds;
  RunUntil([&] {
    speeds.push_back(glm::length(a->velocity()));
    return Standing(a);
  });
  // The goal is at 5 and the stopping distance 1.5, so the agent should stand at 5 - 1.5 = 3.5.
  // Stopping up to 0.1 early is accepted, but only 0.001 too far.
  const float x = a->transform()->position().x;
  EXPECT_NEAR(x, 3.5f, 0.1f);
  EXPECT_LE(x, 3.5f + 1e-3f);
  ASSERT_GE(speeds.size(), 3u);
  // The callback stores the speed before it tests for standing, so the last entry belongs to the
  // frame that ended the walk and the one before it to the approach. The size check above keeps
  // this index valid.
  EXPECT_LT(speeds[speeds.size() - 2], a->speed() / 2) << "slowed down before the stop";
}

TEST_F(AgentTest, PartialPathDestinationIsItsEnd) {
  // The four walls overlap at their corners and close the pen: north and south cover x from 5 -
  // 3.2 = 1.8 to 8.2, and west and east cover the same range in z. The goal inside still has mesh
  // near it but cannot be reached, which gives a partial path instead of a failure.
  scene.Wall("North", {5, 0, 8}, {6.4f, 2, 0.4f});
  scene.Wall("South", {5, 0, 2}, {6.4f, 2, 0.4f});
  scene.Wall("West", {2, 0, 5}, {0.4f, 2, 6.4f});
  scene.Wall("East", {8, 0, 5}, {0.4f, 2, 6.4f});
  engine.FindObjectOfType<NavMeshSurface>()->BuildNavMesh();
  auto* a = scene.Agent("A", {-5, 0, 5});
  ASSERT_TRUE(a->SetDestination({4, 0, 5}));
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
  // For a partial path the destination is replaced by the path's end, so arrival is checked
  // against this value and not against the requested point.
  const Vector3 end = a->destination();
  EXPECT_FALSE(end.x > 2 && end.x < 8 && end.z > 2 && end.z < 8) << "outside the pen";
  RunUntil([&] { return Standing(a); });
  EXPECT_EQ(a->transform()->position(), a->destination());
}

TEST_F(AgentTest, FailedDestinationLeavesNoPath) {
  auto* a = scene.Agent("A", {-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  engine.RunFrames(10);
  // The surface ends 15 from the centre and the projection reaches 1 further in x, so 100 has no
  // mesh point near. The failed call must also drop the path that was being walked.
  EXPECT_FALSE(a->SetDestination({100, 0, 0}));
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), 0);
  // Taken after the failed call while the agent was under way, so the equality below means that it
  // stops dead and does not coast.
  const Vector3 at = a->transform()->position();
  engine.RunFrames(10);
  EXPECT_EQ(a->transform()->position(), at);
}

struct PriorityCase {
  // Becomes part of the generated test's name, so it must be unique and hold only characters that
  // GoogleTest accepts there.
  const char* name;
  int first, second;
  bool firstYields;
};

struct PriorityTest : AgentTest, ::testing::WithParamInterface<PriorityCase> {};

// Two agents head-on: only the one with the greater priority number gives
// way; the other walks its straight line.
TEST_P(PriorityTest, OnlyTheLessImportantGivesWay) {
  const auto& c = GetParam();
  auto* a = scene.Agent("A", {-6, 0, 0}, c.first);
  auto* b = scene.Agent("B", {6, 0, 0.01f}, c.second);
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  ASSERT_TRUE(b->SetDestination({-6, 0, 0.01f}));
  float swerveA = 0, swerveB = 0;
  RunUntil([&] {
    // Each swerve is measured from the agent's own line, z 0 for A and 0.01 for B. The maximum is
    // kept because both are back on their lines when they arrive.
    swerveA = std::max(swerveA, std::abs(a->transform()->position().z));
    swerveB = std::max(swerveB, std::abs(b->transform()->position().z - 0.01f));
    return Standing(a) && Standing(b);
  });
  NavMeshAgent* yielder = c.firstYields ? a : b;
  const float yielded = c.firstYields ? swerveA : swerveB;
  const float kept = c.firstYields ? swerveB : swerveA;
  EXPECT_LT(kept, 0.02f) << "the more important one keeps its line";
  EXPECT_GT(yielded, 0.5f) << yielder->gameObject()->name() << " steps aside";
  EXPECT_GE(Distance(a->transform()->position(), b->transform()->position()), 1.0f);
}

// The pair 101 and 100 is run both ways round to show that numbers of 100 and more are compared as
// given; if they were capped at 100, the two would tie. The third case does the same with small
// numbers.
INSTANTIATE_TEST_SUITE_P(Priorities, PriorityTest,
                         ::testing::Values(PriorityCase{"OneHundredOneYieldsToOneHundred", 101, 100, true},
                                           PriorityCase{"OneHundredKeepsItsLine", 100, 101, false},
                                           PriorityCase{"LowNumbersAreMoreImportant", 50, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentTest, StandingAgentsAreNeverPushed) {
  // By priority alone the post would give way, since 10 is below its 99. Having no path is what
  // must hold it in place, although the walker's line passes only 0.05 from its centre.
  auto* post = scene.Agent("Post", {0, 0, 0}, 99);
  auto* walker = scene.Agent("Walker", {-6, 0, 0.05f}, 10);
  ASSERT_TRUE(walker->SetDestination({6, 0, 0.05f}));
  RunUntil([&] { return Standing(walker); });
  EXPECT_EQ(post->transform()->position(), vec::zero);
}

TEST_F(AgentTest, WarpMovesOntoTheMeshAndClearsThePath) {
  auto* a = scene.Agent("A", {-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  engine.RunFrames(5);
  // The height of 0.5 is inside the projection box's 2, so the agent lands on the ground at y 0.
  // The later warp to x 80 finds no mesh and must leave the position as it is.
  EXPECT_TRUE(a->Warp({2, 0.5f, 3}));
  EXPECT_EQ(a->transform()->position(), Vector3(2, 0, 3));
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), 0);
  EXPECT_FALSE(a->Warp({80, 0, 0}));
  EXPECT_EQ(a->transform()->position(), Vector3(2, 0, 3));
  // These frames would show movement if the old path had survived the warp.
  engine.RunFrames(5);
  EXPECT_EQ(a->transform()->position(), Vector3(2, 0, 3));
}

TEST_F(AgentTest, ATransformMovedByOtherCodeIsWarpedThere) {
  auto* a = scene.Agent("A", {-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  engine.RunFrames(5);
  a->transform()->SetPosition({0, 0, 6});
  // The crowd notices the moved transform in its next step, so a frame has to run before the new
  // plan.
  engine.Frame();
  EXPECT_EQ(a->transform()->position(), Vector3(0, 0, 6));
  // And plans from there.
  ASSERT_TRUE(a->SetDestination({0, 0, 8}));
  // From z 6 to z 8 is 2. A plan from the agent's old place near x -5 would be much longer.
  EXPECT_NEAR(a->remainingDistance(), 2, 1e-3f);
}

TEST_F(AgentTest, OffTheAgentLeavesTheCrowdAndOnItPlansAgain) {
  auto* a = scene.Agent("A", {-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  engine.RunFrames(20);
  // No frame runs before the checks below: path, remaining distance and velocity must be cleared
  // by the call itself.
  a->SetEnabled(false);
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), 0);
  EXPECT_EQ(a->velocity(), vec::zero);
  EXPECT_FALSE(a->SetDestination({0, 0, 5}));
  EXPECT_EQ(a->destination(), Vector3(0, 0, 5)) << "stored";
  const Vector3 at = a->transform()->position();
  engine.RunFrames(20);
  EXPECT_EQ(a->transform()->position(), at);

  a->SetEnabled(true);
  EXPECT_FALSE(a->hasPath()) << "the stored destination is not pursued";
  engine.RunFrames(5);
  EXPECT_EQ(a->transform()->position(), at);
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  RunUntil([&] { return Standing(a); });
  EXPECT_EQ(a->transform()->position(), Vector3(0, 0, 5));

  // Deactivating the object must take the agent out of the crowd just as disabling the component
  // does.
  a->gameObject()->SetActive(false);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination({5, 0, 5}));
}

// Switched on again, an agent starts where its transform is (the nearest
// mesh point), wherever other code put it while it was off: a soldier that
// acted at an offset or ran a lap walks on from where it stands.
TEST_F(AgentTest, SwitchedOnAgainItStartsAtItsTransform) {
  auto* a = scene.Agent("A", {-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  engine.RunFrames(20);
  a->SetEnabled(false);
  // Only the last position before the agent is switched on counts; this one is replaced by (2, 0,
  // 6) below.
  a->transform()->SetPosition({3, 0.6f, 4});
  engine.RunFrames(5);
  a->transform()->SetPosition({2, 0, 6});
  a->SetEnabled(true);
  EXPECT_EQ(a->transform()->position(), Vector3(2, 0, 6));
  EXPECT_TRUE(a->isOnNavMesh());
  engine.RunFrames(5);
  EXPECT_EQ(a->transform()->position(), Vector3(2, 0, 6)) << "stands there";
  ASSERT_TRUE(a->SetDestination({2, 0, 9}));
  EXPECT_NEAR(a->remainingDistance(), 3, 1e-3f) << "and plans from there";

  // Above the mesh, or beyond its edge: the nearest mesh point.
  a->SetEnabled(false);
  a->transform()->SetPosition({-3, 0.5f, 1});
  a->SetEnabled(true);
  EXPECT_EQ(a->transform()->position(), Vector3(-3, 0, 1));
  a->SetEnabled(false);
  // The surface ends at 15, but the bake pulls the mesh edge in by the agent radius. So 14.9 is
  // off the mesh yet within the projection's reach of 1, and the agent is put on the edge,
  // expected between 14.2 and 14.6.
  a->transform()->SetPosition({14.9f, 0, 1});
  a->SetEnabled(true);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_LT(a->transform()->position().x, 14.6f);
  EXPECT_GT(a->transform()->position().x, 14.2f);
}

// Switched off, an agent is still a body: the colliders on and below it go
// on pairing, so its trigger hears a character come and go, and a static
// trigger hears the agent when other code moves it in.
TEST_F(AgentTest, SwitchedOffItStaysABodyForTriggers) {
  physics::testing::Journal journal;
  auto has = [&](const std::string& entry) { return std::find(journal.begin(), journal.end(), entry) != journal.end(); };
  auto* a = scene.Agent("Soldier", {0, 0, 0});
  a->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.3f);
  GameObject* yell = scene.Object("Yell");
  // The trigger is a child of the soldier, so it moves along and belongs to the soldier's body.
  yell->transform()->SetParent(a->transform(), false);
  auto* yellCollider = yell->AddComponent<SphereCollider>();
  yellCollider->SetRadius(1.2f);
  yellCollider->SetIsTrigger(true);
  yell->AddComponent<physics::testing::TriggerRecorder>(&journal);
  GameObject* pad = scene.Object("Pad", {0, 0, -6});
  auto* padCollider = pad->AddComponent<BoxCollider>();
  padCollider->SetSize({2, 2, 2});
  padCollider->SetIsTrigger(true);
  pad->AddComponent<physics::testing::TriggerRecorder>(&journal);
  GameObject* player = scene.Object("Player", {6, 0, 0});
  player->AddComponent<KinematicBody>();
  player->AddComponent<SphereCollider>()->SetRadius(0.3f);
  a->SetEnabled(false);
  engine.RunFrames(3);
  // The player is 6 away, beyond the summed radii 1.2 + 0.3 = 1.5. The soldier's own sphere does
  // overlap the trigger, but both belong to one body.
  EXPECT_TRUE(journal.empty());

  // At 0.8 the player is inside the 1.5 at which the spheres touch; going back to 6 must give the
  // exit.
  player->transform()->SetPosition({0.8f, 0, 0});
  engine.RunFrames(3);
  EXPECT_TRUE(has("Yell.Enter(Player)"));
  player->transform()->SetPosition({6, 0, 0});
  engine.RunFrames(3);
  EXPECT_TRUE(has("Yell.Exit(Player)"));

  // The centre of the pad, which covers z from -7 to -5.
  a->transform()->SetPosition({0, 0, -6});
  engine.RunFrames(3);
  EXPECT_TRUE(has("Pad.Enter(Soldier)"));
  EXPECT_FALSE(has("Yell.Enter(Soldier)")) << "one body: its own colliders never pair";
}

TEST_F(AgentTest, NoStepAtTimeScaleZero) {
  auto* a = scene.Agent("A", {-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  // Gets the agent moving first, so the zero velocity below must come from the steps without time
  // and not from an agent that never started.
  engine.RunFrames(5);
  engine.time().timeScale = 0;
  const Vector3 at = a->transform()->position();
  engine.RunFrames(5);
  EXPECT_EQ(a->transform()->position(), at);
  EXPECT_EQ(a->velocity(), vec::zero);
}

// The crowd step runs after the frame's routines and before its tweens.
TEST_F(AgentTest, NavigationPhaseRunsAfterRoutinesBeforeTweens) {
  auto* a = scene.Agent("A", {-5, 0, 0});
  std::vector<std::string> journal;
  auto where = [&] { return a->transform()->position().x; };
  float beforeRoutine = 0, inRoutine = 0, inTweens = 0;
  struct Host : Behaviour {};
  auto* host = scene.Object("Host")->AddComponent<Host>();
  engine.Frame();
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  engine.RunFrames(3);
  // A coroutine lambda reads its captures through the closure object, so the closure is kept in a
  // named local that must live for as long as the routine is resumed.
  auto routine = [&]() -> Routine {
    for (;;) {
      co_await NextFrame();
      journal.push_back("routine");
      inRoutine = where();
    }
  };
  host->StartRoutine(routine());
  const int nav = engine.AddPhaseHook(Phase::Navigation, [&] { journal.push_back("navigation"); });
  const int tw = engine.AddPhaseHook(Phase::Tweens, [&] {
    journal.push_back("tweens");
    inTweens = where();
  });
  // Samples the position at the start of the frame. With the samples from the routine and the
  // tween hook it shows in which part of this one frame the agent moved.
  const int in = engine.AddPhaseHook(Phase::Input, [&] { beforeRoutine = where(); });
  engine.Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"routine", "navigation", "tweens"}));
  EXPECT_EQ(inRoutine, beforeRoutine) << "agents have not moved yet when routines run";
  EXPECT_GT(inTweens, inRoutine) << "they have by the tweens";
  // The hooks capture locals by reference, so they are removed before those go out of scope.
  engine.RemovePhaseHook(nav);
  engine.RemovePhaseHook(tw);
  engine.RemovePhaseHook(in);
}

}  // namespace
}  // namespace engine::navigation::testing
