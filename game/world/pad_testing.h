#pragma once
// Pieces of the unlock pad and camera tour tests: a save in memory, and a
// player with a tour rig built in code.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/persistence/memory_save_load_system.h"
#include "game/player/move_controller.h"
#include "game/player/player.h"
#include "game/world/camera_transition_manager.h"
#include "platform/cameras/virtual_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace garrison::world::testing {

// The save in memory; every SaveGame notes the unlock nodes and the player
// level as the file would hold them then.
class MemorySaves : public persistence::MemorySaveLoadSystem {
 public:
  MemorySaves() {
    onSaveGame = [this] { written.push_back(Describe()); };
  }

  // "a=30,b=0u|2": each node's paid amount, "u" when unlocked, then the
  // player level.
  std::string Describe() const {
    std::string s;
    for (const auto& [id, node] : data.Unlocks.Nodes.Pairs()) {
      if (!s.empty()) s += ",";
      s += id + "=" + std::to_string(node->Money.Value()) + (node->IsUnlocked.Value() ? "u" : "");
    }
    return s + "|" + std::to_string(data.Progress.PlayerProgressLevel);
  }
  void AddNode(const std::string& id, int paid, bool unlocked) {
    auto node = std::make_shared<persistence::UnlockNode>(paid);
    node->IsUnlocked.SetValue(unlocked);
    data.Unlocks.Nodes.Add(id, node);
  }

  std::vector<std::string> written;
};

// A movement component that only records whether it may move.
class RecordingMover : public engine::Behaviour, public player::IMoveController {
 public:
  bool IsMoving() const override { return moving; }
  bool IsEnabled() const override { return enabled; }
  void SetIsEnabled(bool e) override { enabled = e; }
  float MoveSpeed() const override { return 1; }
  float GetRelativeSpeed() const override { return 0; }
  float GetSpeed() const override { return 0; }
  void Move(engine::Vector2) override {}
  void EnableFullBodyLookAt(engine::Transform*, std::function<void()>) override {}
  void DisableLookAtTarget() override {}

  bool enabled = true;
  bool moving = false;
};

// A player (with a RecordingMover) and a transition manager whose tour
// camera follows `target`.
struct TourRig {
  explicit TourRig(engine::Engine& engine, float before = 0.5f, float transition = 0.5f, float stay = 1.0f,
                   float back = 0.5f) {
    engine::GameObject* body = engine.CreateObject("Player");
    body->SetTag("Player");
    mover = body->AddComponent<RecordingMover>();
    player = body->AddComponent<player::Player>();
    player->Init(true);

    engine::GameObject* cameraObject = engine.CreateObject("TourCamera");
    camera = cameraObject->AddComponent<engine::cameras::VirtualCamera>();
    target = engine.CreateObject("TourTarget")->transform();
    camera->SetFollow(target);

    engine::GameObject* holder = engine.CreateObject("CameraTransitionManager");
    holder->SetActive(false);
    manager = holder->AddComponent<CameraTransitionManager>();
    manager->_unzoomCamera = camera;
    manager->_target = target;
    manager->_beforeTransitionDelay = before;
    manager->_transitionTime = transition;
    manager->_stayTime = stay;
    manager->_backTransitionDelay = back;
    manager->Construct(player);
    holder->SetActive(true);
  }

  bool TourCameraLive() const { return camera->gameObject()->activeSelf() && camera->priority() == 20; }

  RecordingMover* mover = nullptr;
  player::Player* player = nullptr;
  engine::cameras::VirtualCamera* camera = nullptr;
  engine::Transform* target = nullptr;
  CameraTransitionManager* manager = nullptr;
};

}  // namespace garrison::world::testing
