/*
 * Checks the animator wrapper against a real Animator placed on a child model. The tests call the
 * wrapper, step the engine and read the resulting parameters and layer weights back by name. The
 * largest group runs a yell under different interruptions and records the frame of its callback,
 * because callers depend on that callback to regain control. Frames last 1/60 s, so 60 frames make
 * one second.
 */
#include "game/player/character_animator_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player_testing.h"
#include "platform/engine/log.h"

namespace garrison::player {
namespace {

using engine::animation::Animator;
using engine::animation::AnimatorController;
using engine::animation::AnimatorParameterType;

// Spelled out as literals, so renaming a flag in the wrapper alone makes the flag tests fail.
const char* const kActionFlags[] = {"BurpeeAction", "ShootingAction", "RunningAction",
                                    "SleepAction",  "EatAction",      "ClearingGun"};

// A character whose animator sits on a child model, as in the prefab.
struct Character {
  // The animator must be in place before the wrapper is added, because the wrapper wakes inside
  // AddComponent and searches the children then.
  explicit Character(engine::Engine& engine, engine::AssetRef<AnimatorController> controller) {
    root = engine.CreateObject("Hero");
    engine::GameObject* model = engine.CreateObject("Model");
    model->transform()->SetParent(root->transform(), false);
    animator = model->AddComponent<Animator>(std::move(controller));
    wrapper = root->AddComponent<CharacterAnimatorController>();
  }
  engine::GameObject* root;
  Animator* animator;
  CharacterAnimatorController* wrapper;
};

class CharacterAnimatorTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
  engine::Engine engine;
  // Built last, since it needs the engine.
  Character hero{engine, testing::CharacterAnimatorAsset(engine)};
};

// ---------------------------------------------------------------- action flags

struct FlagCase {
  ActionType action;
  const char* flag;  // null for None
};

class ActingFlag : public CharacterAnimatorTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ActingFlag, OneActionFlagAtATimeAndYellAndSaluteUntouched) {
  const FlagCase& c = GetParam();
  hero.wrapper->PlaySalute();
  // Set on the animator directly, so no timer or callback is involved.
  hero.animator->SetBool("IsYelling", true);
  // Raising all six first proves that the call clears flags as well as setting one.
  for (const char* flag : kActionFlags) hero.animator->SetBool(flag, true);

  hero.wrapper->SetActingFlag(c.action);

  // For None the expected flag is null, so all six must read false.
  for (const char* flag : kActionFlags)
    EXPECT_EQ(hero.animator->GetBool(flag), c.flag != nullptr && std::string(flag) == c.flag) << flag;
  EXPECT_TRUE(hero.animator->GetBool("IsYelling"));
  EXPECT_TRUE(hero.animator->GetBool("IsSalute"));
  EXPECT_EQ(log.Count(engine::LogKind::Warning), 0u) << "the asset must offer every flag";
}

INSTANTIATE_TEST_SUITE_P(Actions, ActingFlag,
                         ::testing::Values(FlagCase{ActionType::None, nullptr},
                                           FlagCase{ActionType::Burpee, "BurpeeAction"},
                                           FlagCase{ActionType::Shooting, "ShootingAction"},
                                           FlagCase{ActionType::Running, "RunningAction"},
                                           FlagCase{ActionType::Eating, "EatAction"},
                                           FlagCase{ActionType::Sleeping, "SleepAction"},
                                           FlagCase{ActionType::ClearTheGun, "ClearingGun"}),
                         [](const auto& info) {
                           // gtest needs a unique name for each case, and the enum's own names
                           // provide it.
                           for (const auto& [name, value] : engine::EnumNames<ActionType>::Get())
                             if (value == info.param.action) return std::string(name);
                           return std::string("?");
                         });

// ---------------------------------------------------------------- movement and carrying

struct Walker : engine::Behaviour {
  CharacterAnimatorController* wrapper = nullptr;
  float speed = 0;
  // Called from Update, so the damping is stepped with the real frame time, once per frame.
  void Update() override { wrapper->PlayMoveAnimation(speed, speed > 0); }
};

