/*
 * Runs the walker in a live engine and checks its direction, displacement and facing. The
 * table-driven cases share one fixture: Build makes the scene, a driver component feeds the stick
 * from inside the frame, and the test works out the expected step from the row's direction and
 * factor. The plain tests call Move by hand instead and cover disabling, missing references and a
 * locked look-at target.
 */
#include "game/player/player_movement_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cameras/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace garrison::player {
namespace {

constexpr float kSpeed = 3;
// The expected values assume that one engine frame lasts this long at time scale 1.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kGravity = -9.81f;

// Linear leaves the settings' default curve in place. EaseOut is 1 - (1 - t)^2, so half a stick
// gives 1 - 0.25 = 0.75 where Linear gives 0.5.
enum class Curve { Linear, EaseOut };

// Feeds one stick value to the walker every frame.
struct StickDriver : engine::Behaviour {
  PlayerMovementController* walker = nullptr;
  engine::Vector2 input{0, 0};
  // Moving from Update makes Move run within the frame under test, with the time scale the test
  // has set.
  void Update() override { walker->Move(input); }
};

// One table row: the set-up, then what a single frame must give. The rows are filled by position,
// so adding or moving a field means changing them too.
struct MoveCase {
  std::string name;
  float cameraYaw;
  engine::Vector2 input;
  Curve curve = Curve::Linear;
  bool enabled = true;
  float timeScale = 1;
  // Expected after one frame.
  engine::Vector3 direction;
  float acceleration;
  // Whether a look-at tween must exist after the frame. It also picks the facing check at the end
  // of the test.
  bool turns;
  bool moving;
};

class PlayerMovementInput : public ::testing::TestWithParam<MoveCase> {
 protected:
  // A walker with a turning body under a main camera turned by the case's
  // yaw (and pitched down, which must not matter); the body faces 45°.
  void Build(const MoveCase& c) {
    auto data = std::make_shared<PlayerMovementData>();
    data->defaultMoveSpeed = kSpeed;
    data->minInput = 0.05f;
    data->rotateTime = 0.15f;
    // 1 - (1 - t)^2: Hermite keys (0, 0) leaving at slope 2 and (1, 1) arriving flat.
    if (c.curve == Curve::EaseOut) data->accelerationCurve = engine::AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}});

    // The batch holds back waking until EndBatch. Without it the walker would wake inside
    // AddComponent, before its data and turning part are set, and the errors it reports would fail
    // the check at the end of the test.
    engine.BeginBatch();
    engine::GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::cameras::Camera>();
    cam->transform()->SetRotation(engine::Euler(40, c.cameraYaw, 0));
    root = engine.CreateObject("Player");
    root->transform()->SetPosition({0, 1, 0});
    root->AddComponent<engine::CharacterController>();
    walker = root->AddComponent<PlayerMovementController>();
    engine::GameObject* body = engine.CreateObject("Body");
    body->transform()->SetParent(root->transform(), false);
    // The straight-stick rows walk at 0°, 90° or 180°, never at 45°, so a turn that did not happen
    // shows in their final facing.
    body->transform()->SetLocalRotation(engine::Euler(0, 45, 0));
    walker->SetMovementData(data);
    walker->SetRotationObject(body->transform());
    driver = root->AddComponent<StickDriver>();
    driver->walker = walker;
    driver->input = c.input;
    engine.EndBatch({cam, root});
  }

  // Declared before the engine, so it captures from the engine's start and is destroyed after it.
  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* root = nullptr;
  PlayerMovementController* walker = nullptr;
  StickDriver* driver = nullptr;
};

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_P(PlayerMovementInput, OneFrameOfMovement) {
  const MoveCase& c = GetParam();
  Build(c);
  walker->SetIsEnabled(c.enabled);
  engine::Time::SetTimeScale(c.timeScale);
  const engine::Vector3 start = root->transform()->position();
  const engine::Quaternion facing = walker->rotationObject()->rotation();

  engine.Frame();
  const float dt = kDt * c.timeScale;

  ExpectNear(walker->MoveDirection(), c.direction);
  EXPECT_NEAR(walker->Acceleration(), c.acceleration, 1e-4f);
  // The direction keeps the stick's length and the curve is applied on top, so a short stick
  // counts twice: half a stick on EaseOut gives 0.5 × 0.75 × 3 / 60 = 0.01875 units.
  const float step = c.acceleration * kSpeed * dt;
  // An enabled walker drops 9.81 / 60 = 0.1635 units per frame at time scale 1, even with the
  // stick released. A disabled one must not drop either, so its whole vector is zero.
  const engine::Vector3 expectedVelocity =
      c.enabled ? engine::Vector3(c.direction.x * step, kGravity * dt, c.direction.z * step) : engine::vec::zero;
  ExpectNear(walker->Velocity(), expectedVelocity);
  // The body went where the displacement says (horizontally; the ground holds it up).
  const engine::Vector3 moved = root->transform()->position() - start;
  EXPECT_NEAR(moved.x, expectedVelocity.x, 1e-4f);
  EXPECT_NEAR(moved.z, expectedVelocity.z, 1e-4f);

  // Nothing has called Move before this frame, so a valid tween can only come from it.
  EXPECT_EQ(walker->RotationTween().valid(), c.turns);
  EXPECT_EQ(walker->IsMoving(), c.moving);

  // One second at time scale 1, against a turn of 0.15 s. The driver keeps pushing all the while,
  // so the tween is replaced again and again and the body closes in on the heading.
  engine.RunFrames(60);
  const engine::Quaternion after = walker->rotationObject()->rotation();
  if (c.turns) {
    // Facing the way it walks, level.
    ExpectNear(after * engine::vec::forward, engine::Normalized(c.direction), 1e-3f);
  } else {
    EXPECT_NEAR(engine::Angle(after, facing), 0, 1e-3f) << "the facing must stay";
  }
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

// About 0.7071, each part of the stick (1, 1) once shortened to length 1.
const float kDiag = std::sqrt(0.5f);

// Columns: name, camera yaw, stick, curve, enabled, time scale, then the expected direction,
// factor, turns and moving. The names become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    StickCases, PlayerMovementInput,
    ::testing::Values(
        MoveCase{"UpWalksAwayFromTheCamera", 0, {0, 1}, Curve::Linear, true, 1, {0, 0, 1}, 1, true, true},
        MoveCase{"CameraHeading90UpWalksAlongPlusX", 90, {0, 1}, Curve::Linear, true, 1, {1, 0, 0}, 1, true, true},
        MoveCase{"CameraHeading90RightWalksAlongMinusZ", 90, {1, 0}, Curve::Linear, true, 1, {0, 0, -1}, 1, true,
                 true},
        MoveCase{"CameraHeading180UpWalksTowardsMinusZ", 180, {0, 1}, Curve::Linear, true, 1, {0, 0, -1}, 1, true,
                 true},
        MoveCase{"UnitLengthInputIsUsedUnscaled", 0, {0.6f, 0.8f}, Curve::Linear, true, 1, {0.6f, 0, 0.8f}, 1, true,
                 true},
        MoveCase{"DiagonalIsShortenedToLengthOne", 0, {1, 1}, Curve::Linear, true, 1, {kDiag, 0, kDiag}, 1, true,
                 true},
        MoveCase{"HalfStickFollowsTheAccelerationCurve", 0, {0, 0.5f}, Curve::EaseOut, true, 1, {0, 0, 0.5f}, 0.75f,
                 true, true},
        MoveCase{"ReleasedStickStopsKeepsFacingAndStillDrops", 0, {0, 0}, Curve::Linear, true, 1, {0, 0, 0}, 0,
                 false, false},
        // Creeps at 0.03 × 0.03 × 3 units per second: not "moving", and no turn.
        MoveCase{"StickBelowMinInputCreepsWithoutTurning", 0, {0.03f, 0}, Curve::Linear, true, 1, {0.03f, 0, 0},
                 0.03f, false, false},
        MoveCase{"DisabledControlIgnoresTheStick", 0, {0, 1}, Curve::Linear, false, 1, {0, 0, 0}, 0, false, false},
        // No frame time, no look direction: the facing must stay (no turn towards nothing).
        MoveCase{"ZeroFrameTimeKeepsFacing", 0, {0, 1}, Curve::Linear, true, 0, {0, 0, 1}, 1, false, false}),
    [](const auto& info) { return info.param.name; });

