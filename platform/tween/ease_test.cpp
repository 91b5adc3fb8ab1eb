/*
 * Checks both Evaluate overloads, for named eases and for keyframed curves, together with the
 * names the eases are known by. One parameterized suite feeds a row per ease to two tests: one
 * compares interior points with a table, the other pins the exact ends and the clamping. The plain
 * tests after it cover the overshoot argument, curves with their own time span and the name table.
 * The rows take their test names from EaseName, so an empty or repeated name stops the suite from
 * registering before a value is compared.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::tween {
namespace {

// Reference values of the standard easing equations at p = 0.1, 0.25, 0.5
// and 0.75, worked out separately from the published formulas.
struct EaseCase {
  Ease ease;
  // Expected results in the order of kPoints: at[i] belongs to progress kPoints[i].
  float at[4];
};
// 0.25 and 0.75 lie on either side of the joint of the InOut eases and also mirror an In ease onto
// its Out partner: InQuad gives 0.0625 at 0.25, and OutQuad gives 1 - 0.0625 = 0.9375 at 0.75.
constexpr float kPoints[4] = {0.1f, 0.25f, 0.5f, 0.75f};

// gtest prints the parameter of a failing case through this; without it the report would show raw
// bytes.
std::ostream& operator<<(std::ostream& o, const EaseCase& c) { return o << EaseName(c.ease); }

struct StandardEase : ::testing::TestWithParam<EaseCase> {};

TEST_P(StandardEase, MatchesTheEquationAtFixedPoints) {
  const auto& c = GetParam();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Evaluate(c.ease, kPoints[i]), c.at[i], 2e-5f) << "at p = " << kPoints[i];
}

// Compared without tolerance because a bare formula can miss its ends: 2^(10p - 10) for InExpo is
// still about 0.001 at p = 0, which would leave a tween slightly off its start value.
TEST_P(StandardEase, StartsAtZeroAndEndsAtOneExactly) {
  const Ease e = GetParam().ease;
  EXPECT_EQ(Evaluate(e, 0), 0.0f);
  EXPECT_EQ(Evaluate(e, 1), 1.0f);
  EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << "progress before the start is clamped";
  EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << "progress past the end is clamped";
}

// Rows can be checked by hand: OutQuad at 0.25 is 1 - 0.75^2 = 0.4375, and InBack at 0.5 is
// 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975.
INSTANTIATE_TEST_SUITE_P(
    Eases, StandardEase,
    ::testing::Values(EaseCase{Ease::Linear, {0.1000000f, 0.2500000f, 0.5000000f, 0.7500000f}},
                      EaseCase{Ease::InSine, {0.0123117f, 0.0761205f, 0.2928932f, 0.6173166f}},
                      EaseCase{Ease::OutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f}},
                      EaseCase{Ease::InOutSine, {0.0244717f, 0.1464466f, 0.5000000f, 0.8535534f}},
                      EaseCase{Ease::InQuad, {0.0100000f, 0.0625000f, 0.2500000f, 0.5625000f}},
                      EaseCase{Ease::OutQuad, {0.1900000f, 0.4375000f, 0.7500000f, 0.9375000f}},
                      EaseCase{Ease::InOutQuad, {0.0200000f, 0.1250000f, 0.5000000f, 0.8750000f}},
                      EaseCase{Ease::InCubic, {0.0010000f, 0.0156250f, 0.1250000f, 0.4218750f}},
                      EaseCase{Ease::OutCubic, {0.2710000f, 0.5781250f, 0.8750000f, 0.9843750f}},
                      EaseCase{Ease::InOutCubic, {0.0040000f, 0.0625000f, 0.5000000f, 0.9375000f}},
                      EaseCase{Ease::InQuart, {0.0001000f, 0.0039062f, 0.0625000f, 0.3164062f}},
                      EaseCase{Ease::OutQuart, {0.3439000f, 0.6835938f, 0.9375000f, 0.9960938f}},
                      EaseCase{Ease::InOutQuart, {0.0008000f, 0.0312500f, 0.5000000f, 0.9687500f}},
                      EaseCase{Ease::InQuint, {0.0000100f, 0.0009766f, 0.0312500f, 0.2373047f}},
                      EaseCase{Ease::OutQuint, {0.4095100f, 0.7626953f, 0.9687500f, 0.9990234f}},
                      EaseCase{Ease::InOutQuint, {0.0001600f, 0.0156250f, 0.5000000f, 0.9843750f}},
                      EaseCase{Ease::InExpo, {0.0019531f, 0.0055243f, 0.0312500f, 0.1767767f}},
                      EaseCase{Ease::OutExpo, {0.5000000f, 0.8232233f, 0.9687500f, 0.9944757f}},
                      EaseCase{Ease::InOutExpo, {0.0019531f, 0.0156250f, 0.5000000f, 0.9843750f}},
                      EaseCase{Ease::InCirc, {0.0050126f, 0.0317542f, 0.1339746f, 0.3385622f}},
                      EaseCase{Ease::OutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f}},
                      EaseCase{Ease::InOutCirc, {0.0101021f, 0.0669873f, 0.5000000f, 0.9330127f}},
                      EaseCase{Ease::InBack, {-0.0143142f, -0.0641366f, -0.0876975f, 0.1825903f}},
                      EaseCase{Ease::OutBack, {0.4088280f, 0.8174097f, 1.0876975f, 1.0641366f}},
                      EaseCase{Ease::InOutBack, {-0.0375186f, -0.0996818f, 0.5000000f, 1.0996818f}},
                      EaseCase{Ease::InElastic, {0.0019531f, -0.0055243f, -0.0156250f, 0.0883883f}},
                      EaseCase{Ease::OutElastic, {1.2500000f, 0.9116117f, 1.0156250f, 1.0055243f}},
                      EaseCase{Ease::InOutElastic, {0.0003392f, 0.0119694f, 0.5000000f, 0.9880306f}},
                      EaseCase{Ease::InBounce, {0.0118750f, 0.0273438f, 0.2343750f, 0.5273438f}},
                      EaseCase{Ease::OutBounce, {0.0756250f, 0.4726562f, 0.7656250f, 0.9726562f}},
                      EaseCase{Ease::InOutBounce, {0.0300000f, 0.1171875f, 0.5000000f, 0.8828125f}}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(EaseName(info.param.ease)); });

TEST(EaseOvershoot, ShapesOnlyTheBackEases) {
  // With overshoot s the Back curve is (s + 1) p^3 - s p^2.
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.75f, 1.0f), 0.28125f, 1e-6f);
  // Out mirrors In as 1 - In(1 - p). With s = 1, In(0.5) is 2 * 0.125 - 0.25 = 0, so the Out curve
  // already reads 1 halfway.
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0.0f), Evaluate(Ease::OutCubic, 0.5f), 1e-6f) << "no overshoot: a cubic";
  EXPECT_EQ(Evaluate(Ease::OutQuad, 0.5f, 5.0f), Evaluate(Ease::OutQuad, 0.5f));
}

TEST(EaseCurve, IsReadAcrossTheCurvesOwnSpan) {
  // Flat tangents: 3k^2 - 2k^3.
  EXPECT_NEAR(Evaluate(AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f), 0.15625f, 1e-5f);
  // Keys from 2 s to 4 s: progress 0.5 reads the curve at 3 s.
  EXPECT_NEAR(Evaluate(AnimationCurve::Linear(2, 0, 4, 1), 0.5f), 0.5f, 1e-5f);
  // A pulse curve ends where it started.
  AnimationCurve pulse({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  // Unlike a named ease, a curve is not forced to 1 at the end: its last key decides, so a tween
  // with this pulse finishes back at its start value.
  EXPECT_NEAR(Evaluate(pulse, 1.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(Evaluate(pulse, 0.5f), 1.0f, 1e-6f);
}

TEST(EaseCurve, WithoutKeysIsLinear) { EXPECT_FLOAT_EQ(Evaluate(AnimationCurve(), 0.3f), 0.3f); }

TEST(EaseNames, EveryEaseHasItsSceneName) {
  const auto& names = engine::EnumNames<Ease>::Get();
  // Linear plus ten families of three. Adding a named ease means raising this number.
  EXPECT_EQ(names.size(), 31u);
  EXPECT_STREQ(EaseName(Ease::InOutCirc), "InOutCirc");
  EXPECT_STREQ(EaseName(kDefaultEase), "OutQuad");
}

}  // namespace
}  // namespace engine::tween
