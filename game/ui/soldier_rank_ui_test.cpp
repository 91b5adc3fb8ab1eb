/*
 * Checks the rank label in two settings: wired by hand in RankLabelFixture, and as it comes in the
 * soldier prefab. The hand-wired tests invoke the trigger's events directly and then run the
 * engine for a set time, comparing scale, position and alpha with values worked out from the
 * easing. The prefab tests go through the real assets and physics instead, so they also cover the
 * scene data and the trigger's contact with a body.
 */
#include "game/ui/soldier_rank_ui.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/soldiers/action_place.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/soldier_experience_controller.h"
#include "game/ui/world_rortation_updater.h"
#include "game/world/trigger.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_geometry.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_data_testing.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {
namespace {

constexpr float kGrow = 1;  // scaleDuraiton
constexpr float kShown = 0.7f;

// A label as the soldier prefab has it: an icon under a growing part, a
// text with its start and end points, and the soldier's trigger.
struct RankLabelFixture : ::testing::Test {
  RankLabelFixture() {
    engine::GameObject* root = engine.CreateObject("Label");
    // Inactive while the fields are filled in, so that Start finds playerTrigger already set when
    // the object is activated below.
    root->SetActive(false);
    label = root->AddComponent<SoldierRankUI>();
    engine::GameObject* part = Child("Content", root);
    // Hidden from the outset: a grow starts from the current scale, so the tests need a known 0
    // here.
    part->transform()->SetLocalScale(engine::Vector3(0));
    icon = Child("Icon", part)->AddComponent<engine::render::SpriteRenderer>();
    engine::GameObject* text = Child("Text", root);
    exp = text->AddComponent<engine::ui::Text>();
    exp->SetColor({1, 1, 1, 0});
    engine::GameObject* from = Child("Start", root);
    from->transform()->SetLocalPosition({0, 1, 0});
    engine::GameObject* to = Child("End", root);
    to->transform()->SetLocalPosition({0, 3, 0});
    trigger = engine.CreateObject("Yell")->AddComponent<world::Trigger>();

    label->rankIcon = icon;
    label->content = part->transform();
    label->playerTrigger = trigger;
    label->scaleDuraiton = kGrow;
    label->defaultScale = kShown;
    label->addedEXP = exp;
    label->textValueContetnt = text->transform();
    label->startPosition = from->transform();
    label->endPosition = to->transform();
    label->textEffectDuration = 1;
    label->endScale = 3;
    // Linear curves make the expected values plain proportions of the elapsed time: a quarter of
    // the duration gives a quarter of the way.
    label->scaleCurve = label->fadeCurve = label->moveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    root->SetActive(true);
    engine.RunFrames(1);  // Start: the trigger's handlers
  }
  engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* g = engine.CreateObject(name);
    g->transform()->SetParent(parent->transform(), false);
    return g;
  }
  float Scale() const { return label->content->localScale().x; }
  engine::Transform* TextPart() const { return label->textValueContetnt.get(); }

  engine::Engine engine;
  engine::LogCapture log;
  SoldierRankUI* label = nullptr;
  engine::render::SpriteRenderer* icon = nullptr;
  engine::ui::Text* exp = nullptr;
  world::Trigger* trigger = nullptr;
};

// A recruit has no rank sprite until it wears its uniform: asking the label
// to show does nothing, and a shrink already running goes on.
TEST_F(RankLabelFixture, ShowWithoutASpriteDoesNothing) {
  // Asked both directly and through the trigger, as both paths end in the same sprite check.
  label->Show();
  trigger->OnInteractionEnter.Invoke(nullptr);
  engine.RunSeconds(kGrow + 0.2);
  EXPECT_EQ(Scale(), 0);
  // No tween was ever stored, which shows the request stopped before ScaleContent rather than
  // growing to 0.
  EXPECT_FALSE(label->ScaleTween().valid());

  // Set by hand, because without a sprite Show cannot bring the content to this size.
  label->content->SetLocalScale(engine::Vector3(kShown));
  label->Hide();
  engine.RunSeconds(kGrow / 2);
  // Comes midway through the shrink, at a scale of about 0.35. Had Show killed the tween, the
  // content would stay at that size and the last check would fail.
  label->Show();
  engine.RunSeconds(kGrow / 2 + 0.1);
  EXPECT_NEAR(Scale(), 0, 1e-6);
}

// One step of a scenario: the player enters or leaves, then the engine runs for the given seconds.
struct Contact {
  bool enter;
  float thenSeconds;
};
struct ContactCase {
  // Also becomes the test's name through the generator at the end of the instantiation, so it may
  // hold only letters, digits and underscores and must be unique in the suite.
  const char* name;
  std::vector<Contact> contacts;
  float scale;  // at the end
};

