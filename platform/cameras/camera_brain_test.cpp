/*
 * Runs whole engine frames and checks where the brain puts the main camera, how its blends are
 * timed and which events it raises. The fixture builds one camera with a brain; each test adds
 * virtual cameras, advances frames and reads the result from the real camera. A frame lasts 1/60
 * s, and the expected positions are worked out from that. A change to a virtual camera shows on
 * the real one after the next frame.
 */
#include "platform/cameras/camera_brain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/cameras/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace engine::cameras {
namespace {

// The handlers write to one shared list in the order they are called, so a test can check the
// sequence of events as well as their number.
class BrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag(kMainCameraTag);
    cam = go->AddComponent<Camera>();
    cam->SetOrthographic(true);
    brain = go->AddComponent<CameraBrain>();
    brain->OnCameraActivated.Subscribe([this](VirtualCamera* in, VirtualCamera* out) {
      events.push_back("activated " + Name(in) + " from " + Name(out));
    });
    brain->OnCameraCut.Subscribe([this](VirtualCamera* in) { events.push_back("cut " + Name(in)); });
    brain->OnBlendFinished.Subscribe([this](VirtualCamera* in) { events.push_back("finished " + Name(in)); });
  }
  static std::string Name(VirtualCamera* v) { return v ? v->name() : "none"; }

  // Priority, position and lens are set after the component is added, which is early enough
  // because the brain reads them in the next frame's camera phase.
  VirtualCamera* Make(const std::string& name, int priority, Vector3 position, float orthoSize = 5) {
    auto* v = GameObject::Create(name)->AddComponent<VirtualCamera>();
    v->SetPriority(priority);
    v->transform()->SetPosition(position);
    v->SetOrthographicSize(orthoSize);
    return v;
  }
  float X() const { return cam->transform()->position().x; }

  Engine engine;
  Camera* cam = nullptr;
  CameraBrain* brain = nullptr;
  std::vector<std::string> events;
};

TEST_F(BrainTest, ChoosesByPriorityThenRecency) {
  auto* a = Make("A", 10, {0, 0, 0});
  engine.Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_FALSE(brain->IsBlending());  // the first live camera cuts
  EXPECT_EQ(events, (std::vector<std::string>{"activated A from none", "cut A"}));

  // With cuts, each change of live camera is complete within a single frame, so the checks below
  // need no waiting.
  brain->SetDefaultBlend({CameraBlendStyle::Cut, 2, {}});
  auto* b = Make("B", 10, {1, 0, 0});  // same priority, activated later
  engine.Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  a->SetPriority(11);  // run-time priorities count
  engine.Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  // A ties with B again at 10. A still has stamp 1 and B stamp 2, so B wins; switching A off and
  // on below gives it stamp 3.
  a->SetPriority(10);
  engine.Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);  // a priority change is no activation
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);  // re-activation makes A the newest
  engine.Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_TRUE(a->IsLive());
  EXPECT_FALSE(b->IsLive());
  a->SetEnabled(false);
  b->SetPriority(-5);  // the only candidate wins whatever its priority
  engine.Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_FLOAT_EQ(X(), 1.0f);
}

TEST_F(BrainTest, BlendsWithTheDefaultEaseInOutOverTwoSeconds) {
  Make("Player", 10, {0, 0, 0}, 5);
  engine.Frame();
  auto* tour = Make("Tour", 20, {10, 0, 0}, 15);
  engine.Frame();  // the blend starts at the outgoing camera
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveVirtualCamera(), tour);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  ASSERT_NE(brain->ActiveBlend(), nullptr);
  EXPECT_EQ(brain->ActiveBlend()->from.get()->name(), "Player");
  EXPECT_FLOAT_EQ(brain->ActiveBlend()->duration(), 2.0f);

  // Frame 60 is t = 0.5, eased 0.5, so x is 5 and the size 10. The loop stops at 119 because frame
  // 120 ends the blend.
  for (int frame = 1; frame <= 119; ++frame) {
    engine.Frame();
    const float t = static_cast<float>(frame) / 120.0f;
    const float eased = t * t * (3 - 2 * t);
    ASSERT_TRUE(brain->IsBlending()) << frame;
    ASSERT_NEAR(X(), 10.0f * eased, 1e-3f) << frame;
    ASSERT_NEAR(cam->orthographicSize(), 5.0f + 10.0f * eased, 1e-3f) << frame;
  }
  EXPECT_EQ(events.back(), "activated Tour from Player");
  engine.Frame();  // 2 s after the start
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 15.0f);
  EXPECT_EQ(events.back(), "finished Tour");
  // Further frames on the same live camera must not raise the finished event again.
  engine.RunFrames(5);
  EXPECT_EQ(std::count(events.begin(), events.end(), "finished Tour"), 1);
}

