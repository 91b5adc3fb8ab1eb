/*
 * Gives each test an engine, a log capture, a goods template and a five-slot stack before its body
 * runs. MakeTemplate builds items that Spawn then draws through the object pool, and MakeStack
 * builds stacks that share one animation preset, so their jumps last equally long.
 */
#pragma once
// Shared pieces of this folder's tests: an engine, item templates in an
// inactive holder (as prefabs keep them), and stacks built in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/items/base_item.h"
#include "game/items/item_so.h"
#include "game/items/item_stack.h"
#include "game/items/stack_mode.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/pool/object_pool.h"

namespace garrison::items::testing {

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// Jumps take kJump seconds; a step of 1 m per slot keeps positions readable.
struct StackFixture : ::testing::Test {
  static constexpr float kJump = 0.5f;

  StackFixture() {
    templates = engine.CreateObject("Templates");
    templates->SetActive(false);
    goodsTemplate = MakeTemplate<BaseItem>("Goods", goods);
    stack = MakeStack("Stack", std::make_shared<Stack1DModeSO>(1.0f), 5);
  }

  template <class T>
  T* MakeTemplate(const std::string& name, engine::AssetRef<ItemSO> type) {
    engine::GameObject* go = engine.CreateObject(name);
    // Parenting comes before AddComponent: under the inactive holder the item's Awake holds off,
    // so the type can still be set before a check for it runs. Spawned items then wake with their
    // type in place, or report a null one.
    go->transform()->SetParent(templates->transform(), false);
    T* item = go->AddComponent<T>();
    item->SetReferenceType(std::move(type));
    return item;
  }

  ItemStack* MakeStack(const std::string& name, engine::AssetRef<StackModeSO> mode, int capacity) {
    engine::GameObject* go = engine.CreateObject(name);
    go->SetActive(false);  // settings first, as a scene load gives them
    auto* s = go->AddComponent<ItemStack>();
    s->SetStackMode(std::move(mode));
    s->SetStackAnimationPreset(preset);
    s->SetCapacity(capacity);
    go->SetActive(true);
    return s;
  }

  template <class T = BaseItem>
  T* Spawn(const T* templ, const engine::Vector3& at = {0, 0, 0}) {
    return engine::pool::Spawn(templ, at, engine::IdentityQuaternion());
  }
  BaseItem* Spawn(const engine::Vector3& at = {0, 0, 0}) { return Spawn<BaseItem>(goodsTemplate, at); }

  engine::Vector3 Local(const IStackItem* item) const { return item->Transform()->localPosition(); }

  // Declared ahead of the engine, so it is built first and destroyed last and can capture what the
  // engine logs while starting or shutting down.
  engine::LogCapture log;
  engine::Engine engine;
  // The height of 0.25 differs from the stack's 1 m step on purpose of clarity: a position that
  // follows item heights cannot pass for one that follows slots.
  engine::AssetRef<ItemSO> goods = std::make_shared<ItemSO>(0, 0.25f);
  engine::AssetRef<StackAnimationSO> preset =
      std::make_shared<StackAnimationSO>(1.0f, kJump, engine::tween::Ease::Linear);
  engine::GameObject* templates = nullptr;
  BaseItem* goodsTemplate = nullptr;
  ItemStack* stack = nullptr;
};

}  // namespace garrison::items::testing
