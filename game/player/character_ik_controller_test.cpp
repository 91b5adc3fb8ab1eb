/*
 * Runs PlayerIKController inside an engine instance and checks what reaches the animator and the
 * inertia component. IKRig builds the model, hand targets and controller; each test then changes
 * goals or inertia, advances time by frames or seconds, and compares weights, poses and logged
 * errors. The run times are chosen against the tween lengths, so changing a fade time means
 * changing them too.
 */
#include "game/player/character_ik_controller.h"

#include <gtest/gtest.h>

#include "game/player/player_testing.h"
#include "platform/engine/log.h"

namespace garrison::player {
namespace {

using engine::animation::Animator;
using engine::animation::BodyInertia;

// A model with an animator (the character asset, IK pass on the base layer),
// hand targets and an IK controller listing `goals`.
struct IKRig {
  IKRig(engine::Engine& engine, std::vector<AvatarIKGoal> goals) {
    // Awake reads ikSettingsList and the inertia reference, which are filled in after
    // AddComponent, so the whole model is put together inside one batch.
    engine.BeginBatch();
    model = engine.CreateObject("Model");
    animator = model->AddComponent<Animator>(testing::CharacterAnimatorAsset(engine));
    for (AvatarIKGoal goal : goals) {
      engine::GameObject* target = engine.CreateObject("Target");
      target->transform()->SetParent(model->transform(), false);
      // The target hangs under the model, so this is an offset from it: with the model at (2, 0,
      // 0) the target's world position is (2, 1, 0.5).
      target->transform()->SetLocalPosition({0, 1, 0.5f});
      IKSettings s;
      s.avatarIKGoal = goal;
      s.defaultIKTarget = target->transform();
      ik.push_back(s);
    }
    inertia = model->AddComponent<BodyInertia>();
    controller = model->AddComponent<PlayerIKController>();
    controller->ikSettingsList = ik;
    // Without this reference Awake would log an error, and the test that expects zero errors would
    // fail.
    controller->SetInertiaIK(inertia);
    engine.EndBatch({model});
  }
  engine::GameObject* model;
  Animator* animator;
  BodyInertia* inertia;
  PlayerIKController* controller;
  std::vector<IKSettings> ik;
};

TEST(CharacterIK, ADuplicateGoalIsReportedAtLoadAndLeavesTheCharacterUnposed) {
  // The capture is created before the rig because the duplicate is logged while the rig is being
  // built.
  engine::LogCapture log;
  engine::Engine engine;
  IKRig rig(engine, {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand});
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Model: ikSettingsList[2]: the goal LeftHand is listed twice"));
  EXPECT_FALSE(rig.controller->enabled());

  // Still harmless to drive: the first entry of each goal answers.
  rig.controller->ChangeWorkIK(AvatarIKGoal::LeftHand, true);
  rig.controller->ChangeIKWeight(AvatarIKGoal::LeftHand, 1, 0.1f);
  // Longer than the 0.1 s tween, so the weight has reached its end value when it is checked.
  engine.RunSeconds(0.2);
  EXPECT_EQ(rig.controller->Settings(AvatarIKGoal::LeftHand)->ikWeight, 1);
  EXPECT_EQ(rig.animator->GetIKGoal(0, AvatarIKGoal::LeftHand).positionWeight, 0) << "no IK pass while switched off";
}

TEST(CharacterIK, WorkingGoalsArePlacedInTheIKPass) {
  engine::LogCapture log;
  engine::Engine engine;
  IKRig rig(engine, {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand});
  // Moving the model away from the origin makes local and world coordinates differ, so the
  // position check below shows that the pass writes world ones.
  rig.model->transform()->SetPosition({2, 0, 0});
  rig.controller->ChangeWorkIK(AvatarIKGoal::RightHand, true);
  rig.controller->ChangeIKWeight(AvatarIKGoal::RightHand, 0.6f, 0.1f);
  engine.RunSeconds(0.2);

  const auto& right = rig.animator->GetIKGoal(0, AvatarIKGoal::RightHand);
  EXPECT_FLOAT_EQ(right.positionWeight, 0.6f);
  EXPECT_FLOAT_EQ(right.rotationWeight, 0.6f);
  EXPECT_EQ(right.position, engine::Vector3(2, 1, 0.5f));
  // LeftHand is listed but was never set working, so the pass skips it.
  EXPECT_EQ(rig.animator->GetIKGoal(0, AvatarIKGoal::LeftHand).positionWeight, 0) << "goals start off";
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

TEST(CharacterIK, WeightChangeOfZeroTimeStillCompletesAndReportsItsEnd) {
  engine::LogCapture log;
  engine::Engine engine;
  IKRig rig(engine, {AvatarIKGoal::LeftFoot});
  std::vector<float> updates;
  int ends = 0;
  rig.controller->ChangeIKWeight(AvatarIKGoal::LeftFoot, 1, 0, [&](float w) { updates.push_back(w); },
                                 [&] { ++ends; });
  // One frame is enough because a change time of 0 is raised to 0.01 s.
  engine.Frame();
  EXPECT_EQ(ends, 1);
  ASSERT_FALSE(updates.empty());
  EXPECT_EQ(updates.back(), 1);

  // A goal that is not listed is reported, not a crash.
  rig.controller->ChangeIKWeight(AvatarIKGoal::RightHand, 1, 0);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Model: ChangeIKWeight: the goal RightHand is not in ikSettingsList"));
}

TEST(PlayerIK, EnableInertiaRightAfterDisableRisesFromTheLowWeightOverHalfASecond) {
  engine::LogCapture log;
  engine::Engine engine;
  // No goals are listed, as the inertia methods do not use the goal table.
  IKRig rig(engine, {});
  engine.Frame();
  // The resets are compared with a count taken after the first frame, so resets during start-up do
  // not matter.
  const int resets = rig.inertia->resetCount();

  rig.controller->DisableInertia();
  EXPECT_FLOAT_EQ(rig.inertia->weight(), 0.05f);
  rig.controller->EnableInertia();
  EXPECT_EQ(rig.inertia->resetCount(), resets + 1);
  // Half of the 0.5 s fade, so the weight must lie strictly between its two ends; the next run
  // brings the total to 0.52 s, just past the end.
  engine.RunSeconds(0.25);
  EXPECT_GT(rig.inertia->weight(), 0.05f);
  EXPECT_LT(rig.inertia->weight(), 1);
  engine.RunSeconds(0.27);
  EXPECT_FLOAT_EQ(rig.inertia->weight(), 1);

  // Disabling mid-rise stops the rise.
  rig.controller->DisableInertia();
  rig.controller->EnableInertia();
  engine.Frame();
  rig.controller->DisableInertia();
  // Longer than a whole fade: a tween that survived DisableInertia would have lifted the weight to
  // 1 by now.
  engine.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(rig.inertia->weight(), 0.05f);
}

}  // namespace
}  // namespace garrison::player