struct StyleCase {
  const char* name;
  CameraBlendStyle style;
  float time;
  float atQuarter;  // eased progress a quarter of the way through; −1 for a cut
};
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class BlendStyleTest : public BrainTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(BlendStyleTest, EasesTheMix) {
  Make("A", 10, {0, 0, 0});
  engine.Frame();
  // Set before B appears, because the brain copies the default blend at the moment the live camera
  // changes. The straight curve is passed in each case but read by the Custom style alone.
  brain->SetDefaultBlend({GetParam().style, GetParam().time, AnimationCurve::Linear(0, 0, 1, 1)});
  Make("B", 20, {100, 0, 0});
  engine.Frame();
  // Both the Cut style and a zero blend time count as a cut, so B is reached in the very frame it
  // takes over.
  if (GetParam().atQuarter < 0) {
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(X(), 100.0f);
    EXPECT_EQ(events.back(), "cut B");
    return;
  }
  // 15 frames of 1/60 s make 0.25 s. The frame that started the blend added no time.
  engine.RunFrames(15);  // a quarter of one second
  EXPECT_NEAR(X(), 100.0f * GetParam().atQuarter, 1e-2f);
}

// The quarter values are Evaluate(0.25): EaseInOut gives 0.0625 * 2.5 = 0.15625, EaseIn 0.25 *
// 0.25 = 0.0625 and EaseOut 1 - 0.75 * 0.75 = 0.4375.
INSTANTIATE_TEST_SUITE_P(Styles, BlendStyleTest,
                         ::testing::Values(StyleCase{"EaseInOut", CameraBlendStyle::EaseInOut, 1, 0.15625f},
                                           StyleCase{"EaseIn", CameraBlendStyle::EaseIn, 1, 0.0625f},
                                           StyleCase{"EaseOut", CameraBlendStyle::EaseOut, 1, 0.4375f},
                                           StyleCase{"Linear", CameraBlendStyle::Linear, 1, 0.25f},
                                           StyleCase{"CustomCurve", CameraBlendStyle::Custom, 1, 0.25f},
                                           StyleCase{"Cut", CameraBlendStyle::Cut, 1, -1},
                                           StyleCase{"ZeroTimeCuts", CameraBlendStyle::Linear, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrainTest, TourHandBackBlendsFromTheDisabledCamerasLastState) {
  auto* player = Make("Player", 10, {0, 0, 0});
  auto* tour = Make("Tour", 0, {50, 0, 0});
  engine.Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), player);
  tour->SetPriority(20);
  // Long enough for the starting frame and the full two-second blend, so the camera rests on Tour.
  engine.RunSeconds(3);
  EXPECT_FLOAT_EQ(X(), 50.0f);

  // The tour ends: priority 0 and its object switched off in the same frame.
  tour->SetPriority(0);
  // Disabling takes Tour off the system's list, but the brain still holds it as its active camera
  // and can read its last state, x = 50, when the next blend starts.
  tour->gameObject()->SetActive(false);
  engine.Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), player);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_FLOAT_EQ(X(), 50.0f);
  // Half of the two seconds: the eased progress is 0.5, so x is halfway between 50 and 0.
  engine.RunFrames(60);
  EXPECT_NEAR(X(), 25.0f, 1e-3f);
  engine.RunFrames(60);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(BrainTest, ChangeDuringABlendStartsFromTheMix) {
  brain->SetDefaultBlend({CameraBlendStyle::Linear, 1, {}});
  Make("A", 10, {0, 0, 0});
  engine.Frame();
  auto* b = Make("B", 20, {100, 0, 0});
  engine.Frame();
  engine.RunFrames(30);
  EXPECT_NEAR(X(), 50.0f, 1e-2f);
  b->SetEnabled(false);  // back to A, half way
  // A takes over while a blend is running, so the new blend has no source camera and starts from
  // the stored output at x = 50.
  engine.Frame();
  EXPECT_NEAR(X(), 50.0f, 1e-2f);  // no jump
  EXPECT_EQ(brain->ActiveBlend()->from.get(), nullptr);
  // Half of a fresh one-second blend from 50 to 0. Had it started from B's own position, x would
  // be 50 here.
  engine.RunFrames(30);
  EXPECT_NEAR(X(), 25.0f, 1e-2f);

  // A is destroyed in mid-blend and B is still disabled, so no candidate is left. The brain drops
  // the blend and applies nothing, which leaves x at 25.
  engine.DestroyImmediate(brain->ActiveVirtualCamera()->gameObject());
  engine.RunFrames(3);  // nothing live: the camera stays put
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(X(), 25.0f, 1e-2f);
}

