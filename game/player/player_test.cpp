/*
 * Loads the shipped player prefab and plays it for frames or seconds, checking that movement,
 * animator, item stack, capacity bar and inertia react together. The fixture builds a main camera
 * and the placed player but leaves Init to the tests, because the player must stand still until
 * then. Input comes from a held stick whose axes a test can change at any time. The last two tests
 * do without the prefab: one reads a real joystick, the other a player with no parts.
 */
#include "game/player/player.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/player/player_movement_controller.h"
#include "game/player/camera_controller.h"
#include "platform/cameras/camera_brain.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/input/joystick.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"
#include "platform/ui/rect_transform.h"

namespace garrison::player {
namespace {

// A stick held at a fixed value.
struct HeldStick : IInputProvider {
  // The transparent comparator lets find take the string_view without building a string first.
  std::map<std::string, float, std::less<>> axes;
  float GetAxis(std::string_view axis) const override {
    auto it = axes.find(axis);
    return it == axes.end() ? 0 : it->second;
  }
};

// The player prefab placed at (2, 0, 3), its template as the game ships it.
class PlayerPrefab : public ::testing::Test {
 protected:
  PlayerPrefab() {
    // The camera has to exist before the prefab is instantiated, because the movement component
    // looks up the main camera's transform when it wakes.
    engine::GameObject* main = engine.CreateObject("Main Camera");
    main->SetTag("MainCamera");
    main->AddComponent<engine::cameras::Camera>()->SetOrthographic(true);
    main->AddComponent<engine::cameras::CameraBrain>();
    engine::GameObject* prefab = engine.Service<engine::AssetDatabase>().LoadPrefab("prefabs/player/player");
    root = engine::Instantiate(prefab, engine::Vector3(2, 0, 3), engine::IdentityQuaternion());
    player = root->GetComponent<Player>();
    stick->axes = {{"Horizontal", 0}, {"Vertical", 0}};
  }
  engine::animation::Animator* Animator() { return player->AnimatorController()->animator(); }
  ui::CapacityBar* Bar() { return root->GetComponentInChildren<ui::CapacityBar>(); }
  items::IStackItem* NewItem() {
    engine::GameObject* item =
        engine::Instantiate(engine.Service<engine::AssetDatabase>().LoadPrefab("prefabs/items/uniform"));
    return item->GetComponent<items::IStackItem>();
  }

