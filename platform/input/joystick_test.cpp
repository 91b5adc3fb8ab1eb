/*
 * Feeds input to a joystick, runs engine frames and checks its value, knob, ring and press and
 * release counts. The fixture builds the canvas, area, ring and knob and counts the events; a test
 * then feeds pointers, keys or a virtual joystick value and calls Frame() before it reads the
 * effect. Fed state carries over between frames, so a key stays held until the test lets it go.
 */
#include "platform/input/joystick.h"

#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/ui/ui_testing.h"

namespace engine::input {
namespace {

// A full-screen floating joystick with a 200 px ring (radius 100).
struct JoystickFixture {
  JoystickFixture() {
    ui::Screen::SetSize(1080, 1920);
    GameObject* canvas = ui::testing::MakeCanvas("Canvas");
    GameObject* area = GameObject::Create("Joystick");
    area->transform()->SetParent(canvas->transform(), false);
    auto* rt = area->AddComponent<ui::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    area->AddComponent<ui::Image>();
    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->SetParent(area->transform(), false);
    ring->AddComponent<ui::RectTransform>()->SetSizeDelta({200, 200});
    GameObject* knob = GameObject::Create("Knob");
    knob->transform()->SetParent(ring->transform(), false);
    knob->AddComponent<ui::RectTransform>()->SetSizeDelta({50, 50});
    // The area is off while the component is added and wired, so the joystick is first enabled
    // with background and handle already set.
    area->SetActive(false);
    stick = area->AddComponent<Joystick>();
    stick->background = ring->GetComponent<ui::RectTransform>();
    stick->handle = knob->GetComponent<ui::RectTransform>();
    area->SetActive(true);
    stick->onPress.Subscribe([this] { ++presses; });
    stick->onRelease.Subscribe([this] { ++releases; });
  }
  // The screen size isn't part of the fixture's own engine, so it is put back for tests that run
  // later in the same process.
  ~JoystickFixture() { ui::Screen::Reset(); }
  InputSystem& input() { return engine.Service<InputSystem>(); }
  GameObject* ring() { return stick->background->gameObject(); }

