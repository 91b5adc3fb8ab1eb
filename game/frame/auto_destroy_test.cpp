/*
 * Checks that the component is registered with its delay field, and that enabling it again does
 * not postpone a destruction already asked for.
 */
#include "game/frame/auto_destroy.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace garrison::frame {
namespace {

TEST(AutoDestroy, IsRegisteredWithItsField) {
  const auto* info = engine::TypeRegistry::Get().Find("AutoDestroy");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isComponent);
  EXPECT_NE(info->FindField("delayInSeconds"), nullptr);
}

TEST(AutoDestroy, DestroysAfterTheDelayFromEachEnable) {
  engine::Engine engine;
  engine::LogCapture log;
  auto* go = engine.CreateObject("puff");
  engine::Ref<engine::GameObject> ref(go);
  auto* auto_destroy = go->AddComponent<AutoDestroy>();  // default delay 1 s
  EXPECT_EQ(auto_destroy->delayInSeconds, 1);
  engine.RunSeconds(0.5);
  auto_destroy->SetEnabled(false);
  auto_destroy->SetEnabled(true);  // a second destruction, due at 1.5 s
  // Now at 0.9 s, just short of the first due time of 1 s.
  engine.RunSeconds(0.4);
  EXPECT_TRUE(ref);
  // Now at 1.1 s, past the first due time but before the second, so only the first can have
  // removed the object.
  engine.RunSeconds(0.2);
  EXPECT_FALSE(ref) << "the first one removes it";
  // Runs past 1.5 s: the second destruction must find the object gone without logging an error.
  engine.RunSeconds(1);
  EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u);
}

}  // namespace
}  // namespace garrison::frame