TEST(PlayerMovement, DisablingSwitchesTheColliderOffAndZeroesTheMotion) {
  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* root = engine.CreateObject("Player");
  auto* body = root->AddComponent<engine::CharacterController>();
  auto* walker = root->AddComponent<PlayerMovementController>();
  walker->SetRotationObject(root->transform());

  for (int i = 0; i < 3; ++i) {
    walker->Move({0, 1});
    engine.Frame();
  }
  // Default settings: 1 unit per second at full stick.
  EXPECT_NEAR(walker->GetRelativeSpeed(), 1, 1e-3f);
  EXPECT_TRUE(walker->IsMoving());

  // No frame runs between this call and the checks, so SetIsEnabled itself must switch the
  // collider and clear the motion instead of leaving it to the next Move.
  walker->SetIsEnabled(false);
  EXPECT_FALSE(body->enabled());
  EXPECT_FALSE(walker->IsMoving());
  EXPECT_EQ(walker->GetSpeed(), 0);
  EXPECT_EQ(walker->Velocity(), engine::vec::zero);
  EXPECT_EQ(walker->Acceleration(), 0);

  walker->SetIsEnabled(true);
  EXPECT_TRUE(body->enabled());
}

TEST(PlayerMovement, MissingSceneReferencesAreReportedAndMovementStaysHarmless) {
  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* root = engine.CreateObject("Hero");
  // Outside a batch the component wakes inside AddComponent, so its reports are in the log before
  // the next line runs.
  auto* walker = root->AddComponent<PlayerMovementController>();
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Hero: characterController"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Hero: playerMovementData"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Hero: rotationObject"));
  walker->Move({0, 1});
  engine.Frame();
  EXPECT_FALSE(walker->IsMoving());
  // Without a controller not even gravity moves the object.
  EXPECT_EQ(root->transform()->position(), engine::vec::zero);
}