class RankIconContacts : public RankLabelFixture, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(RankIconContacts, TheIconGrowsWhileThePlayerStandsBy) {
  label->SetRankUI("ranks/private");
  // Steps run back to back on one label, so each starts from the scale the step before it left.
  for (const Contact& c : GetParam().contacts) {
    (c.enter ? trigger->OnInteractionEnter : trigger->OnInteractionExit).Invoke(nullptr);
    engine.RunSeconds(c.thenSeconds);
  }
  EXPECT_NEAR(Scale(), GetParam().scale, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Label, RankIconContacts,
    ::testing::Values(ContactCase{"EnterGrowsToTheDefaultScale", {{true, kGrow + 0.1f}}, kShown},
                      // InOutCubic is at half way at half time.
                      ContactCase{"HalfTheGrowIsHalfTheScale", {{true, kGrow / 2}}, kShown / 2},
                      ContactCase{"LeavingShrinksToNothing", {{true, kGrow + 0.1f}, {false, kGrow + 0.1f}}, 0},
                      ContactCase{"ComingBackGrowsAgain",
                                  {{true, kGrow + 0.1f}, {false, kGrow + 0.1f}, {true, kGrow + 0.1f}},
                                  kShown}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving during the grow shrinks from the size reached: no jump to the
// full size or to nothing.
TEST_F(RankLabelFixture, LeavingDuringTheGrowShrinksFromTheCurrentScale) {
  label->SetRankUI("ranks/private");
  trigger->OnInteractionEnter.Invoke(nullptr);
  engine.RunSeconds(kGrow / 2);
  const float reached = Scale();
  // The two bounds prove the exit really falls in mid-grow, at about 0.35, well away from both 0
  // and 0.7; otherwise the checks below would say nothing about interruption.
  ASSERT_GT(reached, 0.1f);
  ASSERT_LT(reached, kShown - 0.1f);
  trigger->OnInteractionExit.Invoke(nullptr);
  engine.RunFrames(1);
  // InOutCubic starts very slowly, so one frame into the shrink the scale has barely moved, while
  // a jump to 0 or to 0.7 would miss by about 0.35.
  EXPECT_NEAR(Scale(), reached, 0.01f);
  engine.RunFrames(1);
  EXPECT_LT(Scale(), reached);
  // With the two frames above this exceeds the full duration: a shrink from a partial size still
  // takes the whole scaleDuraiton, not a share of it.
  engine.RunSeconds(kGrow);
  EXPECT_NEAR(Scale(), 0, 1e-6);
}

TEST_F(RankLabelFixture, AGainFliesItsTextFromTheStartToTheEndAndFades) {
  label->PlayExpAnimation(5);
  EXPECT_EQ(exp->text(), "+5 exp");
  // Read before a frame has run: the start values must be in place as soon as the call returns, or
  // the text could be drawn once where the last flight left it.
  EXPECT_EQ(TextPart()->localPosition(), engine::Vector3(0, 1, 0));
  EXPECT_EQ(TextPart()->localScale(), engine::Vector3(0));
  EXPECT_EQ(exp->color().a, 1);
  // Half of the 1 s flight: y is 1 + 0.5 * (3 - 1) = 2, the scale 0.5 * 3 = 1.5 and the alpha 1 -
  // 0.5 = 0.5.
  engine.RunSeconds(0.5);
  EXPECT_NEAR(TextPart()->localPosition().y, 2, 0.05);
  EXPECT_NEAR(TextPart()->localScale().x, 1.5, 0.05);
  EXPECT_NEAR(exp->color().a, 0.5, 0.05);
  // 1.1 s in all, past the end of the flight, so the end values must hold after the tweens finish.
  engine.RunSeconds(0.6);
  EXPECT_NEAR(TextPart()->localPosition().y, 3, 1e-4);
  EXPECT_NEAR(TextPart()->localScale().x, 3, 1e-4);
  EXPECT_NEAR(exp->color().a, 0, 1e-4);
}

// A second gain in flight restarts the text from the start point; it then
// runs its own whole flight.
TEST_F(RankLabelFixture, ASecondGainRestartsTheText) {
  label->PlayExpAnimation(5);
  engine.RunSeconds(0.5);
  // The first flight is halfway and has 0.5 s left, so for that time both sets of tweens write to
  // the same text.
  label->PlayExpAnimation(7);
  EXPECT_EQ(exp->text(), "+7 exp");
  EXPECT_EQ(TextPart()->localPosition(), engine::Vector3(0, 1, 0));
  EXPECT_EQ(TextPart()->localScale(), engine::Vector3(0));
  EXPECT_EQ(exp->color().a, 1);
  engine.RunSeconds(0.75);  // the first flight has ended meanwhile
  // Only the second flight's clock counts: 0.75 s in, y is 1 + 0.75 * 2 = 2.5 and the alpha 1 -
  // 0.75 = 0.25. The first flight, ending 0.5 s after the restart, must not have left the text at
  // y 3 or alpha 0.
  EXPECT_NEAR(TextPart()->localPosition().y, 2.5, 0.05);
  EXPECT_NEAR(exp->color().a, 0.25, 0.05);
  engine.RunSeconds(0.35);
  EXPECT_NEAR(TextPart()->localPosition().y, 3, 1e-4);
  EXPECT_NEAR(exp->color().a, 0, 1e-4);
}

TEST(RankLabelData, ALabelWithoutItsIconIsReportedAndStaysHarmless) {
  engine::Engine engine;
  engine::LogCapture log;
  engine::GameObject* g = engine.CreateObject("Label");
  // No field data is passed, so the references stay unset; the calls below then pass through the
  // null checks of every public method that acts on the label.
  auto* label = engine::testing::AddFromData<SoldierRankUI>(*g);
  EXPECT_FALSE(label->FieldsValid());
  EXPECT_TRUE(log.Contains("Label: rankIcon is not set"));
  label->SetRankUI("ranks/private");
  label->Show();
  label->Hide();
  label->PlayExpAnimation(3);
  EXPECT_TRUE(label->Icon().empty());
}

// ---------------------------------------------------------------- the soldier prefab

struct SoldierPrefab : ::testing::Test {
  // The order of these members matters: db and templ are initialised from the engine, so it must
  // be declared before them.
  engine::Engine engine;
  engine::LogCapture log;
  engine::AssetDatabase& db = engine.Service<engine::AssetDatabase>();
  engine::GameObject* templ = db.LoadPrefab("prefabs/soldiers/soldier");
};

// Every rank of the ladder has an icon drawn as a shape of its own.
TEST_F(SoldierPrefab, EveryRankHasAnIconOfItsOwnShape) {
  auto* experience = templ->GetComponent<soldiers::SoldierExperienceController>();
  ASSERT_NE(experience, nullptr);
  // Fixes the length of the ladder, so the loop below cannot pass by running over an empty list.
  ASSERT_EQ(experience->soldierRanks.size(), 4u);
  auto shapes = engine::render::SpriteShapes::LoadFrom(db);
  std::set<engine::render::SpriteShape> seen;
  for (const auto& rank : experience->soldierRanks) {
    const engine::render::SpriteShapeEntry* entry = shapes->Find(rank.RankIcon);
    ASSERT_NE(entry, nullptr) << rank.RankIcon;
    // insert reports false in second when the shape is already in the set, so two ranks sharing a
    // shape fail here even if their sprite names differ.
    EXPECT_TRUE(seen.insert(entry->shape).second) << rank.RankIcon;
  }
}

// The label of a soldier from the prefab: hidden at first, growing when a
// character on the player's layer walks into the soldier's trigger, turned
// to the camera's angle whatever way the soldier faces.
TEST_F(SoldierPrefab, ThePlayerWalkingUpGrowsTheRankIcon) {
  // Works on an instance, with the template as its source.
  engine::GameObject* soldierObject = engine::Instantiate(templ);
  auto* soldier = soldierObject->GetComponent<soldiers::Soldier>();
  SoldierRankUI* label = soldier->RankUI();
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->FieldsValid());
  EXPECT_EQ(label->content->localScale(), engine::Vector3(0));
  // An odd facing, so that a label merely inheriting the soldier's rotation would fail the angle
  // check below.
  soldierObject->transform()->SetRotation(engine::Euler(0, 130, 0));
  // Needed before the approach, since without a sprite the contact would not grow the icon.
  label->SetRankUI("ranks/corporal");

  engine::GameObject* player = engine.CreateObject("Player");
  player->AddComponent<engine::KinematicBody>();
  player->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
  // Starts well clear of the soldier; the frames that follow show that the label does not open
  // without a contact.
  player->transform()->SetPosition({6, 0, 0});
  engine.RunFrames(3);
  EXPECT_EQ(label->content->localScale(), engine::Vector3(0));

  player->transform()->SetPosition({0.5f, 0.5f, 0});
  // Uses the prefab's own duration, so retuning it does not break the test; the extra 0.2 s leaves
  // time for physics to report the contact.
  engine.RunSeconds(label->scaleDuraiton + 0.2);
  EXPECT_NEAR(label->content->localScale().x, label->defaultScale, 1e-4);
  const auto* facing = label->GetComponent<WorldRortationUpdater>();
  ASSERT_NE(facing, nullptr);
  // Compares world rotations, so the soldier's 130 degree turn must have been cancelled out by the
  // updater.
  EXPECT_LT(engine::Angle(label->transform()->rotation(), engine::EulerToQuaternion(facing->targetRotation)), 0.01f);

  player->transform()->SetPosition({6, 0, 0});
  engine.RunSeconds(label->scaleDuraiton + 0.2);
  EXPECT_NEAR(label->content->localScale().x, 0, 1e-6);
}

}  // namespace
}  // namespace garrison::ui
