#pragma once
// Shared pieces of the money tests: a player whose walking the test decides,
// walk-on pads with trigger boxes, and a template holder.
#include <functional>

#include "game/player/move_controller.h"
#include "game/player/player.h"
#include "game/ui/coin_testing.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"

namespace garrison::world::testing {

using garrison::testing::Purse;

// Stands still or walks as the test says; moves nothing itself.
class FakeMover : public player::IMoveController {
 public:
  bool moving = false;
  bool IsMoving() const override { return moving; }
  bool IsEnabled() const override { return true; }
  void SetIsEnabled(bool) override {}
  float MoveSpeed() const override { return 1; }
  float GetRelativeSpeed() const override { return moving ? 1.0f : 0.0f; }
  float GetSpeed() const override { return GetRelativeSpeed(); }
  void Move(engine::Vector2) override {}
  void EnableFullBodyLookAt(engine::Transform*, std::function<void()> = {}) override {}
  void DisableLookAtTarget() override {}
};

// The player: tagged, a body with a small collider, walking per `mover`.
inline player::Player* MakePlayer(engine::Engine& engine, FakeMover& mover, const engine::Vector3& at) {
  engine::GameObject* go = engine.CreateObject("Player");
  go->SetTag("Player");
  go->transform()->SetPosition(at);
  go->AddComponent<engine::KinematicBody>();
  go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
  auto* player = go->AddComponent<player::Player>();
  player->SetCurrentMoveController(&mover);
  return player;
}

// A static trigger box on an object.
inline void AddTriggerBox(engine::GameObject* go, const engine::Vector3& size) {
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
}

// An inactive holder for templates, as prefabs keep them.
inline engine::GameObject* MakeTemplates(engine::Engine& engine) {
  engine::GameObject* holder = engine.CreateObject("Templates");
  holder->SetActive(false);
  return holder;
}

inline engine::GameObject* MakeTemplate(engine::Engine& engine, engine::GameObject* holder, const char* name) {
  engine::GameObject* go = engine.CreateObject(name);
  go->transform()->SetParent(holder->transform(), false);
  return go;
}

}  // namespace garrison::world::testing
