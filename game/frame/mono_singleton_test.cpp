/*
 * Checks how the singleton is held, replaced and looked up again, with a fresh engine and log
 * capture in each test. The held reference is static, so it is shared by the tests rather than
 * reset with the engine.
 */
#include "game/frame/mono_singleton.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace garrison::frame {
namespace {

class Hud : public MonoSingleton<Hud> {};

TEST(MonoSingleton, LogsEveryReadWhileThereIsNone) {
  engine::Engine engine;
  engine::LogCapture log;
  EXPECT_EQ(Hud::Instance(), nullptr);
  EXPECT_EQ(Hud::Instance(), nullptr);
  // A failed lookup is not remembered, so two reads log two errors.
  ASSERT_EQ(log.Count(engine::LogKind::Error), 2u);
  EXPECT_EQ(log.entries()[0].message, "Hud MonoSingleton is null");
}

TEST(MonoSingleton, HoldsTheLastCreatedAndLooksAgainWhenItIsGone) {
  engine::Engine engine;
  engine::LogCapture log;
  auto* first = engine.CreateObject("first")->AddComponent<Hud>();
  EXPECT_EQ(Hud::Instance(), first);
  auto* second = engine.CreateObject("second")->AddComponent<Hud>();
  EXPECT_EQ(Hud::Instance(), second) << "creation takes over the instance";
  engine::Destroy(second->gameObject());
  engine.Frame();
  EXPECT_EQ(Hud::Instance(), first) << "found among the loaded scenes";
  first->gameObject()->SetActive(false);
  // The third object takes the instance over from first; without that, the held reference to first
  // would still be returned although it is inactive.
  engine::Destroy(engine.CreateObject("third")->AddComponent<Hud>()->gameObject());
  engine.Frame();
  EXPECT_EQ(Hud::Instance(), nullptr) << "an inactive one is not found";
  EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
}

}  // namespace
}  // namespace garrison::frame
