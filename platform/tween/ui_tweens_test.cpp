/*
 * Runs a group fade to its end and stops an image fill by its target, both through real engine
 * frames.
 */
#include "platform/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/tween/manager.h"

namespace engine::tween {
namespace {

TEST(UiTweensTest, FadesReachTheirEndAndStopWhenKilledByTarget) {
  Engine engine;
  auto* go = engine.CreateObject("panel");
  auto* group = go->AddComponent<ui::CanvasGroup>();
  // Set before the fade so that there is a distance to cover.
  group->SetAlpha(0);
  DoFade(group, 1, 0.5f).SetEase(Ease::Linear);
  engine.RunFrames(16);  // a quarter second and a bit: the tween starts the frame after creation
  EXPECT_GT(group->alpha(), 0.3f);
  EXPECT_LT(group->alpha(), 0.7f);
  engine.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

  auto* image = go->AddComponent<ui::Image>();
  DoFillAmount(image, 0, 1);
  // Two frames let the fill move before it is killed; an unchanged amount a second later shows
  // nothing writes it any more.
  engine.Frame();
  engine.Frame();
  KillTweensOf(image);
  float frozen = image->fillAmount();
  engine.RunSeconds(1);
  EXPECT_FLOAT_EQ(image->fillAmount(), frozen);
  EXPECT_LT(frozen, 1.0f);
}

}  // namespace
}  // namespace engine::tween
