/*
 * Checks the Animator component against small controllers built in code and against the loaded
 * character asset. Most tests follow one path: fill an AnimatorController, hand it to an Animator
 * on a new game object, set parameters, advance time with Evaluate or engine frames, then read
 * back the state. Each test has its own Engine, made by the fixture or the test body before the
 * first game object. Later sections cover layer weights, the flags that pick a character state,
 * and the IK callback with its per-layer goals.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/scene/asset_database.h"

namespace engine::animation {
namespace {

// The character controller as the game loads it.
AssetRef<AnimatorController> LoadCharacter() {
  // The database is reached through Engine::Current(), so the caller must already have an Engine
  // alive.
  return Engine::Current().Service<AssetDatabase>().Load<AnimatorController>("animation/character");
}

AnimatorTransition To(std::string state, std::vector<AnimatorCondition> conditions = {}) {
  AnimatorTransition t;
  t.to = std::move(state);
  t.conditions = std::move(conditions);
  return t;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // A null controller is allowed too and gives an animator with no layers, as the
  // missing-parameter test checks. The tests never delete the returned pointer.
  Animator* MakeAnimator(std::shared_ptr<AnimatorController> controller) {
    auto* go = GameObject::Create("Hero");
    return go->AddComponent<Animator>(std::move(controller));
  }
  Engine engine;
};

// ---------------------------------------------------------------- damped floats

struct DampCase {
  const char* name;
  float dampTime;
  int fps;
};
void PrintTo(const DampCase& c, std::ostream* os) { *os << c.name; }

class DampedFloatTest : public ::testing::TestWithParam<DampCase> {};

TEST_P(DampedFloatTest, FollowsTheCriticallyDampedCurveWithoutOvershoot) {
  Engine engine;
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Speed", AnimatorParameterType::Float);
  auto* a = GameObject::Create("Hero")->AddComponent<Animator>(c);

  const auto [name, dampTime, fps] = GetParam();
  const float dt = 1.0f / static_cast<float>(fps);
  // Steps in one dampTime: 3, 6, 12 and 30 for the four cases. Rounding matters because a product
  // such as 0.1f * 30 need not be an exact whole number in float, and truncation could lose a
  // step.
  const int perDamp = static_cast<int>(std::lround(dampTime * static_cast<float>(fps)));
  float previous = 0;
  // Ten damp times give ωt = 20, where the remaining gap of 21·exp(−20) is about 4e-8, well inside
  // the final 1e-5 tolerance.
  for (int i = 1; i <= 10 * perDamp; ++i) {
    a->SetFloat("Speed", 1.0f, dampTime, dt);
    const float v = a->GetFloat("Speed");
    // Never falling and never passing 1 together rule out overshoot and ringing. ASSERT ends the
    // test at the first bad step, so the failure is not repeated for the rest of the loop.
    ASSERT_GE(v, previous) << "step " << i;
    ASSERT_LE(v, 1.0f) << "step " << i;
    previous = v;
    // Gap from rest: (1 + ωt)·exp(−ωt) with ω = 2 / dampTime.
    if (i == perDamp) {
      // At t = dampTime, ωt = 2 and the gap is 3·exp(−2), about 0.406; at three damp times ωt = 6
      // leaves about 0.017.
      EXPECT_NEAR(1.0f - v, 3.0f * std::exp(-2.0f), 0.005f);
    } else if (i == 3 * perDamp) {
      EXPECT_NEAR(1.0f - v, 7.0f * std::exp(-6.0f), 0.001f);
    }
  }
  EXPECT_NEAR(previous, 1.0f, 1e-5f);
}

// The lambda makes each case name part of the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rates, DampedFloatTest,
                         ::testing::Values(DampCase{"Tenth_At30", 0.1f, 30}, DampCase{"Tenth_At60", 0.1f, 60},
                                           DampCase{"Tenth_At120", 0.1f, 120}, DampCase{"Half_At60", 0.5f, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, DampedFloatEdgeCases) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Speed", AnimatorParameterType::Float, 0.25f);
  Animator* a = MakeAnimator(c);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.25f);  // the default

  a->SetFloat("Speed", 2.0f, 0.1f, 0.0f);  // no time passed: no change
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.25f);
  a->SetFloat("Speed", 2.0f, 0.0f, 1.0f / 60);  // no damping: at once
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.0f);

  // An undamped set clears the velocity a damped run built up.
  for (int i = 0; i < 3; ++i) a->SetFloat("Speed", 10.0f, 0.1f, 1.0f / 60);
  a->SetFloat("Speed", 5.0f);
  // Value and target are both 5 here, so only velocity left from the three steps towards 10 could
  // move the value; staying at 5 shows it was cleared.
  a->SetFloat("Speed", 5.0f, 0.1f, 1.0f / 60);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 5.0f);

  // By hash, same slot.
  a->SetFloat(Animator::StringToHash("Speed"), 3.0f);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 3.0f);
}

// ---------------------------------------------------------------- triggers and states

class AnimatorTriggerTest : public AnimatorTest {
 protected:
  // Builds two states: Idle leaves for Jump when the trigger and Grounded both hold, and Jump
  // returns on exit time alone. Grounded defaults to 1, so a test that only sets the trigger can
  // jump at once.
  void SetUp() override {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Jump", AnimatorParameterType::Trigger)
        .AddParameter("Grounded", AnimatorParameterType::Bool, 1)
        .AddClip("Idle", 1.0f)
        .AddClip("Jump", 0.5f, false);
    AnimatorLayer base;
    base.name = "Base";
    AnimatorState idle{"Idle", "Idle", 1, {To("Jump", {{"Jump", AnimatorConditionMode::If, 0},
                                                        {"Grounded", AnimatorConditionMode::If, 0}})}};
    AnimatorTransition back = To("Idle");
    // Set before `back` goes into the list below, which takes a copy; a later change would not
    // reach the state.
    back.hasExitTime = true;
    AnimatorState jump{"Jump", "Jump", 1, {back}};
    base.states = {idle, jump};
    c->AddLayer(base);
    a = MakeAnimator(c);
  }
  Animator* a = nullptr;
};

TEST_F(AnimatorTriggerTest, TriggerIsConsumedOnlyByTheTransitionThatFires) {
  a->SetBool("Grounded", false);
  a->SetTrigger("Jump");
  a->Evaluate(0.1f);  // the transition's other condition fails: nothing consumed
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_TRUE(a->GetBool("Jump"));

  a->SetBool("Grounded", true);
  a->Evaluate(0.1f);
  EXPECT_EQ(a->currentStateName(), "Jump");
  EXPECT_FALSE(a->GetBool("Jump"));

  // Set while no transition of the current state tests it: it waits.
  a->SetTrigger("Jump");
  a->Evaluate(0.25f);
  EXPECT_EQ(a->currentStateName(), "Jump");
  EXPECT_TRUE(a->GetBool("Jump"));
  a->Evaluate(0.25f);  // exit time reached (0.5 s clip)
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_TRUE(a->GetBool("Jump"));
  // A step of zero time still tests conditions, so the waiting trigger fires without the clock
  // moving.
  a->Evaluate(0.0f);
  EXPECT_EQ(a->currentStateName(), "Jump");
  EXPECT_FALSE(a->GetBool("Jump"));

  a->SetTrigger("Jump");
  a->ResetTrigger("Jump");
  EXPECT_FALSE(a->GetBool("Jump"));
}

TEST_F(AnimatorTriggerTest, EngineEvaluatesBeforeLateUpdateWithTheFrameTime) {
  a->SetTrigger("Jump");
  engine.Frame();
  EXPECT_EQ(a->currentStateName(), "Jump");
  EXPECT_FALSE(a->GetBool("Jump"));
  // The frame that entered Jump adds no time to it: 15 frames of 1/60 s are 0.25 s, and 0.25 / 0.5
  // gives the normalised time 0.5.
  engine.RunFrames(15);  // 0.25 s into the half-second clip
  EXPECT_NEAR(a->currentState(0).normalizedTime, 0.5f, 1e-4f);

  a->SetEnabled(false);  // a disabled animator stands still
  engine.RunFrames(60);
  EXPECT_EQ(a->currentStateName(), "Jump");
}

TEST_F(AnimatorTriggerTest, PlayJumpsToAStateAtANormalisedTime) {
  a->Play("Jump", 0, 0.5f);
  EXPECT_EQ(a->currentStateName(), "Jump");
  EXPECT_NEAR(a->currentState(0).normalizedTime, 0.5f, 1e-6f);
  // Starting at 0.5 leaves 0.25 s of the half-second clip, which this step uses up exactly, so the
  // exit-time transition fires.
  a->Evaluate(0.25f);
  EXPECT_EQ(a->currentStateName(), "Idle");

  LogCapture log;
  a->Play("Fly");
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_TRUE(log.Contains(LogKind::Warning, "no state \"Fly\""));
}

TEST_F(AnimatorTest, MissingOrMisusedParametersWarnOnceAndChangeNothing) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Count", AnimatorParameterType::Int, 2.6f);
  Animator* a = MakeAnimator(c);
  LogCapture log;
  EXPECT_EQ(a->GetInteger("Count"), 3);  // rounded default
  a->SetBool("Nope", true);
  a->SetBool("Nope", true);
  EXPECT_FALSE(a->GetBool("Nope"));
  a->SetFloat("Count", 1.0f);  // wrong kind
  EXPECT_EQ(a->GetInteger("Count"), 3);
  // Three uses of Nope give one warning and the misuse of Count gives the other. The bare animator
  // comes after this check, so nothing it logs can change the count.
  EXPECT_EQ(log.Count(LogKind::Warning), 2u);
  EXPECT_TRUE(log.Contains("no parameter \"Nope\""));
  EXPECT_TRUE(log.Contains("\"Count\" is a int"));

  Animator* bare = MakeAnimator(nullptr);
  bare->SetBool("IsMoving", true);
  bare->Evaluate(0.1f);
  EXPECT_FALSE(bare->GetBool("IsMoving"));
  EXPECT_EQ(bare->layerCount(), 0);
}

TEST_F(AnimatorTest, BrokenControllerIsReportedOnceAndTheRestWorks) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("On", AnimatorParameterType::Bool).AddParameter("On", AnimatorParameterType::Float);
  AnimatorLayer base;
  base.name = "Base";
  base.defaultState = "Missing";
  base.states = {{"A", "NoSuchClip", 1, {To("Nowhere"), To("B", {{"Ghost", AnimatorConditionMode::If, 0}})}},
                 {"B", "", 1, {}}};
  base.anyStateTransitions = {To("B", {{"On", AnimatorConditionMode::Greater, 0}}),  // wrong mode: never holds
                              To("B", {{"On", AnimatorConditionMode::If, 0}})};
  c->AddLayer(base);

  LogCapture log;
  // Two animators share the one controller, so a report made per animator instead of per
  // controller would show up as a second error.
  Animator* a = MakeAnimator(c);
  Animator* b = MakeAnimator(c);
  a->Evaluate(0.1f);
  b->Evaluate(0.1f);
  ASSERT_EQ(log.Count(LogKind::Error), 1u);
  const std::string& msg = log.entries().front().message;
  for (const char* part : {"\"On\" is listed twice", "unknown state \"Missing\"", "unknown clip \"NoSuchClip\"",
                           "unknown state \"Nowhere\"", "unknown parameter \"Ghost\"", "does not fit"})
    EXPECT_NE(msg.find(part), std::string::npos) << part;

  EXPECT_EQ(a->currentStateName(), "A");  // the first state stands in
  // The name is listed as Bool and then as Float; SetBool and the If condition working here shows
  // that the first listing counts.
  a->SetBool("On", true);
  a->Evaluate(0.1f);
  EXPECT_EQ(a->currentStateName(), "B");
}

TEST_F(AnimatorTest, LayerWeightsStartFromTheControllerAndClamp) {
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer({"Base", 1, false, "", {}, {}}).AddLayer({"Carry", 0, false, "", {}, {}});
  Animator* a = MakeAnimator(c);
  EXPECT_EQ(a->layerCount(), 2);
  EXPECT_EQ(a->GetLayerIndex("Carry"), 1);
  EXPECT_EQ(a->GetLayerName(1), "Carry");
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);
  a->SetLayerWeight(1, 1.0f);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
  a->SetLayerWeight(1, 7.0f);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
  a->SetLayerWeight(1, -1.0f);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);

  LogCapture log;
  // Valid indices are 0 and 1, so layer 2 is out of range: the write is dropped with a warning and
  // the read gives 0.
  a->SetLayerWeight(2, 1.0f);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(2), 0.0f);
  EXPECT_TRUE(log.Contains(LogKind::Warning, "no layer 2"));
}

// ---------------------------------------------------------------- the character controller asset

struct CharacterCase {
  const char* name;
  std::vector<const char*> bools;
  const char* state;
};
void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.name; }

class CharacterControllerTest : public ::testing::TestWithParam<CharacterCase> {
 protected:
  Engine engine;
};

TEST(CharacterController, OffersTheCharacterContract) {
  Engine engine;
  auto c = LoadCharacter();
  Animator* a = GameObject::Create("Soldier")->AddComponent<Animator>(c);
  EXPECT_TRUE(a->HasParameter(Animator::StringToHash("Speed")));
  a->SetFloat("Speed", 0.5f);
  EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("Speed")), 0.5f);
  for (const char* b : {"IsMoving", "BurpeeAction", "ShootingAction", "RunningAction", "SleepAction", "EatAction",
                        "ClearingGun", "IsYelling", "IsSalute"}) {
    // A new capture for each flag, so a warning is counted against the flag that caused it.
    LogCapture log;
    a->SetBool(b, true);
    EXPECT_TRUE(a->GetBool(Animator::StringToHash(b))) << b;
    a->SetBool(b, false);
    EXPECT_EQ(log.Count(LogKind::Warning), 0u) << b;
  }
  ASSERT_GE(a->layerCount(), 2);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);
  const AnimationClip* yelling = nullptr;
  for (const auto& clip : a->runtimeAnimatorController()->animationClips())
    if (clip.name == "Yelling") yelling = &clip;
  ASSERT_NE(yelling, nullptr);
  EXPECT_GT(yelling->length, 0.0f);
}

// The flags are set before the only frame, so the controller must reach the expected state in a
// single evaluation. The error count also covers the asset itself, since broken references in a
// controller are logged as an error.
TEST_P(CharacterControllerTest, FlagsChooseTheState) {
  LogCapture log;
  Animator* a = GameObject::Create("Soldier")->AddComponent<Animator>(LoadCharacter());
  for (const char* b : GetParam().bools) a->SetBool(b, true);
  engine.Frame();
  EXPECT_EQ(a->currentStateName(0), GetParam().state);
  EXPECT_EQ(log.Count(LogKind::Error), 0u);
}

// Cases with two flags set both before the frame and so pin the priority: IsMoving with
// BurpeeAction must give Burpee, not Walk.
INSTANTIATE_TEST_SUITE_P(
    States, CharacterControllerTest,
    ::testing::Values(CharacterCase{"Nothing", {}, "Idle"}, CharacterCase{"Moving", {"IsMoving"}, "Walk"},
                      CharacterCase{"Sleeping", {"SleepAction"}, "Sleep"},
                      CharacterCase{"ClearingTheGun", {"ClearingGun"}, "ClearingGun"},
                      CharacterCase{"ActionOutranksWalking", {"IsMoving", "BurpeeAction"}, "Burpee"},
                      CharacterCase{"YellOutranksActions", {"EatAction", "IsYelling"}, "Yelling"},
                      CharacterCase{"SaluteOutranksActions", {"ShootingAction", "IsSalute"}, "Salute"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- IK

class Hands : public Behaviour, public AnimatorIKHandler {
 public:
  // The layer is recorded before the early return, so calls can be counted even when no goal is
  // placed. The x value carries the layer (1 for layer 0, 3 for layer 2), which exposes goals
  // stored on the wrong layer; the rotation weight of 3 is out of range to test clamping.
  void OnAnimatorIK(int layerIndex) override {
    layers.push_back(layerIndex);
    if (!place) return;
    auto* a = GetComponent<Animator>();
    a->SetIKPosition(AvatarIKGoal::LeftHand, {1.0f + static_cast<float>(layerIndex), 2, 3});
    a->SetIKRotation(AvatarIKGoal::LeftHand, Euler(0, 90, 0));
    a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.5f);
    a->SetIKRotationWeight(AvatarIKGoal::LeftHand, 3.0f);
  }
  void LateUpdate() override {
    auto* a = GetComponent<Animator>();
    seenInLateUpdate = a->GetIKGoal(0, AvatarIKGoal::LeftHand).positionWeight;
  }
  std::vector<int> layers;
  bool place = true;
  // Starts at -1, so a LateUpdate that never ran differs from one that read a zero weight.
  float seenInLateUpdate = -1;
};

TEST_F(AnimatorTest, IKPassStoresGoalsPerLayerForTheFrame) {
  auto c = std::make_shared<AnimatorController>();
  // The third value of each layer turns the IK pass on. Carry has it with weight 0, so the
  // expected calls {0, 2} also show that a zero-weight layer is not skipped.
  c->AddLayer({"Base", 1, true, "", {}, {}}).AddLayer({"NoIK", 1, false, "", {}, {}}).AddLayer({"Carry", 0, true, "", {}, {}});
  Animator* a = MakeAnimator(c);
  auto* hands = a->gameObject()->AddComponent<Hands>();

  engine.Frame();  // Start runs in the first frame; the IK pass too
  EXPECT_EQ(hands->layers, (std::vector<int>{0, 2}));
  EXPECT_FLOAT_EQ(hands->seenInLateUpdate, 0.5f);  // the pass ran before LateUpdate
  const IKGoalState& g = a->GetIKGoal(2, AvatarIKGoal::LeftHand);
  EXPECT_EQ(g.position, Vector3(3, 2, 3));
  EXPECT_LT(Angle(g.rotation, Euler(0, 90, 0)), 0.01f);
  EXPECT_FLOAT_EQ(g.positionWeight, 0.5f);
  EXPECT_FLOAT_EQ(g.rotationWeight, 1.0f);  // clamped
  EXPECT_FLOAT_EQ(a->GetIKGoal(1, AvatarIKGoal::LeftHand).positionWeight, 0.0f);
  EXPECT_FLOAT_EQ(a->GetIKGoal(0, AvatarIKGoal::RightFoot).positionWeight, 0.0f);

  // Goals last one pass: a frame that sets nothing leaves zero weights.
  hands->place = false;
  engine.Frame();
  EXPECT_FLOAT_EQ(a->GetIKGoal(0, AvatarIKGoal::LeftHand).positionWeight, 0.0f);

  // Outside the pass the setters are ignored, with one warning.
  LogCapture log;
  a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
  a->SetIKPosition(AvatarIKGoal::LeftHand, {9, 9, 9});
  EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
  EXPECT_EQ(log.Count(LogKind::Warning), 1u);

  // A disabled handler is skipped.
  hands->SetEnabled(false);
  hands->layers.clear();
  engine.Frame();
  EXPECT_TRUE(hands->layers.empty());
}

}  // namespace
}  // namespace engine::animation