TEST(PlayerMovement, LockedLookAtTargetTurnsTheBodyEvenWithoutInput) {
  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* root = engine.CreateObject("Player");
  root->AddComponent<engine::CharacterController>();
  auto* walker = root->AddComponent<PlayerMovementController>();
  engine::GameObject* body = engine.CreateObject("Body");
  body->transform()->SetParent(root->transform(), false);
  walker->SetRotationObject(body->transform());
  engine::GameObject* target = engine.CreateObject("Target");
  // To the left of the body, which starts out facing +z, so the lock has to turn it by about 90°.
  target->transform()->SetPosition({-5, 0, 0});

  walker->EnableFullBodyLookAt(target->transform());
  for (int i = 0; i < 60; ++i) {
    walker->Move({0, 0});
    engine.Frame();
  }
  // Towards the target's ground point, from where the body stands.
  ExpectNear(body->transform()->forward(), engine::Normalized(engine::Vector3(-5, 0, 0) - body->transform()->position()),
             1e-3f);

  // Released: a still stick starts no turn again.
  walker->DisableLookAtTarget();
  // Starting a turn would replace the stored tween, so an equal handle after Move means that none
  // was started.
  const engine::tween::Tween last = walker->RotationTween();
  walker->Move({0, 0});
  EXPECT_TRUE(walker->RotationTween() == last);
}

}  // namespace
}  // namespace garrison::player
