/*
 * Checks the timeline parser on text alone, then plays timelines through an engine and watches the
 * input system. The parser tests compare the parsed actions and the exact error messages. The
 * playing tests share a fixture that parses a text, hands it to the player service and leaves the
 * test to advance game time, so what a test sees depends on how many frames it has run since
 * Play().
 */
#include "platform/input/scripted_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_testing.h"

namespace engine::input {
namespace {

// Times 2, 1.5, 1.5, 0, 3 must come out as 0, 1.5, 1.5, 2, 3. The text also has a blank line, a
// line ending in \r\n and a last line without a newline, none of which may give an error or an
// extra action.
TEST(Timeline, ParsesEveryActionAndSortsByTime) {
  const char* text =
      "{\"t\": 2, \"walk_to\": \"UnlockerZone_Barracks\", \"radius\": 0.5}\n"
      "\n"
      "{\"t\": 1.5, \"joystick\": [0.0, 1.0]}\r\n"
      "{\"t\": 1.5, \"pointer\": {\"type\": \"move\", \"x\": 10, \"y\": 20, \"id\": 3}}\n"
      "{\"t\": 0, \"key\": {\"name\": \"W\", \"down\": true}}\n"
      "{\"t\": 3, \"walk_to\": [1, 0, -2]}";
  Timeline t = ParseTimeline(text, "run.jsonl");
  ASSERT_TRUE(t.ok()) << t.errors.front();
  ASSERT_EQ(t.actions.size(), 5u);
  using K = TimelineAction::Kind;
  EXPECT_EQ(t.actions[0].kind, K::Key);
  EXPECT_EQ(t.actions[0].key, Key::W);
  EXPECT_TRUE(t.actions[0].down);
  EXPECT_EQ(t.actions[1].kind, K::Joystick);  // same time: file order
  EXPECT_EQ(t.actions[1].joystick, Vector2(0, 1));
  EXPECT_EQ(t.actions[1].line, 3);
  EXPECT_EQ(t.actions[2].kind, K::Pointer);
  EXPECT_EQ(t.actions[2].pointerType, TimelineAction::PointerType::Move);
  EXPECT_EQ(t.actions[2].pointerId, 3);
  EXPECT_EQ(t.actions[2].position, Vector2(10, 20));
  EXPECT_EQ(t.actions[3].targetName, "UnlockerZone_Barracks");
  EXPECT_FLOAT_EQ(t.actions[3].radius, 0.5f);
  EXPECT_EQ(t.actions[4].targetPoint, Vector3(1, 0, -2));
}

struct BadLine {
  const char* name;
  const char* line;
  const char* message;  // what the error must say after "f:2: "
};

class TimelineErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(TimelineErrorTest, NamesTheLineAndTheFault) {
  const std::string text = std::string("{\"t\": 0, \"joystick\": [1, 0]}\n") + GetParam().line + "\n";
  Timeline t = ParseTimeline(text, "f");
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_EQ(t.errors[0], std::string("f:2: ") + GetParam().message);
  EXPECT_EQ(t.actions.size(), 1u);  // the good line is kept
}

// UnknownField has no valid action either, but names are checked while the fields are being
// counted, so the unknown name is what gets reported. NoAction and TwoActions sit on either side
// of the single action allowed, and ZeroRadius shows that the limit itself is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineErrorTest,
    ::testing::Values(
        BadLine{"NotJson", "{\"t\": 1,", "not valid JSON: {\"t\": 1,"},
        BadLine{"NotAnObject", "[1, 2]", "expected a JSON object"},
        BadLine{"MissingTime", "{\"joystick\": [0, 1]}", "missing \"t\" (seconds of game time)"},
        BadLine{"NegativeTime", "{\"t\": -1, \"joystick\": [0, 1]}", "\"t\" must be a number of seconds, 0 or more"},
        BadLine{"TimeAsText", "{\"t\": \"1\", \"joystick\": [0, 1]}", "\"t\" must be a number of seconds, 0 or more"},
        BadLine{"NoAction", "{\"t\": 1}", "no action: expected one of \"joystick\", \"pointer\", \"key\", \"walk_to\""},
        BadLine{"TwoActions", "{\"t\": 1, \"joystick\": [0, 1], \"key\": {\"name\": \"W\", \"down\": true}}",
                "more than one action on a line"},
        BadLine{"UnknownField", "{\"t\": 1, \"joystik\": [0, 1]}", "unknown field \"joystik\""},
        BadLine{"ShortJoystick", "{\"t\": 1, \"joystick\": [0]}", "\"joystick\" must be [x, y]"},
        BadLine{"BadPointerType", "{\"t\": 1, \"pointer\": {\"type\": \"tap\", \"x\": 1, \"y\": 1}}",
                "pointer \"type\" must be \"down\", \"up\" or \"move\""},
        BadLine{"PointerWithoutY", "{\"t\": 1, \"pointer\": {\"type\": \"down\", \"x\": 1}}",
                "pointer needs \"x\" and \"y\""},
        BadLine{"UnknownKey", "{\"t\": 1, \"key\": {\"name\": \"Hyper\", \"down\": true}}",
                "unknown key name \"Hyper\""},
        BadLine{"KeyWithoutDown", "{\"t\": 1, \"key\": {\"name\": \"W\"}}",
                "\"key\" must be {\"name\": \"W\", \"down\": true}"},
        BadLine{"WalkToNothing", "{\"t\": 1, \"walk_to\": 5}", "\"walk_to\" must be an object's name or [x, y, z]"},
        BadLine{"ZeroRadius", "{\"t\": 1, \"walk_to\": \"Gate\", \"radius\": 0}", "\"radius\" must be above 0"},
        BadLine{"RadiusWithoutWalk", "{\"t\": 1, \"joystick\": [0, 1], \"radius\": 2}",
                "\"radius\" belongs to \"walk_to\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Timeline, UnreadableFileIsOneError) {
  Timeline t = LoadTimeline("/nonexistent/run.jsonl");
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_EQ(t.errors[0], "/nonexistent/run.jsonl: cannot read the input timeline");
}

// A folder opens as a stream that reads nothing; it must not pass for an
// empty timeline.
TEST(Timeline, FolderIsAnError) {
  // Needs a folder at this path on the machine that runs the test.
  Timeline t = LoadTimeline("/tmp");
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_EQ(t.errors[0], "/tmp: is a folder, not an input timeline file");
}

struct ScriptedFixture : ::testing::Test {
  ScriptedFixture() { ui::Screen::SetSize(1080, 1920); }
  ~ScriptedFixture() override { ui::Screen::Reset(); }
  // ASSERT_TRUE returns from this helper alone: after a parse error nothing is played, but the
  // calling test goes on.
  void Play(const char* text) {
    Timeline t = ParseTimeline(text);
    ASSERT_TRUE(t.ok()) << t.errors.front();
    engine.Service<ScriptedInput>().Play(std::move(t));
  }
  InputSystem& input() { return engine.Service<InputSystem>(); }
  Engine engine;  // 1/60 s frames
};

TEST_F(ScriptedFixture, ActionsRunAtTheirTimesThroughTheSameInputs) {
  // A button in the lower left corner.
  GameObject* b = ui::testing::MakeImage("Button", ui::testing::MakeCanvas("Canvas"), {50, 50}, {100, 100});
  int clicks = 0;
  b->AddComponent<ui::Button>()->onClick.Subscribe([&] { ++clicks; });

  Play("{\"t\": 0.5, \"joystick\": [0.25, -0.5]}\n"
       "{\"t\": 1, \"key\": {\"name\": \"W\", \"down\": true}}\n"
       "{\"t\": 1, \"pointer\": {\"type\": \"down\", \"x\": 100, \"y\": 100}}\n"
       "{\"t\": 1, \"pointer\": {\"type\": \"up\", \"x\": 100, \"y\": 100}}\n"
       "{\"t\": 2, \"joystick\": [0, 0]}\n");
  // Stops one frame short of the first action, so the next frame pins its start down to a single
  // frame.
  engine.RunFrames(29);  // 0.483 s
  EXPECT_EQ(input().virtualJoystick(), std::nullopt);
  engine.Frame();  // 0.5 s
  EXPECT_EQ(input().virtualJoystick(), Vector2(0.25f, -0.5f));
  // Reaches 1 s, where the key, the press and the release run in one phase in file order. Press
  // and release in the same frame must still make a click.
  engine.RunSeconds(0.5);
  EXPECT_TRUE(input().GetKey(Key::W));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(engine.Service<ScriptedInput>().finished());
  engine.RunSeconds(1);
  // [0, 0] reads back as no virtual joystick, not as a value of zero.
  EXPECT_EQ(input().virtualJoystick(), std::nullopt);
  EXPECT_TRUE(engine.Service<ScriptedInput>().finished());
}

TEST_F(ScriptedFixture, WalkToWithoutSteeringIsSkippedWithOneWarning) {
  LogCapture log;
  Play("{\"t\": 0, \"walk_to\": \"Gate\"}\n{\"t\": 0, \"walk_to\": [1, 2, 3]}\n");
  engine.RunFrames(3);
  EXPECT_EQ(log.Count(LogKind::Warning), 1u);
  EXPECT_TRUE(log.Contains("line 1"));
  EXPECT_EQ(input().virtualJoystick(), std::nullopt);
  EXPECT_TRUE(engine.Service<ScriptedInput>().finished());
}

TEST_F(ScriptedFixture, WalkToSteersUntilTheHookSaysArrived) {
  GameObject* gate = GameObject::Create("Gate");
  gate->transform()->SetPosition({4, 0, 0});
  int calls = 0;
  Vector3 seen{0};
  float seenRadius = 0;
  engine.Service<ScriptedInput>().SetSteeringHook([&](const Vector3& target, float radius) -> std::optional<Vector2> {
    seen = target;
    seenRadius = radius;
    // Calls 1 and 2 push right and call 3 reports arrival; at one call a frame the walk ends in
    // the third frame.
    if (++calls >= 3) return std::nullopt;
    return Vector2{1, 0};
  });
  Play("{\"t\": 0, \"walk_to\": \"Gate\", \"radius\": 1.5}\n");
  engine.Frame();
  EXPECT_EQ(input().virtualJoystick(), Vector2(1, 0));
  EXPECT_EQ(seen, Vector3(4, 0, 0));
  EXPECT_FLOAT_EQ(seenRadius, 1.5f);
  // The only action has run, but the walk is still under way, and finished() needs both to be
  // over.
  EXPECT_FALSE(engine.Service<ScriptedInput>().finished());
  engine.RunFrames(2);
  EXPECT_EQ(input().virtualJoystick(), std::nullopt);
  EXPECT_TRUE(engine.Service<ScriptedInput>().finished());
}

}  // namespace
}  // namespace engine::input
