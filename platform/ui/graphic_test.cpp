/*
 * Checks which part of a partly filled image counts as visible, how text with sprite tags is cut
 * into runs, and where a horizontal layout group puts its children. The fill and tag checks are
 * tables: each row is handed to a parameterized test and stands for one case. Tests that create
 * objects keep an Engine alive for as long as they use them. The layout test also changes the
 * process-wide Screen, so it has to put the defaults back before it ends.
 */
#include "platform/ui/graphic.h"

#include <gtest/gtest.h>

#include "platform/ui/layout_group.h"
#include "platform/ui/ui_testing.h"

namespace engine::ui {
namespace {

struct FillCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  FillMethod method;
  // A plain int because each fill method reads it through its own origin enum.
  int origin;
  // The horizontal and vertical rows leave this true; one radial row sets it false to mirror the
  // sweep.
  bool clockwise;
  float amount;
  // y counts up from the bottom edge, so {0.5, 0.6} lies in the upper half.
  Vector2 point;  // fractions of the rectangle
  bool shown;
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {
 protected:
  Engine engine;
};

TEST_P(ImageFillTest, ShowsTheFilledPart) {
  const auto& c = GetParam();
  auto* image = GameObject::Create("Bar")->AddComponent<Image>();
  image->SetType(ImageType::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillClockwise(c.clockwise);
  image->SetFillAmount(c.amount);
  EXPECT_EQ(image->IsFilledAt(c.point), c.shown);
}

constexpr int kLeft = static_cast<int>(OriginHorizontal::Left);
constexpr int kRight = static_cast<int>(OriginHorizontal::Right);
constexpr int kTop = static_cast<int>(OriginVertical::Top);
constexpr int kBottom360 = static_cast<int>(Origin360::Bottom);
constexpr int kTop360 = static_cast<int>(Origin360::Top);
constexpr int kBottomLeft90 = static_cast<int>(Origin90::BottomLeft);
constexpr int kBottom180 = static_cast<int>(Origin180::Bottom);

// A fill of 0.3 from the left covers x from 0 to 0.3, so 0.25 shows and 0.35 does not; from the
// right it covers 0.7 to 1. An amount of 0 hides even a point on the starting edge, while 7 acts
// as 1 and includes the far edge. A clockwise sweep from the bottom passes the left side first, so
// its first quarter is the bottom left. For Radial90 at the bottom left, half the sweep is 45
// degrees, starting at the left edge: {0.2, 0.9} is above the diagonal and shows, {0.9, 0.2} is
// below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeftInside", FillMethod::Horizontal, kLeft, true, 0.3f, {0.25f, 0.5f}, true},
        FillCase{"HorizontalFromLeftOutside", FillMethod::Horizontal, kLeft, true, 0.3f, {0.35f, 0.5f}, false},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, kRight, true, 0.3f, {0.75f, 0.5f}, true},
        FillCase{"HorizontalFromRightOutside", FillMethod::Horizontal, kRight, true, 0.3f, {0.65f, 0.5f}, false},
        FillCase{"VerticalFromTop", FillMethod::Vertical, kTop, true, 0.5f, {0.5f, 0.6f}, true},
        FillCase{"VerticalFromTopOutside", FillMethod::Vertical, kTop, true, 0.5f, {0.5f, 0.4f}, false},
        FillCase{"EmptyShowsNothing", FillMethod::Horizontal, kLeft, true, 0.0f, {0.0f, 0.5f}, false},
        FillCase{"OverfullIsClampedToFull", FillMethod::Horizontal, kLeft, true, 7.0f, {1.0f, 0.5f}, true},
        FillCase{"NegativeIsClampedToEmpty", FillMethod::Vertical, kTop, true, -1.0f, {0.5f, 0.99f}, false},
        FillCase{"RadialBottomClockwiseQuarterIsBottomLeft", FillMethod::Radial360, kBottom360, true, 0.25f,
                 {0.2f, 0.2f}, true},
        FillCase{"RadialBottomClockwiseQuarterNotBottomRight", FillMethod::Radial360, kBottom360, true, 0.25f,
                 {0.8f, 0.2f}, false},
        FillCase{"RadialBottomCounterClockwiseIsBottomRight", FillMethod::Radial360, kBottom360, false, 0.25f,
                 {0.8f, 0.2f}, true},
        FillCase{"RadialTopClockwiseHalfIsRight", FillMethod::Radial360, kTop360, true, 0.5f, {0.9f, 0.5f}, true},
        FillCase{"RadialTopClockwiseHalfNotLeft", FillMethod::Radial360, kTop360, true, 0.5f, {0.1f, 0.5f}, false},
        FillCase{"Radial90FromTheUpperEdge", FillMethod::Radial90, kBottomLeft90, true, 0.5f, {0.2f, 0.9f}, true},
        FillCase{"Radial90NotNearTheRightEdge", FillMethod::Radial90, kBottomLeft90, true, 0.5f, {0.9f, 0.2f}, false},
        FillCase{"Radial180FromTheLeft", FillMethod::Radial180, kBottom180, true, 0.5f, {0.1f, 0.3f}, true},
        FillCase{"Radial180NotTheRight", FillMethod::Radial180, kBottom180, true, 0.5f, {0.9f, 0.3f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFill, AmountStaysWithinZeroAndOneAndOnlyFilledImagesHide) {
  Engine engine;
  auto* image = GameObject::Create("Bar")->AddComponent<Image>();
  // Out-of-range amounts are clamped when they are set, so the getter already returns the limit.
  image->SetFillAmount(1.5f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  image->SetFillAmount(-0.5f);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  EXPECT_TRUE(image->IsFilledAt({0.5f, 0.5f}));  // a simple image shows everything
  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Horizontal);
  image->SetFillOrigin(kRight);
  image->SetFillAmount(0.25f);
  // Exact comparison works here because 0.25 and 0.75 have exact binary forms. A quarter filled
  // from the right starts at 1 - 0.25 = 0.75.
  EXPECT_EQ(image->FilledFraction(), (Rect{0.75f, 0, 0.25f, 1}));
}

struct TagCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
};

// Short builders for the expected runs; the member that a kind does not use is filled with 0 or an
// empty string.
TextRun T(const char* s) { return TextRun{TextRun::Kind::Text, s, 0}; }
TextRun S(int i) { return TextRun{TextRun::Kind::Sprite, "", i}; }

class SpriteTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(SpriteTagTest, SplitsIntoRuns) { EXPECT_EQ(ParseSpriteTags(GetParam().text), GetParam().runs); }

// Empty text gives no runs, not one empty run, and a blank before a tag stays in the text. A tag
// without a proper number, or without its closing bracket, is kept literally; eleven digits are
// too many. In the last row the failed first tag must not swallow the good one after it: the text
// before the second bracket becomes one run, and sprite 4 follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteTagTest,
    ::testing::Values(TagCase{"Empty", "", {}}, TagCase{"PlainText", "Level 3", {T("Level 3")}},
                      TagCase{"CoinSuffix", "1.5k <sprite=0>", {T("1.5k "), S(0)}},
                      TagCase{"NoBlank", "120<sprite=0>", {T("120"), S(0)}},
                      TagCase{"SpriteFirstAndBetween", "<sprite=2>x<sprite=11>y", {S(2), T("x"), S(11), T("y")}},
                      TagCase{"TwoInARow", "<sprite=1><sprite=1>", {S(1), S(1)}},
                      TagCase{"NotANumberStaysText", "<sprite=a>", {T("<sprite=a>")}},
                      TagCase{"NoDigitsStaysText", "<sprite=>", {T("<sprite=>")}},
                      TagCase{"UnclosedStaysText", "5 <sprite=3", {T("5 <sprite=3")}},
                      TagCase{"TooLongANumberStaysText", "<sprite=12345678901>", {T("<sprite=12345678901>")}},
                      TagCase{"OtherTagsStayText", "<b>1</b>", {T("<b>1</b>")}},
                      TagCase{"BrokenTagThenGoodTag", "<sprite=<sprite=4>", {T("<sprite="), S(4)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextRuns, FollowTheText) {
  Engine engine;
  auto* text = GameObject::Create("Label")->AddComponent<Text>();
  text->SetText("6 <sprite=0>");
  EXPECT_EQ(text->runs(), (std::vector<TextRun>{T("6 "), S(0)}));
  // A second SetText must replace the earlier runs, so no sprite may be left over.
  text->SetText("7");
  EXPECT_EQ(text->runs(), (std::vector<TextRun>{T("7")}));
}

TEST(LayoutGroups, LineChildrenUpWithPaddingSpacingAndAlignment) {
  Engine engine;
  Screen::SetSize(800, 600);
  using namespace engine::ui::testing;
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* row = MakeRect("Row", canvas, {0, 0}, {400, 100});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->padding = Padding{10, 10, 5, 5};
  layout->spacing = 20;
  layout->childAlignment = TextAnchor::MiddleCenter;
  GameObject* a = MakeRect("A", row, {0, 0}, {50, 30});
  GameObject* b = MakeRect("B", row, {0, 0}, {70, 40});
  // An inactive child must take no room: counting its 500 would change both the positions and the
  // preferred width below.
  MakeRect("Hidden", row, {0, 0}, {500, 500})->SetActive(false);
  // No frame is run in this test, so the layout is asked for directly.
  layout->Rebuild();
  // Content 50 + 20 + 70 = 140 in 380: starts 120 in, after the 10 of padding.
  auto ca = a->GetComponent<RectTransform>()->WorldCorners();
  auto cb = b->GetComponent<RectTransform>()->WorldCorners();
  // A starts at 10 + 120 = 130, and B follows at 130 + 50 + 20 = 200.
  EXPECT_NEAR(ca[0].x, 130, 1e-3);
  EXPECT_NEAR(cb[0].x, 200, 1e-3);
  // A leaves 90 - 30 = 60 free, half of it above, so its top is 5 + 30 = 35 down and its bottom is
  // 100 - 35 - 30 = 35 up. B gets 100 - 30 - 40 = 30.
  EXPECT_NEAR(ca[0].y, 35, 1e-3);  // centred in the 90 between the paddings
  EXPECT_NEAR(cb[0].y, 30, 1e-3);
  // The content of 140 plus 10 of padding on either side.
  EXPECT_FLOAT_EQ(layout->preferredWidth(), 160);
  Screen::Reset();
}

}  // namespace
}  // namespace engine::ui