  Engine engine;
  Joystick* stick = nullptr;
  int presses = 0;
  int releases = 0;
};

void ExpectVec(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

struct DragCase {
  const char* name;
  Vector2 offset;  // from the press point, pixels
  float deadZone;
  JoystickAxes axes;
  Vector2 expected;
};

class JoystickDragTest : public ::testing::TestWithParam<DragCase> {
 protected:
  JoystickFixture f;
};

TEST_P(JoystickDragTest, ValueIsTheDragInRingRadii) {
  const auto& c = GetParam();
  f.stick->deadZone = c.deadZone;
  f.stick->axes = c.axes;
  const Vector2 press{300, 400};
  // Press and move both arrive before the frame. The floating ring centres on the press point, so
  // the value is the offset over 100: {-30, -40} gives {-0.3, -0.4}.
  f.input().FeedPointerDown(kMousePointer, press);
  f.input().FeedPointerMove(kMousePointer, press + c.offset);
  f.engine.Frame();
  ExpectVec(f.stick->Direction(), c.expected);
  // The knob sits at the value times the ring's radius.
  ExpectVec(f.stick->handle->anchoredPosition(), c.expected * 100.0f);
}

// {200, 200} is {2, 2} in radii, 2.83 long, and shrinks to 0.7071 on each axis. With a dead zone
// of 0.2, {10, 0} is 0.1 long and reads 0, while {30, 0} reads the full 0.3, not a value rescaled
// from the zone's edge. HorizontalOnly drops y and leaves x at 0.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDragTest,
    ::testing::Values(DragCase{"Right", {50, 0}, 0, JoystickAxes::Both, {0.5f, 0}},
                      DragCase{"DownLeft", {-30, -40}, 0, JoystickAxes::Both, {-0.3f, -0.4f}},
                      DragCase{"BeyondTheRingIsClampedToOne", {0, 300}, 0, JoystickAxes::Both, {0, 1}},
                      DragCase{"DiagonalBeyondTheRingHasLengthOne", {200, 200}, 0, JoystickAxes::Both,
                               {0.70710678f, 0.70710678f}},
                      DragCase{"InsideTheDeadZoneReadsZero", {10, 0}, 0.2f, JoystickAxes::Both, {0, 0}},
                      DragCase{"OutsideTheDeadZone", {30, 0}, 0.2f, JoystickAxes::Both, {0.3f, 0}},
                      DragCase{"HorizontalOnly", {30, 40}, 0, JoystickAxes::Horizontal, {0.3f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Joystick, FloatingRingAppearsAtThePressAndGoesOnRelease) {
  JoystickFixture f;
  EXPECT_FALSE(f.ring()->activeSelf());
  f.input().FeedPointerDown(kMousePointer, {300, 400});
  f.engine.Frame();
  EXPECT_TRUE(f.ring()->activeSelf());
  EXPECT_TRUE(f.stick->isPressed());
  // Corners 0 and 2 are opposite, so their midpoint is the ring's centre.
  const auto c = f.stick->background->WorldCorners();
  EXPECT_NEAR((c[0].x + c[2].x) / 2, 300, 1e-3);
  EXPECT_NEAR((c[0].y + c[2].y) / 2, 400, 1e-3);
  ExpectVec(f.stick->Direction(), {0, 0});
  EXPECT_EQ(f.presses, 1);

  // Move and release come in the same frame; the knob must end at the centre, not 60 px to the
  // right.
  f.input().FeedPointerMove(kMousePointer, {360, 400});
  f.input().FeedPointerUp(kMousePointer, {360, 400});
  f.engine.Frame();
  EXPECT_FALSE(f.ring()->activeSelf());
  EXPECT_FALSE(f.stick->isPressed());
  ExpectVec(f.stick->Direction(), {0, 0});
  ExpectVec(f.stick->handle->anchoredPosition(), {0, 0});
  EXPECT_EQ(f.releases, 1);
}

TEST(Joystick, KeysDriveItWhenNoFingerIsOnIt) {
  JoystickFixture f;
  f.input().FeedKey(Key::W, true);
  f.engine.Frame();
  ExpectVec(f.stick->Direction(), {0, 1});
  EXPECT_EQ(f.presses, 1);
  // W and Right together are {1, 1}, 1.414 long, which shrinks to 0.7071 on each axis.
  f.input().FeedKey(Key::Right, true);
  f.engine.Frame();
  ExpectVec(f.stick->Direction(), {0.70710678f, 0.70710678f});
  EXPECT_EQ(f.presses, 1);  // still the same push

  // A finger wins over the keys while it is down, and is a press of its own.
  f.input().FeedPointerDown(kMousePointer, {500, 500});
  // 50 px down on a radius of 100 is -0.5. The held W pulls up, so the sign shows which input won.
  f.input().FeedPointerMove(kMousePointer, {500, 450});
  f.engine.Frame();
  ExpectVec(f.stick->Direction(), {0, -0.5f});
  EXPECT_EQ(f.presses, 2);
  // Both keys are still down and take over at once, so something drives the joystick throughout
  // and the one release counted below comes when the keys go up.
  f.input().FeedPointerUp(kMousePointer, {500, 450});
  f.engine.Frame();
  ExpectVec(f.stick->Direction(), {0.70710678f, 0.70710678f});

  f.input().FeedKey(Key::W, false);
  f.input().FeedKey(Key::Right, false);
  f.engine.Frame();
  ExpectVec(f.stick->Direction(), {0, 0});
  EXPECT_EQ(f.releases, 1);

  f.stick->keyboard = false;
  f.input().FeedKey(Key::A, true);
  f.engine.Frame();
  ExpectVec(f.stick->Direction(), {0, 0});
}

TEST(Joystick, VirtualJoystickStandsInForAFinger) {
  JoystickFixture f;
  f.input().FeedKey(Key::S, true);
  // {3, 4} is 5 long and comes out as {0.6, 0.8}: the length is cut, the direction kept.
  f.input().SetVirtualJoystick(Vector2{3, 4});
  f.engine.Frame();
  ExpectVec(f.stick->Direction(), {0.6f, 0.8f});  // over the keys, at most length 1
  // S is still held, so it drives again as soon as the virtual value is gone.
  f.input().SetVirtualJoystick(std::nullopt);
  f.engine.Frame();
  ExpectVec(f.stick->Direction(), {0, -1});
}

}  // namespace
}  // namespace engine::input