TEST_F(CharacterAnimatorTest, SpeedIsDampedOverATenthOfASecond) {
  auto* walker = hero.root->AddComponent<Walker>();
  walker->wrapper = hero.wrapper;
  walker->speed = 4;

  engine.Frame();
  float velocity = 0;
  // The first frame must equal a single SmoothDamp step from rest over 1/60 s.
  EXPECT_NEAR(hero.animator->GetFloat("Speed"), engine::SmoothDamp(0, 4, velocity, 0.1f, 1.0f / 60.0f), 1e-5f);
  EXPECT_TRUE(hero.animator->GetBool("IsMoving"));

  // A damping time in: about 41 % of the gap left; three in: under 2 %.
  engine.RunFrames(5);
  // Six frames make 0.1 s. The gap left is about (1 + 2)·e^-2 = 0.41, so the speed is near 4 ×
  // 0.59 = 2.36.
  EXPECT_NEAR(hero.animator->GetFloat("Speed"), 4 * (1 - 0.41f), 0.15f);
  engine.RunFrames(12);
  // After 18 frames, or 0.3 s, about (1 + 6)·e^-6 = 0.017 of the gap is left. The speed is then
  // above 3.92 and must not overshoot 4.
  EXPECT_GT(hero.animator->GetFloat("Speed"), 4 * 0.98f);
  EXPECT_LE(hero.animator->GetFloat("Speed"), 4.0f);

  walker->speed = 0;
  engine.Frame();
  // The moving flag is not damped and drops in the same frame, while the speed eases down.
  EXPECT_FALSE(hero.animator->GetBool("IsMoving"));
  EXPECT_GT(hero.animator->GetFloat("Speed"), 0) << "slows down, does not stop at once";
}

TEST_F(CharacterAnimatorTest, CarryingLayerIsOnWhileHolding) {
  hero.wrapper->SetHoldLayerWeight(true);
  EXPECT_EQ(hero.animator->GetLayerWeight(CharacterAnimatorController::HoldingLayer), 1);
  hero.wrapper->SetHoldLayerWeight(false);
  EXPECT_EQ(hero.animator->GetLayerWeight(CharacterAnimatorController::HoldingLayer), 0);
}

// ---------------------------------------------------------------- yell

enum class Interrupt { None, Deactivate, Disable, Destroy };

struct YellCase {
  std::string name;
  bool clip;            // the controller has the "Yelling" clip (2 s)
  Interrupt interrupt;  // what happens 1 s into the yell
  // Frame of the callback counted from the yell's frame (-1: never).
  int callbackFrame;
};

// Has no character of its own, because each case builds one with or without the clip.
class Yell : public ::testing::TestWithParam<YellCase> {
 protected:
  engine::LogCapture log;
  engine::Engine engine;
};

// Offers the flag but no "Yelling" clip, so the lookup fails while the flag itself still works.
engine::AssetRef<AnimatorController> WithoutYellingClip() {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("IsYelling", AnimatorParameterType::Bool).AddClip("Idle", 1);
  return c;
}