TEST_F(BrainTest, BlendTimeIsGameTimeUnlessTimeScaleIsIgnored) {
  brain->SetDefaultBlend({CameraBlendStyle::Linear, 1, {}});
  Make("A", 10, {0, 0, 0});
  engine.Frame();
  Make("B", 20, {100, 0, 0});
  engine.Frame();
  // The scaled frame time is now 0, so the blend stays open with no progress.
  engine.time().timeScale = 0;
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  // The flag is read in each update, so it affects the blend already running: 30 unscaled frames
  // add 0.5 s and bring x to 50.
  brain->SetIgnoreTimeScale(true);
  engine.RunFrames(30);
  EXPECT_NEAR(X(), 50.0f, 1e-2f);
}

TEST_F(BrainTest, FollowsWithPerAxisDamping) {
  auto* target = GameObject::Create("Player")->transform();
  target->SetPosition({2, 0, 3});
  auto* v = Make("Follow", 10, {0, 0, 0});
  v->SetFollowOffset({0, 10, -10});
  // One axis for each kind of case: x closes slowly, y has no damping and z closes twice as fast
  // as x.
  v->SetDamping({1, 0, 0.5f});
  engine.Frame();
  EXPECT_EQ(v->transform()->position(), Vector3(0, 0, 0));  // no target yet
  v->SetFollow(target);
  engine.Frame();
  EXPECT_EQ(v->transform()->position(), Vector3(2, 10, -7));  // the first follow update jumps

  // The desired position is now (7, 14, -2), a gap of 5 per axis. After one frame x keeps 5 *
  // exp(-1/60), about 4.92, of its gap and so stands near 2.08.
  target->SetPosition({7, 4, 8});  // +5 on every axis
  engine.Frame();
  const float dt = 1.0f / 60.0f;
  Vector3 p = v->transform()->position();
  EXPECT_NEAR(p.x, 7 - 5 * std::exp(-dt / 1.0f), 1e-4f);
  EXPECT_FLOAT_EQ(p.y, 14.0f);  // rigid
  EXPECT_NEAR(p.z, -2 - 5 * std::exp(-dt / 0.5f), 1e-4f);
  // With the frame above this makes 60 steps. Exponential factors multiply, so they leave the same
  // gap as a single step of one second.
  engine.RunFrames(59);  // one second after the move
  p = v->transform()->position();
  EXPECT_NEAR(p.x, 7 - 5 * std::exp(-1.0f), 1e-3f);
  EXPECT_NEAR(p.z, -2 - 5 * std::exp(-2.0f), 1e-3f);
  // Exact equality holds because the brain runs after the virtual cameras in the same phase and no
  // blend is mixing the state.
  EXPECT_EQ(cam->transform()->position(), p);  // the brain put the camera there

  v->SnapToTarget();
  engine.Frame();
  EXPECT_EQ(v->transform()->position(), Vector3(7, 14, -2));
}

TEST_F(BrainTest, LookAtTurnsTheCameraToItsTarget) {
  auto* target = GameObject::Create("Spot")->transform();
  target->SetPosition({10, 0, 10});
  auto* v = Make("Look", 10, {0, 0, 0});
  v->SetLookAt(target);
  engine.Frame();
  // The dot product of two unit vectors is 1 only when they point the same way, so a camera facing
  // directly away would fail too.
  EXPECT_NEAR(glm::dot(cam->transform()->forward(), Normalized(Vector3(1, 0, 1))), 1.0f, 1e-5f);
}

TEST_F(BrainTest, LensChangesReachTheCamera) {
  auto* v = Make("Player", 10, {0, 0, 0}, 12);
  engine.Frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 12.0f);
  // The way a float tween drives it: a getter and a setter.
  auto get = [v] { return v->orthographicSize(); };
  auto set = [v](float s) { v->SetOrthographicSize(s); };
  for (int i = 1; i <= 10; ++i) {
    set(get() - 0.5f);
    engine.Frame();
    ASSERT_FLOAT_EQ(cam->orthographicSize(), 12.0f - 0.5f * static_cast<float>(i));
  }
  // The fixture's camera is orthographic, yet the field of view must still arrive: the brain
  // writes all lens values whatever the projection.
  v->SetFieldOfView(40);
  engine.Frame();
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 40.0f);
}

}  // namespace
}  // namespace engine::cameras
