/*
 * Checks how targets, the hint manager and the off-screen indicator work together, and what each
 * shows. AddTarget wires a target to the manager and activates it, which makes its hint if an
 * indicator exists. Tests then run a frame and read text, alpha, rotation and indicator state. The
 * rounding test uses a bare hint without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player.h"
#include "game/tutorial/hint.h"
#include "game/tutorial/hint_manger.h"
#include "game/tutorial/off_screen_indicator.h"
#include "game/tutorial/target.h"
#include "platform/cameras/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/pool/object_pool.h"
#include "platform/ui/screen.h"

namespace garrison::tutorial {
namespace {

using engine::Vector3;

// A player at the origin, a hint manager with a template kept in an inactive
// holder (as prefabs keep them), fading from 5 m (transparent) to 20 m.
struct HintsFixture : ::testing::Test {
  HintsFixture() {
    // Screen state is static and would otherwise carry over from one test to the next.
    engine::ui::Screen::Reset();
    player = engine.CreateObject("Player")->AddComponent<player::Player>();
    templates = engine.CreateObject("Templates");
    templates->SetActive(false);
    hintTemplate = MakeHintTemplate();

    engine::GameObject* go = engine.CreateObject("Hints");
    go->SetActive(false);
    manager = go->AddComponent<HintManger>();
    manager->HintPrefab = hintTemplate;
    manager->distanceToShow = {5, 20};
    manager->fadeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The player is set before activation, since the manager makes no hints without one.
    manager->Construct(*player);
    go->SetActive(true);
  }

  Hint* MakeHintTemplate() {
    engine::GameObject* go = engine.CreateObject("Hint");
    go->transform()->SetParent(templates->transform(), false);
    // Each graphic gets a child object of its own under the hint, so a spawned copy brings its
    // parts along.
    auto part = [&](const char* name) {
      engine::GameObject* child = engine.CreateObject(name);
      child->transform()->SetParent(go->transform(), false);
      return child;
    };
    Hint* hint = go->AddComponent<Hint>();
    hint->hintTargetIcon = part("Icon")->AddComponent<engine::ui::Image>();
    hint->distanceToTarget = part("Distance")->AddComponent<engine::ui::Text>();
    hint->arrow = part("Arrow")->AddComponent<engine::ui::Image>();
    // Three different channel values let a test see that fading leaves the colour itself alone.
    hint->hintTargetIcon->SetColor({0.2f, 0.4f, 0.6f, 1});
    return hint;
  }

  OffScreenIndicator* AddIndicator() { return engine.CreateObject("Indicator")->AddComponent<OffScreenIndicator>(); }

  Target* AddTarget(const std::string& name, const Vector3& at, bool active = true) {
    engine::GameObject* go = engine.CreateObject(name);
    // Activating the target is what asks for a hint, and AddHint reads the icon once at that
    // point, so the icon and manager have to be set first. Passing `active` as false leaves the
    // target off, so a test can set more fields before it registers.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    Target* target = go->AddComponent<Target>();
    target->SetIcon(name + ".icon");
    target->Construct(manager);
    go->SetActive(active);
    return target;
  }

  // Can be asked about a returned hint too, because the pool keeps the object and the pointer
  // stays usable.
  bool Spawned(const Hint* hint) const { return engine::pool::ObjectPool::Get().IsSpawned(hint->gameObject()); }

  engine::LogCapture log;
  engine::Engine engine;
  player::Player* player = nullptr;
  engine::GameObject* templates = nullptr;
  Hint* hintTemplate = nullptr;
  HintManger* manager = nullptr;
};

TEST_F(HintsFixture, TargetsSwitchTheirHintAndIndicatorOnAndOff) {
  // The indicator comes first, because targets enabled without one get no hint.
  OffScreenIndicator* indicator = AddIndicator();
  Target* pad = AddTarget("pad", {0, 0, 10});

  Hint* hint = manager->HintOf(pad);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->transform()->parent(), player->transform());
  EXPECT_EQ(hint->hintTargetIcon->sprite(), "pad.icon");
  ASSERT_NE(indicator->Find(pad), nullptr);
  EXPECT_EQ(pad->indicator(), indicator->Find(pad));

  manager->AddHint(pad);  // a target keeps its one hint
  EXPECT_EQ(manager->Count(), 1);
  EXPECT_EQ(manager->HintOf(pad), hint);

  pad->SetEnabled(false);
  EXPECT_EQ(manager->HintOf(pad), nullptr);
  EXPECT_FALSE(Spawned(hint));
  EXPECT_EQ(indicator->Find(pad), nullptr);
  EXPECT_EQ(pad->indicator(), nullptr);
  manager->RemoveHint(pad);  // no hint: ignored

  pad->SetEnabled(true);  // a new hint, the old one back from the pool
  ASSERT_NE(manager->HintOf(pad), nullptr);
  EXPECT_TRUE(Spawned(manager->HintOf(pad)));
  // Two spawns have been made by now, but the pool created one object, so the second spawn reused
  // the first.
  EXPECT_EQ(engine::pool::ObjectPool::Get().CreatedCount(hintTemplate->gameObject(), player->gameObject()->scene()), 1);
  EXPECT_EQ(indicator->Count(), 1);
}

TEST_F(HintsFixture, WithoutAnIndicatorNoHintsUntilOneIsCreated) {
  Target* early = AddTarget("early", {0, 0, 10});
  // Left inactive to show that a later indicator picks up enabled targets and not every target in
  // the level.
  Target* off = AddTarget("off", {0, 0, 10}, false);
  EXPECT_EQ(manager->Count(), 0);
  EXPECT_EQ(early->indicator(), nullptr);

  // An indicator created later in the same load takes the enabled targets.
  OffScreenIndicator* indicator = AddIndicator();
  EXPECT_NE(manager->HintOf(early), nullptr);
  EXPECT_NE(indicator->Find(early), nullptr);
  EXPECT_EQ(manager->HintOf(off), nullptr);
  EXPECT_EQ(indicator->Count(), 1);

  // Once it is gone, targets report to nobody again.
  engine::Destroy(indicator->gameObject());
  // Gives the destruction a frame to take effect before the target is switched again.
  engine.Frame();
  early->SetEnabled(false);
  // Registration happens on enabling, so the target is switched off and on to make it try again
  // with no indicator there.
  early->SetEnabled(true);
  EXPECT_EQ(manager->HintOf(early), nullptr);
  EXPECT_EQ(early->indicator(), nullptr);
}

TEST(HintText, ShowsWholeMetresRoundingHalvesToEven) {
  // This hint has neither icon nor arrow, and its missing parts are reported when it wakes; the
  // capture is in place to take such messages.
  engine::LogCapture log;
  engine::Engine engine;
  Hint* hint = engine.CreateObject("Hint")->AddComponent<Hint>();
  hint->distanceToTarget = engine.CreateObject("Distance")->AddComponent<engine::ui::Text>();
  const struct {
    float metres;
    const char* text;
  } cases[] = {{2.5f, "2m"}, {3.5f, "4m"}, {12.2f, "12m"}, {0.4f, "0m"}, {99.5f, "100m"}};
  for (const auto& c : cases) {
    hint->SetDistance(c.metres);
    EXPECT_EQ(hint->distanceToTarget->text(), c.text) << c.metres;
  }
}

TEST_F(HintsFixture, EachFrameHintsShowDistanceFadeAndFaceTheirTarget) {
  AddIndicator();
  // The expected alpha is (distance - 5) / 15, clamped to 0..1 and passed through a linear curve.
  // At 12.5 m that is 7.5 / 15 = 0.5, and the text rounds to "12m". At 30 m the raw 25 / 15 is
  // clamped to 1. The points {3, 0, 4} and {0, 12, 16} lie exactly 5 m and 20 m away.
  const struct {
    const char* name;
    Vector3 at;
    const char* text;
    float alpha;
  } cases[] = {
      {"at_fade_start", {3, 0, 4}, "5m", 0},
      {"half_way", {0, 0, 12.5f}, "12m", 0.5f},
      {"at_fade_end", {0, 12, 16}, "20m", 1},
      {"beyond", {-30, 0, 0}, "30m", 1},
  };
  std::vector<Target*> targets;
  for (const auto& c : cases) targets.push_back(AddTarget(c.name, c.at));
  engine.Frame();

  for (std::size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    Hint* hint = manager->HintOf(targets[i]);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->distanceToTarget->text(), cases[i].text);
    EXPECT_NEAR(hint->hintTargetIcon->color().a, cases[i].alpha, 1e-4f);
    EXPECT_NEAR(hint->distanceToTarget->color().a, cases[i].alpha, 1e-4f);
    EXPECT_NEAR(hint->arrow->color().a, cases[i].alpha, 1e-4f);
    EXPECT_FLOAT_EQ(hint->hintTargetIcon->color().b, 0.6f);  // only the alpha changes
    const Vector3 forward = hint->transform()->forward();
    // The player stands at the origin, so the direction to a target is simply its normalised
    // position.
    const Vector3 way = engine::Normalized(cases[i].at);
    EXPECT_NEAR(forward.x, way.x, 1e-4f);
    EXPECT_NEAR(forward.y, way.y, 1e-4f);
    EXPECT_NEAR(forward.z, way.z, 1e-4f);
  }

  // Hints follow the player: the distance is measured from where it is now.
  player->transform()->SetPosition({0, 0, 2.5f});
  engine.Frame();
  EXPECT_EQ(manager->HintOf(targets[1])->distanceToTarget->text(), "10m");

  // An empty fade range gives the curve's start.
  manager->distanceToShow = {7, 7};
  engine.Frame();
  // This target is 30 m away, far beyond 7, yet its hint is transparent: equal ends give the curve
  // input 0 at any distance.
  EXPECT_NEAR(manager->HintOf(targets[3])->arrow->color().a, 0, 1e-4f);
}

// The main camera at the origin looks along +Z on a 1080 x 1920 screen; the
// indicator keeps edge arrows 50 px inside the border.
TEST_F(HintsFixture, IndicatorShowsABoxOnScreenAndAnEdgeArrowOffScreen) {
  engine::GameObject* cameraObject = engine.CreateObject("Main Camera");
  // Nothing hands the camera to the indicator, so the tag marks it as the main one.
  cameraObject->SetTag(engine::cameras::kMainCameraTag);
  cameraObject->AddComponent<engine::cameras::Camera>();
  OffScreenIndicator* indicator = AddIndicator();

  using Mode = TargetIndicator::Mode;
  // Positions are in pixels with y pointing up. The centre is (540, 960), and the 50 px margin
  // puts the right edge at 1080 - 50 = 1030 and the top at 1920 - 50 = 1870. Angles count from
  // pointing right: 90 is up and 180 is left. The last point is behind the camera, where a plain
  // perspective divide would mirror it to the right, so the left edge is expected.
  const struct {
    const char* name;
    Vector3 at;
    bool needBox;
    Mode mode;
    engine::Vector2 position;
    float angle;  // arrows only
  } cases[] = {
      {"in_view", {0, 0, 10}, true, Mode::Box, {540, 960}, 0},
      {"in_view_without_box", {0, 0, 10}, false, Mode::Hidden, {540, 960}, 0},
      {"far_right", {100, 0, 10}, true, Mode::Arrow, {1030, 960}, 0},
      {"far_up", {0, 100, 10}, true, Mode::Arrow, {540, 1870}, 90},
      {"behind_on_the_left", {-1, 0, -10}, true, Mode::Arrow, {50, 960}, 180},
  };
  std::vector<Target*> targets;
  for (const auto& c : cases) {
    // Created inactive so that the box flag and colour are in place before the target registers.
    targets.push_back(AddTarget(c.name, c.at, false));
    targets.back()->needBoxIndicator = c.needBox;
    targets.back()->targetColor = {0, 1, 0, 1};
    targets.back()->gameObject()->SetActive(true);
  }
  engine.Frame();

  for (std::size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const TargetIndicator* state = indicator->Find(targets[i]);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->mode, cases[i].mode);
    // The distance label goes with a box or an arrow alike. The distance and colour are kept up to
    // date for a hidden target too, so they are checked for each case.
    EXPECT_EQ(state->showDistance, cases[i].mode != Mode::Hidden);
    EXPECT_NEAR(state->distance, engine::Magnitude(cases[i].at), 1e-3f);
    EXPECT_EQ(state->color, (engine::Color{0, 1, 0, 1}));
    // A hidden target has nothing to draw, so the position listed for that case is not compared.
    if (cases[i].mode == Mode::Hidden) continue;
    EXPECT_NEAR(state->screenPosition.x, cases[i].position.x, 0.5f);
    EXPECT_NEAR(state->screenPosition.y, cases[i].position.y, 0.5f);
    if (cases[i].mode == Mode::Arrow) EXPECT_NEAR(state->arrowAngle, cases[i].angle, 0.5f);
  }

  // The camera turns round: the target that was in view gets an arrow.
  cameraObject->transform()->SetRotation(engine::Euler(0, 180, 0));
  engine.Frame();
  EXPECT_EQ(indicator->Find(targets[0])->mode, Mode::Arrow);
  EXPECT_EQ(indicator->Find(targets[4])->mode, Mode::Box);
}

}  // namespace
}  // namespace garrison::tutorial