  // Declared before the engine, so anything reported while the prefab loads is captured as well.
  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* root = nullptr;
  Player* player = nullptr;
  // The player is handed this same object, so changing the axes after SetInputProvider still
  // steers it.
  std::shared_ptr<HeldStick> stick = std::make_shared<HeldStick>();
};

TEST_F(PlayerPrefab, LoadsCleanAndFindsItsParts) {
  ASSERT_NE(player, nullptr);
  player->Init(true);
  engine.Frame();
  // Covers loading, waking, Init and one frame. The message after << is only evaluated on failure,
  // when the list has a first entry; front() on an empty list would be undefined.
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
  EXPECT_NE(player->AnimatorController(), nullptr);
  EXPECT_NE(player->HeroIkController(), nullptr);
  // Both getters must lead to the same object, the general one and the hero's own.
  EXPECT_EQ(player->IkController(), player->HeroIkController());
  EXPECT_NE(player->GetItemStack(), nullptr);
  EXPECT_EQ(player->CurrentMoveController(), player->DefaultMoveController());
  // Walks the way a station does: from the collider to its object, to the Player on it, to the
  // stackable character.
  EXPECT_EQ(dynamic_cast<items::IStackableCharacter*>(root->GetComponent<engine::CharacterController>()->gameObject()
                                                          ->GetComponent<Player>()),
            player)
      << "stations find the character on the tagged collider's object";
  EXPECT_TRUE(root->CompareTag("Player"));
}

TEST_F(PlayerPrefab, TheCameraPrefabFollowsThePlayer) {
  engine::GameObject* rig =
      engine::Instantiate(engine.Service<engine::AssetDatabase>().LoadPrefab("prefabs/player/player_camera"));
  auto* cameras = rig->GetComponent<CameraController>();
  ASSERT_NE(cameras, nullptr);
  player->Init(true);
  cameras->Init();
  cameras->SetCameraTarget(player->transform());
  // Gives the camera time to reach its place behind the target before the offset is measured.
  engine.RunSeconds(2);
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
  engine::cameras::VirtualCamera* vcam = cameras->ActiveCamera();
  const engine::Vector3 offset = cameras->MainCamera()->transform()->position() - root->transform()->position();
  // The offset is compared in world space as one distance, so an error on any axis counts.
  EXPECT_NEAR(engine::Distance(offset, vcam->followOffset()), 0, 0.01f);
}

TEST_F(PlayerPrefab, InitPlacesThePlayer) {
  player->Init(true);
  EXPECT_EQ(root->transform()->position(), engine::Vector3(2, 0, 3));
  // Init can run again. False moves the player to the origin, which is what SceneEntryPoint asks
  // for from tutorial stage 2 on.
  player->Init(false);
  EXPECT_EQ(root->transform()->position(), engine::vec::zero);
}

TEST_F(PlayerPrefab, StandsStillUntilInitThenWalksWithTheStick) {
  player->SetInputProvider(stick);
  stick->axes["Vertical"] = 1;
  // The stick is already pushed up here, so only the missing Init keeps the player in place.
  engine.RunFrames(10);
  EXPECT_FALSE(player->IsMoving());
  EXPECT_EQ(root->transform()->position().z, 3);

  player->Init(true);
  engine.RunSeconds(0.5);
  EXPECT_TRUE(player->IsMoving());
  EXPECT_GT(root->transform()->position().z, 3) << "the camera looks along +z";
  EXPECT_TRUE(Animator()->GetBool("IsMoving"));
  EXPECT_GT(Animator()->GetFloat("Speed"), 1);
}

TEST_F(PlayerPrefab, CarryingLayerAndBarFollowTheStack) {
  player->Init(true);
  player->SetInputProvider(stick);
  engine.Frame();
  EXPECT_EQ(Animator()->GetLayerWeight(1), 0);

  items::IStackItem* item = NewItem();
  player->GetItemStack()->SimplePush(item);
  // Half a second lets the layer weight and the bar's fade reach their end values, which are
  // compared exactly below.
  engine.RunSeconds(0.5);
  EXPECT_EQ(Animator()->GetLayerWeight(1), 1);
  // One item carried out of a capacity of ten.
  EXPECT_EQ(root->GetComponentInChildren<engine::ui::Text>()->text(), "1/10");
  EXPECT_EQ(root->GetComponentInChildren<engine::ui::CanvasGroup>()->alpha(), 1) << "shown with the first item";

  player->GetItemStack()->Remove(item);
  engine.RunSeconds(0.5);
  EXPECT_EQ(Animator()->GetLayerWeight(1), 0);
  EXPECT_EQ(root->GetComponentInChildren<engine::ui::CanvasGroup>()->alpha(), 0) << "hidden with the last";
}

TEST_F(PlayerPrefab, DisableControlStopsAndEnableControlGivesItBack) {
  player->Init(true);
  player->SetInputProvider(stick);
  stick->axes["Vertical"] = 1;
  engine.RunSeconds(0.5);
  engine::animation::BodyInertia* inertia = player->HeroIkController()->inertiaIK();
  // Taken as a baseline, so resets made during loading or Init do not disturb the count below.
  const int resets = inertia->resetCount();

  player->DisableControl();
  // This check and the two after it run before any frame, so DisableControl must stop the walker,
  // clear the animator flag and lower the inertia weight by itself.
  EXPECT_FALSE(player->IsMoving());
  EXPECT_FALSE(Animator()->GetBool("IsMoving"));
  EXPECT_FLOAT_EQ(inertia->weight(), 0.05f);
  const engine::Vector3 held = root->transform()->position();
  // The stick is still held up during this half second, so a player that kept reading it would
  // move on along z.
  engine.RunSeconds(0.5);
  EXPECT_EQ(root->transform()->position().z, held.z);
  EXPECT_FALSE(player->IsMoving());
  EXPECT_FALSE(root->GetComponent<engine::CharacterController>()->enabled());

  player->EnableControl();
  // Giving control back resets the inertia exactly once, and at once.
  EXPECT_EQ(inertia->resetCount(), resets + 1);
  // Slightly more than half a second, by which time the weight must have climbed from 0.05 back to
  // 1. The stick was never released, so the player walks again without new input.
  engine.RunSeconds(0.55);
  EXPECT_FLOAT_EQ(inertia->weight(), 1);
  EXPECT_TRUE(player->IsMoving());
}

TEST_F(PlayerPrefab, TrainingZoneYellGivesControlBack) {
  player->Init(true);
  player->SetInputProvider(stick);
  engine.Frame();
  player->DisableControl();
  player->AnimatorController()->PlayYelling([this] { player->EnableControl(); });
  // The yell's callback must come after 1 s and by 2.1 s, so control is checked once on either
  // side of it. A yell clip of another length would need other times here.
  engine.RunSeconds(1);
  EXPECT_FALSE(player->CurrentMoveController()->IsEnabled());
  engine.RunSeconds(1.1);
  EXPECT_TRUE(player->CurrentMoveController()->IsEnabled());
}

TEST(JoystickInputProvider, ReadsTheTwoAxesAndNothingElse) {
  engine::Engine engine;
  engine::GameObject* go = engine.CreateObject("Joystick");
  go->AddComponent<engine::ui::RectTransform>();
  auto* joystick = go->AddComponent<engine::input::Joystick>();
  JoystickInputProvider provider(joystick);
  engine.Service<engine::input::InputSystem>().SetVirtualJoystick(engine::Vector2(0.6f, -0.8f));
  // The joystick takes over the virtual stick's value during a frame, so one has to pass before
  // reading.
  engine.Frame();

  EXPECT_FLOAT_EQ(provider.GetAxis("Horizontal"), 0.6f);
  EXPECT_FLOAT_EQ(provider.GetAxis("Vertical"), -0.8f);
  // Axis names match exactly, including case: "horizontal" is not "Horizontal" and reads 0.
  for (const char* other : {"Jump", "horizontal", "Mouse X", ""}) EXPECT_EQ(provider.GetAxis(other), 0) << other;

  // The provider outlives its joystick here and must notice that instead of reading a destroyed
  // object.
  engine.DestroyImmediate(go);
  EXPECT_EQ(provider.GetAxis("Horizontal"), 0) << "a joystick that is gone reads 0";
}

TEST(PlayerSceneData, MissingPartsAreReportedAndTheCharacterStaysHarmless) {
  engine::LogCapture log;
  engine::Engine engine;
  // Added without a batch, so the player wakes and reports at once, before anything could be
  // assigned.
  auto* player = engine.CreateObject("Hero")->AddComponent<Player>();
  for (const char* field : {"Hero: animator", "Hero: iKController", "Hero: stack", "Hero: capacityBar",
                            "Hero: the object has no movement component"})
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, field)) << field;
  // From here on, calls that normally reach the animator, movement or inertia run with those parts
  // absent. Getting to the end without a crash is part of the test.
  player->Init(false);
  player->SetInputProvider(std::make_shared<HeldStick>());
  player->DisableControl();
  player->EnableControl();
  engine.RunFrames(3);
  EXPECT_FALSE(player->IsMoving());
  EXPECT_EQ(player->GetItemStack(), nullptr);
}

}  // namespace
}  // namespace garrison::player
