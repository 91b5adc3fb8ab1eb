/*
 * Checks how a rotation component set up from JSON fields turns its object as engine time passes:
 * a single turn that ends, a looping one, and one mixed with a rotation made from outside. Each
 * test builds its object through Spinner, steps the engine with RunSeconds and then reads the
 * transform's angles.
 */
#include "game/frame/object_rotate_control.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/engine.h"

namespace garrison::frame {
namespace {

// Reads fields with no other objects or assets around.
struct BareContext final : engine::LoadContext {
  engine::GameObject* FindObjectById(const std::string&) override { return nullptr; }
  std::shared_ptr<const engine::Asset> LoadAsset(const std::string&, const std::type_info&) override { return {}; }
  engine::GameObject* LoadPrefab(const std::string&) override { return nullptr; }
  // Declared never to return, so it must throw; the message then ends the test that gave the bad
  // field.
  [[noreturn]] void Fail(const std::string& message) override { throw std::runtime_error(message); }
  void Push(const std::string&) override {}
  void Pop() override {}
};

// An object built the way a scene builds it: fields set before Awake.
engine::Transform* Spinner(engine::Engine& engine, const engine::Json& fields) {
  // Inside the batch the component exists but has not woken, which leaves room for ReadFields to
  // fill it.
  engine.BeginBatch();
  auto* go = engine.CreateObject("spinner");
  auto* c = go->AddComponent<ObjectRotateControl>();
  BareContext ctx;
  engine::TypeRegistry::Get().Find<ObjectRotateControl>()->ReadFields(c, fields, ctx);
  engine.EndBatch({go});
  return go->transform();
}

TEST(ObjectRotateControl, TurnsByTheValueOnceOverTheSetTime) {
  engine::Engine engine;
  auto* t = Spinner(engine, {{"_rotateValue", {0, 90, 0}}, {"_rotateSpeed", 1.0}, {"_rotateEaseType", "Linear"}});
  engine.RunSeconds(0.5);
  // Half of the 1 s turn is 45 degrees; at 90 degrees a second the 1.5 allows for about one 60th
  // of a second.
  EXPECT_NEAR(t->eulerAngles().y, 45, 1.5f);
  engine.RunSeconds(1);
  EXPECT_NEAR(t->eulerAngles().y, 90, 1e-2f);
  engine.RunSeconds(1);
  EXPECT_NEAR(t->eulerAngles().y, 90, 1e-2f) << "without _isLoop it stops";
}

TEST(ObjectRotateControl, LoopsForEverWithFullTurns) {
  engine::Engine engine;
  auto* t = Spinner(engine, {{"_isLoop", true}, {"_rotateValue", {0, 360, 0}}, {"_rotateSpeed", 1.0}});
  auto* control = t->gameObject()->GetComponent<ObjectRotateControl>();
  engine.RunSeconds(2.25);
  // 2.25 s at 360 degrees a second is 810, two full turns and 90; the next 0.25 s brings it to
  // 180.
  EXPECT_NEAR(t->eulerAngles().y, 90, 1.5f);
  engine.RunSeconds(0.25);
  EXPECT_NEAR(t->eulerAngles().y, 180, 1.5f);
  EXPECT_TRUE(control->rotateSequence().IsPlaying());
}

TEST(ObjectRotateControl, AddsToOtherRotationsOfTheObject) {
  engine::Engine engine;
  auto* t = Spinner(engine, {{"_rotateValue", {0, 90, 0}}, {"_rotateSpeed", 1.0}});
  engine.RunSeconds(0.5);
  t->SetRotation(t->rotation() * engine::Euler(0, 10, 0));  // someone else turns it too
  engine.RunSeconds(1);
  // 90 from the component and 10 from outside; writing absolute angles each frame would lose the
  // 10.
  EXPECT_NEAR(t->eulerAngles().y, 100, 1e-2f);
}

}  // namespace
}  // namespace garrison::frame
