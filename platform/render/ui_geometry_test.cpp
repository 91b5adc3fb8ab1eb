/*
 * Checks the triangles and vertices on the CPU, without drawing anything. Fills are compared with
 * the image's own IsFilledAt, by total area and by the middle of each triangle, over a table of
 * linear and radial cases. The other tests look at the limits of the fill amount, at the
 * placement, alpha and fill code of an image's vertices, and at the sprite lookup with its
 * repeating palette.
 */
#include "platform/render/ui_geometry.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/ui_testing.h"

namespace engine::render {
namespace {

// Sums half the absolute cross product, so the winding does not matter: (0,0), (1,0), (1,1) gives
// 0.5. Overlapping triangles count twice, which lets the area comparison notice them.
float Area(const std::vector<Vector2>& tris) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
    a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

// What `origin` selects depends on the method: 2 is the top right corner for Radial90 but the top
// edge for Radial180.
struct FillCase {
  const char* name;
  ui::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
};

class FilledImageTest : public ::testing::TestWithParam<FillCase> {
 protected:
  Engine engine;
};

// The triangles cover exactly the part the image reports as shown: their
// area is the shown share of the rectangle (sampled on a grid), and a grid
// point is inside a triangle only where the image is shown.
TEST_P(FilledImageTest, TrianglesCoverExactlyTheShownPart) {
  const auto& c = GetParam();
  auto* img = engine.CreateObject("img")->AddComponent<ui::Image>();
  img->SetType(ui::ImageType::Filled);
  img->SetFillMethod(c.method);
  img->SetFillOrigin(c.origin);
  img->SetFillClockwise(c.clockwise);
  img->SetFillAmount(c.amount);
  const auto tris = FilledTriangles(*img);

  constexpr int kGrid = 200;
  int shown = 0;
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) shown += img->IsFilledAt({(x + 0.5f) / kGrid, (y + 0.5f) / kGrid});
  // The grid samples 40,000 cell centres, so the tolerance of 0.01 allows for 400 cells along the
  // edges of the sweep.
  EXPECT_NEAR(Area(tris), static_cast<float>(shown) / (kGrid * kGrid), 0.01f);

  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector2 centroid = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f;
    // Triangles with next to no area are left out, as their middle lies practically on a boundary
    // where rounding decides. A whole step seen from the rectangle's centre has an area of about
    // 0.002, far above the limit.
    if (Area({tris[i], tris[i + 1], tris[i + 2]}) > 1e-5f) EXPECT_TRUE(img->IsFilledAt(centroid)) << i / 3;
  }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImageTest,
    ::testing::Values(FillCase{"HorizontalLeftHalf", ui::FillMethod::Horizontal, 0, true, 0.5f},
                      FillCase{"VerticalTopThird", ui::FillMethod::Vertical, 1, true, 0.33f},
                      FillCase{"Radial360BottomQuarter", ui::FillMethod::Radial360, 0, true, 0.25f},
                      FillCase{"Radial360TopMostlyCounter", ui::FillMethod::Radial360, 2, false, 0.8f},
                      FillCase{"Radial360LeftSliver", ui::FillMethod::Radial360, 3, true, 0.03f},
                      FillCase{"Radial180Bottom", ui::FillMethod::Radial180, 0, true, 0.6f},
                      FillCase{"Radial180Right", ui::FillMethod::Radial180, 3, false, 0.3f},
                      FillCase{"Radial90TopRight", ui::FillMethod::Radial90, 2, true, 0.7f},
                      FillCase{"Radial90BottomLeftCounter", ui::FillMethod::Radial90, 0, false, 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilledImage, EmptyAndFullAndUnfilledKinds) {
  Engine engine;
  auto* img = engine.CreateObject("img")->AddComponent<ui::Image>();
  EXPECT_FLOAT_EQ(Area(FilledTriangles(*img)), 1);  // a simple image is whole whatever its fill amount
  img->SetType(ui::ImageType::Filled);
  img->SetFillAmount(0);
  // An amount of zero must give no triangles at all, not merely triangles without area.
  EXPECT_TRUE(FilledTriangles(*img).empty());
  img->SetFillAmount(1);
  EXPECT_FLOAT_EQ(Area(FilledTriangles(*img)), 1);
}

TEST(UiGeometry, ImagesAndTextsArePlacedByTheirRectangles) {
  Engine engine;
  // The screen size is static state that outlives the test's engine, so it is set here and reset
  // at the end.
  ui::Screen::SetSize(800, 600);
  GameObject* canvas = ui::testing::MakeCanvas("c");
  GameObject* go = ui::testing::MakeImage("img", canvas, {100, 50}, {40, 20});
  auto* img = go->GetComponent<ui::Image>();
  img->SetColor({1, 0, 0, 0.5f});
  img->SetSprite("dot");
  SpriteShapes shapes;
  shapes.sprites.push_back({"dot", SpriteShape::Disc});

  std::vector<UiVertex> v;
  AppendImage(*img, 0.25f, &shapes, v);
  // A simple image is one quad, which is two triangles of three vertices without sharing.
  ASSERT_EQ(v.size(), 6u);
  // Starting far outside on both sides makes the first vertex replace both bounds.
  Vector2 lo(1e9f), hi(-1e9f);
  for (const auto& p : v) {
    lo = glm::min(lo, Vector2(p.position));
    hi = glm::max(hi, Vector2(p.position));
    EXPECT_FLOAT_EQ(p.color.a, 0.25f);  // the alpha handed in, not the colour's
    EXPECT_EQ(p.fill, static_cast<float>(UiFill::Disc));
  }
  EXPECT_EQ(lo, Vector2(100, 50));
  // The size is added to the lower corner: 100 + 40 and 50 + 20.
  EXPECT_EQ(hi, Vector2(140, 70));

  // No alpha, nothing added.
  v.clear();
  AppendImage(*img, 0, &shapes, v);
  EXPECT_TRUE(v.empty());
  ui::Screen::Reset();
}

TEST(SpriteShapes, UnknownSpritesAreRectangles) {
  SpriteShapes shapes;
  shapes.sprites.push_back({"ring", SpriteShape::Ring});
  EXPECT_EQ(shapes.ShapeOf("ring"), SpriteShape::Ring);
  EXPECT_EQ(shapes.ShapeOf("other"), SpriteShape::Rect);
  EXPECT_EQ(SpriteIconColor(1), SpriteIconColor(7));  // the palette repeats
  EXPECT_EQ(SpriteIconColor(-1), SpriteIconColor(5));
}

}  // namespace
}  // namespace engine::render