TEST_P(Yell, CallbackComesSoControlReturns) {
  const YellCase& c = GetParam();
  Character hero(engine, c.clip ? testing::CharacterAnimatorAsset(engine) : WithoutYellingClip());
  engine.Frame();

  std::vector<std::string> seen;
  // Frames are counted from here, so a callback within the same frame would be recorded as 0.
  const std::int64_t start = engine::Time::frameCount();
  hero.wrapper->PlayYelling([&] {
    // Each call adds an entry, so the comparison below also catches a callback that comes twice.
    seen.push_back("callback at " + std::to_string(engine::Time::frameCount() - start) +
                   (hero.animator->GetBool("IsYelling") ? " yelling" : " quiet"));
  });
  EXPECT_TRUE(hero.animator->GetBool("IsYelling"));

  // Three seconds outlast the 2 s clip, so a late or repeated callback would still be recorded.
  for (int frame = 1; frame <= 180; ++frame) {
    engine.Frame();
    // The interruption comes after frame 60 has run and before frame 61, so a yell that ends at
    // once reports 60.
    if (frame == 60) {
      switch (c.interrupt) {
        case Interrupt::None: break;
        case Interrupt::Deactivate: hero.root->SetActive(false); break;
        case Interrupt::Disable: hero.wrapper->SetEnabled(false); break;
        case Interrupt::Destroy: engine::Destroy(hero.root); break;
      }
    }
  }
  // Returns before the checks below, because the destroyed character's animator and wrapper must
  // not be read.
  if (c.callbackFrame < 0) {
    EXPECT_TRUE(seen.empty());
    return;
  }
  // The callback runs while the flag is still up; the flag drops right after.
  EXPECT_EQ(seen, std::vector<std::string>{"callback at " + std::to_string(c.callbackFrame) + " yelling"});
  EXPECT_FALSE(hero.animator->GetBool("IsYelling"));
  EXPECT_EQ(hero.wrapper->PendingYells(), 0);
  // The warning must appear exactly when the clip is missing, and not otherwise.
  EXPECT_EQ(log.Contains(engine::LogKind::Warning, "Hero: the animator has no \"Yelling\" clip"), !c.clip);
}

// The 2 s clip gives 2 × 60 = 120 frames. A missing clip has length 0, and its timer fires one
// frame later.
INSTANTIATE_TEST_SUITE_P(
    Ends, Yell,
    ::testing::Values(YellCase{"AfterTheClipsLength", true, Interrupt::None, 120},
                      YellCase{"MissingClipEndsAfterOneFrame", false, Interrupt::None, 1},
                      YellCase{"HostDeactivatedMidYellEndsAtOnce", true, Interrupt::Deactivate, 60},
                      YellCase{"WrapperDisabledMidYellEndsAtOnce", true, Interrupt::Disable, 60},
                      YellCase{"HostDestroyedDropsTheYell", true, Interrupt::Destroy, -1}),
    [](const auto& info) { return info.param.name; });

TEST_F(CharacterAnimatorTest, SecondYellDuringTheFirstDropsTheFlagWhenTheFirstEnds) {
  int calls = 0;
  hero.wrapper->PlayYelling([&] { ++calls; });
  engine.RunSeconds(1);
  hero.wrapper->PlayYelling([&] { ++calls; });
  // At 2.05 s the first yell has ended, while the second, begun at 1 s, runs until 3 s. Both share
  // one flag, so it is already down although a callback is still pending.
  engine.RunSeconds(1.05);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(hero.animator->GetBool("IsYelling"));
  engine.RunSeconds(1);
  EXPECT_EQ(calls, 2);
}

TEST_F(CharacterAnimatorTest, YellOnAnInactiveCharacterEndsAtOnce) {
  hero.root->SetActive(false);
  int calls = 0;
  hero.wrapper->PlayYelling([&] { ++calls; });
  // No frame has run since the call, so the callback must have come from within PlayYelling
  // itself.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(hero.animator->GetBool("IsYelling"));
}

TEST(CharacterAnimatorWithoutAnimator, IsReportedAndHarmlessAndStillYells) {
  engine::LogCapture log;
  engine::Engine engine;
  auto* wrapper = engine.CreateObject("Recruit")->AddComponent<CharacterAnimatorController>();
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Recruit: animator"));
  // With no animator these calls have nothing to write to and must simply return.
  wrapper->PlayMoveAnimation(2, true);
  wrapper->SetActingFlag(ActionType::Running);
  wrapper->SetHoldLayerWeight(true);
  bool called = false;
  wrapper->PlayYelling([&] { called = true; });
  // Without an animator no clip is found, so the yell has length 0 and its callback arrives within
  // these two frames.
  engine.RunFrames(2);
  EXPECT_TRUE(called);
}

}  // namespace
}  // namespace garrison::player
