#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_testing.h"

namespace engine::ui {
namespace {

using namespace engine::ui::testing;

struct RectTransformTest : ::testing::Test {
  RectTransformTest() { Screen::SetSize(800, 600); }
  ~RectTransformTest() override { Screen::Reset(); }
  Engine engine;
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(RectTransformTest, ScreenCanvasCoversTheScreenAndChildrenHangFromTheirAnchors) {
  GameObject* canvas = MakeCanvas("Canvas");
  auto* root = canvas->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(root->width(), 800);
  EXPECT_FLOAT_EQ(root->height(), 600);

  // Top-right corner, pivot in the middle, 100 x 50, 20 px in from each edge.
  GameObject* badge = GameObject::Create("Badge");
  badge->transform()->SetParent(canvas->transform(), false);
  auto* rt = badge->AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetSizeDelta({100, 50});
  rt->SetAnchoredPosition({-70, -45});
  auto c = rt->WorldCorners();
  ExpectNear(c[0], {680, 530, 0});  // bottom left
  ExpectNear(c[2], {780, 580, 0});  // top right

  // A stretched child takes its parent's size plus sizeDelta.
  GameObject* bar = GameObject::Create("Bar");
  bar->transform()->SetParent(badge->transform(), false);
  auto* bt = bar->AddComponent<RectTransform>();
  bt->SetAnchors({0, 0}, {1, 1});
  bt->SetSizeDelta({-10, -10});
  EXPECT_FLOAT_EQ(bt->width(), 90);
  EXPECT_FLOAT_EQ(bt->height(), 40);

  // The screen grows: the badge keeps its anchored position at the new corner.
  Screen::SetSize(1000, 600);
  c = rt->WorldCorners();
  ExpectNear(c[0], {880, 530, 0});
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -70);
}

TEST_F(RectTransformTest, DirectMovesOfTheTransformMoveTheAnchoredPosition) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeRect("Panel", canvas, {10, 20}, {50, 50});
  auto* rt = panel->GetComponent<RectTransform>();
  // Anchored at the canvas's bottom left, which is at -400,-300 from its centre.
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, -390);
  panel->transform()->SetLocalPosition({-380, -250, 0});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(20, 50));
  rt->SetAnchoredPosition({0, 0});
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, -300);
}

TEST_F(RectTransformTest, ReferenceResolutionScalesTheCanvas) {
  GameObject* canvas = MakeCanvas("Canvas");
  auto* cv = canvas->GetComponent<Canvas>();
  cv->SetReferenceResolution({400, 300});  // half the screen both ways
  EXPECT_FLOAT_EQ(cv->scaleFactor(), 2);
  auto* root = canvas->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(root->width(), 400);
  GameObject* full = MakeRect("Full", canvas, {0, 0}, {400, 300});
  auto c = full->GetComponent<RectTransform>()->WorldCorners();
  ExpectNear(c[2], {800, 600, 0});  // covers the screen in pixels
}

}  // namespace
}  // namespace engine::ui
