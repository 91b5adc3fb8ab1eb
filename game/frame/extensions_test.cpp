/*
 * Exercises the helpers with GoogleTest, using parameter tables where one rule has several edge
 * cases and plain tests elsewhere. Each table row holds the input and the expected result, and a
 * lambda turns it into the test's name. Tests that need objects, routines or tweens take the
 * engine, the host and the journal from the EngineTest fixture and advance time by running frames,
 * because routine steps, destruction and tweens show their results only then. Random picks are
 * checked by the set of values seen or by their bounds, not by an exact sequence.
 */
#include "game/frame/extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <list>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/frame/frame_testing.h"
#include "platform/cameras/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/gizmos.h"
#include "platform/engine/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"

namespace garrison::frame {
namespace {

using testing::EngineTest;
using namespace std::chrono_literals;

// ---------------------------------------------------------------- layer masks

struct LayerCase {
  // Becomes part of the test's name through the generator lambda, so it must be unique in the
  // table and made of letters, digits or underscores.
  std::string name;
  std::int32_t mask;
  int layer;
  // The expected result of Includes; Excludes is expected to give the opposite.
  bool includes;
};
// GoogleTest finds this operator by the argument's namespace and prints the case's name when a
// test fails; without it the struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& o, const LayerCase& c) { return o << c.name; }
struct LayerMaskTest : ::testing::TestWithParam<LayerCase> {};

// Includes tests for above 0 and Excludes for below 1. No integer lies between the two, so each
// row can demand that they are exact opposites. The LayerMask overload must agree with the plain
// integer one.
TEST_P(LayerMaskTest, ShiftsByTheLayerModulo32) {
  const auto& c = GetParam();
  EXPECT_EQ(Extensions::Includes(c.mask, c.layer), c.includes);
  EXPECT_EQ(Extensions::Excludes(c.mask, c.layer), !c.includes);
  EXPECT_EQ(Extensions::Includes(engine::physics::LayerMask(c.mask), c.layer), c.includes);
}

// The layer is reduced modulo 32 before the shift: 33 gives bit 1, -1 gives bit 31 and -32 gives
// bit 0. Bit 31 alone is INT_MIN, which is not above 0, so a mask holding that very bit still
// reads as not included.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayerMaskTest,
    ::testing::Values(LayerCase{"SetBit", 1 << 3, 3, true}, LayerCase{"OtherBit", 1 << 3, 4, false},
                      LayerCase{"LayerZero", 1, 0, true}, LayerCase{"EmptyMask", 0, 5, false},
                      // The masked value of layer 31 is negative as a 32-bit number.
                      LayerCase{"Layer31IsNeverIncluded", INT_MIN, 31, false},
                      LayerCase{"Layer31OfEverything", -1, 31, false}, LayerCase{"Layer30", 1 << 30, 30, true},
                      LayerCase{"Layer32ReadsBit0", 1, 32, true}, LayerCase{"Layer33ReadsBit1", 1 << 1, 33, true},
                      LayerCase{"MinusOneReadsBit31", INT_MIN, -1, false},
                      LayerCase{"MinusThirtyTwoReadsBit0", 1, -32, true}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- the members the game uses

TEST(Extensions, WithAlphaAndWithComponentReplaceOnePart) {
  // The parts of each input differ from one another, so a helper that touched the wrong one or
  // swapped two would fail.
  EXPECT_EQ(Extensions::WithAlpha({0.1f, 0.2f, 0.3f, 0.4f}, 0.9f), engine::Color(0.1f, 0.2f, 0.3f, 0.9f));
  EXPECT_EQ(Extensions::WithX({1, 2, 3}, 7), engine::Vector3(7, 2, 3));
  EXPECT_EQ(Extensions::WithY({1, 2, 3}, 7), engine::Vector3(1, 7, 3));
  EXPECT_EQ(Extensions::WithZ({1, 2, 3}, 7), engine::Vector3(1, 2, 7));
  EXPECT_EQ(Extensions::AddX({1, 2, 3}, 7), engine::Vector3(8, 2, 3));
  EXPECT_EQ(Extensions::AddY({1, 2, 3}, 7), engine::Vector3(1, 9, 3));
  EXPECT_EQ(Extensions::AddZ({1, 2, 3}, 7), engine::Vector3(1, 2, 10));
  // The second part lands in z and the height is 0.
  EXPECT_EQ(Extensions::YtoZ({4, 5}), engine::Vector3(4, 0, 5));
}

TEST(Extensions, IntegerVectors) {
  EXPECT_EQ(Extensions::Abs(engine::Vector3(-1, 2, -3)), engine::Vector3(1, 2, 3));
  EXPECT_EQ(Extensions::Abs(engine::Vector2(-1.5f, 0)), engine::Vector2(1.5f, 0));
  // Flooring goes down, not toward zero: -1.2 becomes -2, where a plain cast to int would give -1.
  EXPECT_EQ(Extensions::FloorToInt(engine::Vector3(1.7f, -1.2f, 3)), Vector3Int(1, -2, 3));
  EXPECT_EQ(Extensions::CeilToInt(engine::Vector2(1.2f, -1.7f)), Vector2Int(2, -1));
  // Halves go to the even neighbour.
  EXPECT_EQ(Extensions::RoundToInt(engine::Vector3(2.5f, 3.5f, -2.5f)), Vector3Int(2, 4, -2));
  // 0.5 lies halfway between 0 and 1 and goes to the even 0; 1.49 is not a half and simply goes to
  // the nearer 1.
  EXPECT_EQ(Extensions::RoundToInt(engine::Vector2(0.5f, 1.49f)), Vector2Int(0, 1));
  // Converting a float this large straight to int is undefined behaviour in C++, so the result has
  // to be clamped to the ends of the int range.
  EXPECT_EQ(Extensions::FloorToInt(engine::Vector2(1e20f, -1e20f)), Vector2Int(INT_MAX, INT_MIN));
}

TEST_F(EngineTest, ActivationShorthands) {
  auto* other = engine.CreateObject("other")->AddComponent<testing::Host>();
  Extensions::SetInactive(other);
  EXPECT_FALSE(other->gameObject()->activeSelf());
  Extensions::SetActive(other);
  EXPECT_TRUE(other->gameObject()->activeSelf());
  Extensions::SetInactive(other->gameObject());
  EXPECT_FALSE(other->gameObject()->activeSelf());
  Extensions::SetActive(other->gameObject());
  EXPECT_TRUE(other->gameObject()->activeSelf());
  // The casts choose the overload: a bare nullptr would fit both the component and the object
  // version and would not compile.
  Extensions::SetActive(static_cast<engine::Component*>(nullptr));  // nothing to do
  Extensions::SetInactive(static_cast<engine::GameObject*>(nullptr));
}

TEST_F(EngineTest, GetRectTransformFindsTheRectangleOnTheObject) {
  auto* panel = engine.CreateObject("panel");
  auto* rect = panel->AddComponent<engine::ui::RectTransform>();
  auto* behaviour = panel->AddComponent<testing::Host>();
  EXPECT_EQ(Extensions::GetRectTransform(behaviour), rect);
  // The fixture's host has no rectangle on its object, so the answer is null, as it is for a null
  // component.
  EXPECT_EQ(Extensions::GetRectTransform(host), nullptr);
  EXPECT_EQ(Extensions::GetRectTransform(nullptr), nullptr);
}

TEST_F(EngineTest, WaitAllStartsEveryRoutineAtOnceAndEndsWithTheLast) {
  // Builds a routine that logs its start, waits n frames and logs its end. The inner lambda
  // captures nothing and takes its values as parameters, because a coroutine copies parameters
  // into its own frame, while captures would stay in a temporary closure that is gone before the
  // routine resumes.
  auto frames = [&](std::string label, int n) -> engine::Routine {
    return [](testing::Journal& j, std::string l, int count) -> engine::Routine {
      j.Add(l + "-start");
      for (int i = 0; i < count; ++i) co_await engine::NextFrame();
      j.Add(l + "-end");
    }(journal, label, n);
  };
  // Takes the combined routine by value, so the coroutine's frame owns it for as long as it waits.
  auto waiter = [](testing::Journal& j, engine::Routine all) -> engine::Routine {
    co_await all;
    j.Add("all");
  };
  // Three separate arguments go through the variadic template, which moves them into a vector and
  // passes that to the list overload.
  auto all = Extensions::WaitAll(host, frames("a", 1), frames("b", 3), frames("c", 2));
  // No frame has run and nobody waits on the result yet, so these lines show that WaitAll itself
  // starts the routines, in argument order.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"0:a-start", "0:b-start", "0:c-start"}));
  host->StartRoutine(waiter(journal, std::move(all)));
  // Five frames are more than the longest routine's three, so the waiter has time to finish.
  engine.RunFrames(5);
  // The ends come by frame count, not by argument order: a after 1, c after 2, b after 3. The
  // waiter resumes in the same frame as the last end, after it.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"0:a-start", "0:b-start", "0:c-start", "1:a-end", "2:c-end",
                                                     "3:b-end", "3:all"}));
}

TEST_F(EngineTest, GetRandomPicksAnElementOrTheDefault) {
  // A fixed seed makes the picks below repeat from run to run.
  engine::Random::InitState(7);
  // An empty range returns a value-initialised element without drawing a number: 0 for int, null
  // for a pointer.
  EXPECT_EQ(Extensions::GetRandom(std::vector<int>{}), 0);
  EXPECT_EQ(Extensions::GetRandom(std::vector<engine::GameObject*>{}), nullptr);
  EXPECT_EQ(Extensions::GetRandom(std::vector<std::string>{"only"}), "only");
  std::set<int> seen;
  const std::list<int> three{1, 2, 3};  // any forward range
  // With 200 draws the chance of missing one of three equally likely items is about (2/3)^200, so
  // an absent value means it cannot be reached.
  for (int i = 0; i < 200; ++i) seen.insert(Extensions::GetRandom(three));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

  for (int i = 0; i < 100; ++i) {
    // A Vector2 selects the float overload. Both ends may come up, hence the inclusive bounds
    // below.
    const float v = Extensions::GetRandom(engine::Vector2(2, 3));
    EXPECT_GE(v, 2);
    EXPECT_LE(v, 3);
  }
}

// Shuffle seeds its own generator from the clock, so the order cannot be predicted even with
// engine::Random seeded. The test therefore checks only the contents and the identity of the
// returned list.
TEST(Extensions, ShuffleKeepsTheItemsAndReturnsTheSameList) {
  std::vector<int> empty;
  // The loop runs only while more than one item is left, so an empty or single-item list is
  // returned untouched.
  EXPECT_EQ(&Extensions::Shuffle(empty), &empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{5};
  EXPECT_EQ(Extensions::Shuffle(one), std::vector<int>{5});
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  auto& same = Extensions::Shuffle(many);
  EXPECT_EQ(&same, &many);
  // Sorting a copy shows that no item was lost or doubled, whatever order the shuffle left.
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// ---------------------------------------------------------------- the other members

struct RemapCase {
  std::string name;
  // The integer overload gets these same numbers through a cast, so they should stay whole; a
  // fraction would be cut off before the call and the two overloads would test different inputs.
  float value, oldMin, oldMax, newMin, newMax;
  float expectedFloat;
  // Kept apart from the float result because the integer form drops the fraction: 1.5 becomes 1.
  int expectedInt;
};
std::ostream& operator<<(std::ostream& o, const RemapCase& c) { return o << c.name; }
struct RemapTest : ::testing::TestWithParam<RemapCase> {};

TEST_P(RemapTest, MapsTheClampedPlace) {
  const auto& c = GetParam();
  EXPECT_FLOAT_EQ(Extensions::Remap(c.value, c.oldMin, c.oldMax, c.newMin, c.newMax), c.expectedFloat);
  EXPECT_EQ(Extensions::Remap(static_cast<int>(c.value), static_cast<int>(c.oldMin), static_cast<int>(c.oldMax),
                              static_cast<int>(c.newMin), static_cast<int>(c.newMax)),
            c.expectedInt);
}

// Place 5 in 0..10 is 0.5, so 0..3 gives 1.5. The reversed range works by the same division: (2 -
// 10) / (0 - 10) = 0.8, giving 80. An empty old range counts as place 0 and yields newMin, here
// 10. For -1.5 truncation gives -1, where flooring would give -2.
INSTANTIATE_TEST_SUITE_P(Cases, RemapTest,
                         ::testing::Values(RemapCase{"Middle", 5, 0, 10, 0, 3, 1.5f, 1},
                                           RemapCase{"ClampedAbove", 15, 0, 10, 0, 100, 100, 100},
                                           RemapCase{"ClampedBelow", -5, 0, 10, 0, 100, 0, 0},
                                           RemapCase{"EmptyOldRange", 7, 4, 4, 10, 20, 10, 10},
                                           RemapCase{"ReversedOldRange", 2, 10, 0, 0, 100, 80, 80},
                                           RemapCase{"NegativeTruncatesTowardZero", 5, 0, 10, 0, -3, -1.5f, -1}),
                         [](const auto& info) { return info.param.name; });

// INT_MAX - INT_MIN is 4294967295, which does not fit in an int, so the subtraction must happen in
// a wider type. In the second check both ranges are the same and 0 has to map to itself.
TEST(Extensions, IntRemapDoesNotOverflowOnWideRanges) {
  EXPECT_EQ(Extensions::Remap(INT_MAX, INT_MIN, INT_MAX, 0, 10), 10);
  EXPECT_EQ(Extensions::Remap(0, INT_MIN, INT_MAX, INT_MIN, INT_MAX), 0);
}

struct DeclCase {
  int number;
  std::string expected;
};
struct DeclOfNumTest : ::testing::TestWithParam<DeclCase> {};

// Leaves the format out, so the default puts the number first, then a space and the title.
TEST_P(DeclOfNumTest, PicksTheCountingForm) {
  EXPECT_EQ(Extensions::DeclOfNum(GetParam().number, "one", "few", "many"), GetParam().expected);
}

// The last two digits decide before the last one: 11, 12 and 111 take the third form although they
// end in 1 or 2, while 21, 22 and 101 follow their last digit. Negative numbers go by their
// magnitude, so -22 reads like 22. INT_MIN is the edge, as its magnitude 2147483648 does not fit
// in an int.
INSTANTIATE_TEST_SUITE_P(Numbers, DeclOfNumTest,
                         ::testing::Values(DeclCase{0, "0 many"}, DeclCase{1, "1 one"}, DeclCase{2, "2 few"},
                                           DeclCase{4, "4 few"}, DeclCase{5, "5 many"}, DeclCase{11, "11 many"},
                                           DeclCase{12, "12 many"}, DeclCase{19, "19 many"}, DeclCase{21, "21 one"},
                                           DeclCase{22, "22 few"}, DeclCase{25, "25 many"}, DeclCase{101, "101 one"},
                                           DeclCase{111, "111 many"}, DeclCase{-1, "-1 one"},
                                           DeclCase{-22, "-22 few"}, DeclCase{INT_MIN, "-2147483648 many"}),
                         [](const auto& info) {
                           // A minus sign is not allowed in a test name, so -22 becomes Minus22
                           // and 5 becomes N5. The value is widened first because negating INT_MIN
                           // as an int would overflow.
                           const int n = info.param.number;
                           return n < 0 ? "Minus" + std::to_string(-static_cast<long long>(n))
                                        : "N" + std::to_string(n);
                         });

TEST(Extensions, DeclOfNumWithAFormat) {
  // The placeholders are numbered, so a format may reorder them and use one twice.
  EXPECT_EQ(Extensions::DeclOfNum(3, "one", "few", "many", "{1}: {0} ({0})"), "few: 3 (3)");
}

struct SpanCase {
  std::string name;
  // The chrono literals in the table convert to nanoseconds implicitly and without loss, so rows
  // can mix hours, seconds and milliseconds.
  std::chrono::nanoseconds span;
  std::string spliter;
  std::string expected;
};
std::ostream& operator<<(std::ostream& o, const SpanCase& c) { return o << c.name; }
struct FormatedDateTimeTest : ::testing::TestWithParam<SpanCase> {};

TEST_P(FormatedDateTimeTest, Formats) {
  EXPECT_EQ(Extensions::FormatedDateTime(GetParam().span, GetParam().spliter), GetParam().expected);
}

// The largest shown part decides the layout. 65 s is 1 minute and 5 seconds, so 1:05; 26 h 3 min 4
// s is 1 day and 2 hours, so 1:2:03:04, with the hours unpadded and minutes and seconds on two
// digits. 59:59 stays in the short form, one second below the hour. Fractions are cut, not
// rounded: 1500 ms shows 1 second.
INSTANTIATE_TEST_SUITE_P(
    Spans, FormatedDateTimeTest,
    ::testing::Values(SpanCase{"Zero", 0s, ":", "0:00"}, SpanCase{"Seconds", 5s, ":", "0:05"},
                      SpanCase{"Minutes", 65s, ":", "1:05"}, SpanCase{"JustUnderAnHour", 59min + 59s, ":", "59:59"},
                      SpanCase{"Hours", 1h + 1min + 2s, ":", "1:01:02"},
                      SpanCase{"Days", 24h + 2h + 3min + 4s, ":", "1:2:03:04"},
                      SpanCase{"FractionsAreDropped", 1500ms, ":", "0:01"},
                      SpanCase{"OtherSpliter", 65s, " - ", "1 - 05"},
                      SpanCase{"NegativeParts", -5s, ":", "0:-05"}),
    [](const auto& info) { return info.param.name; });

TEST(Extensions, TextHelpers) {
  // Only the first "o" goes; the one in "world" stays.
  EXPECT_EQ(Extensions::Remove("hello world", "o"), "hell world");
  EXPECT_EQ(Extensions::Remove("abc", "x"), "abc");
  EXPECT_EQ(Extensions::Remove("abc", ""), "abc");
  EXPECT_EQ(Extensions::UppercaseWords("hello big world"), "Hello Big World");
  // Runs of spaces are kept. In "9lives" the word starts with a digit, which has no upper case,
  // and the letter after it is not at a word start, so nothing changes there.
  EXPECT_EQ(Extensions::UppercaseWords("  two  spaces, 9lives"), "  Two  Spaces, 9lives");
  EXPECT_EQ(Extensions::UppercaseWords(""), "");
  EXPECT_EQ(Extensions::Print(std::vector<int>{1, 2, 3}), "[ 1, 2, 3 ]");
  // The opening "[ " and the closing " ]" each bring their own space, so an empty list shows two.
  EXPECT_EQ(Extensions::Print(std::vector<std::string>{}), "[  ]");
  std::array<int, 3> a{};
  Extensions::Populate(a, 4);
  EXPECT_EQ(a, (std::array<int, 3>{4, 4, 4}));
}

TEST(Extensions, Timestamps) {
  const auto epoch = Extensions::ConvertFromTimestamp(0);
  EXPECT_EQ(epoch.time_since_epoch().count(), 0);
  // 719162 days lie between 0001-01-01 and 1970-01-01, and 719162 * 86400 = 62135596800.
  EXPECT_EQ(Extensions::InSeconds(epoch), 62135596800LL);
  // Half a second before the epoch belongs to the previous whole second: the count is floored, not
  // cut toward zero.
  EXPECT_EQ(Extensions::InSeconds(epoch - 500ms), 62135596799LL);
  EXPECT_EQ(Extensions::ConvertToTimestamp(Extensions::ConvertFromTimestamp(123456)), 123456);
  EXPECT_EQ(Extensions::ConvertToTimestamp(Extensions::ConvertFromTimestamp(-5)), -5);
  EXPECT_EQ(Extensions::ConvertToTimestamp(epoch + 1500ms), 2);  // halves to even
  // 2.5 goes down to 2, where rounding halves up would give 3; together with 1.5 going up to 2
  // this pins the half-to-even rule.
  EXPECT_EQ(Extensions::ConvertToTimestamp(epoch + 2500ms), 2);
  EXPECT_EQ(Extensions::ConvertToTimestamp(epoch + 400ms), 0);
  // 2^31 seconds is one more than INT_MAX, the smallest whole count that must throw instead of
  // wrapping.
  EXPECT_THROW(Extensions::ConvertToTimestamp(epoch + std::chrono::seconds(1LL << 31)), std::overflow_error);
}

TEST_F(EngineTest, RandomHelpers) {
  engine::Random::InitState(99);
  // Each set collects the distinct results of 400 draws from at most five values, enough to make a
  // missing value mean an excluded one.
  std::set<int> without2, withoutMax, withoutNone;
  for (int i = 0; i < 400; ++i) {
    without2.insert(Extensions::RandomRangeWithout(0, 5, 2));
    withoutMax.insert(Extensions::RandomRangeWithout(0, 5, 5));
    // The exclusion is left out, so it is -1, which lies outside 0..4 and removes nothing.
    withoutNone.insert(Extensions::GetRandomIndexWithout(std::vector<int>(5)));
  }
  EXPECT_EQ(without2, (std::set<int>{0, 1, 3, 4}));
  EXPECT_EQ(withoutMax, (std::set<int>{0, 1, 2, 3, 4})) << "an exclusion at max is outside the range";
  EXPECT_EQ(withoutNone, (std::set<int>{0, 1, 2, 3, 4}));
  for (int i = 0; i < 100; ++i) {
    // A random value in 0..1 is never below 0, so probability 0 can never succeed; -3 is clamped
    // to 0 and behaves the same.
    EXPECT_FALSE(Extensions::RandomBool(0));
    EXPECT_FALSE(Extensions::RandomBool(-3));
    // The sign is -1 only when the draw succeeds, so probability 0 always gives 1.
    EXPECT_EQ(Extensions::RandomSign(0), 1);
    const int index = Extensions::GetRandomIndex(std::vector<int>(3));
    EXPECT_TRUE(index >= 0 && index < 3);
    const auto c = Extensions::RandomColor();
    EXPECT_EQ(c.a, 1);
    EXPECT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1);
  }
}

TEST_F(EngineTest, TransformHelpers) {
  // The parent is moved and turned so that a child which merely kept its own world pose, or went
  // to the world origin, would fail the checks below.
  auto* parent = engine.CreateObject("parent")->transform();
  parent->SetPosition({1, 2, 3});
  parent->SetEulerAngles({0, 90, 0});
  auto* child = engine.CreateObject("child")->transform();
  child->SetPosition({5, 5, 5});
  child->SetEulerAngles({10, 20, 30});
  Extensions::SetToParent(child, parent);
  EXPECT_EQ(child->parent(), parent);
  EXPECT_EQ(child->localPosition(), engine::Vector3(0, 0, 0));
  // Compared by angle with a tolerance, since combining rotations leaves small rounding errors.
  EXPECT_NEAR(engine::Angle(child->rotation(), parent->rotation()), 0, 1e-3);

  auto* grandchild = engine.CreateObject("grandchild")->transform();
  grandchild->SetParent(child);
  EXPECT_EQ(Extensions::GetParentsCount(grandchild), 2);
  EXPECT_EQ(Extensions::GetParentsCount(parent), 0);

  // Destruction waits for the end of the frame, so a frame must run before the children are
  // counted. The parent itself has to survive.
  Extensions::DestroyAllChild(parent);
  engine.Frame();
  EXPECT_TRUE(parent->IsAlive());
  EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(EngineTest, EdgeOffsetsOfARectangle) {
  auto* parent = engine.CreateObject("parent")->AddComponent<engine::ui::RectTransform>();
  parent->SetSizeDelta({200, 100});
  auto* go = engine.CreateObject("child");
  go->transform()->SetParent(parent->transform(), false);
  auto* rect = go->AddComponent<engine::ui::RectTransform>();
  // Anchors at opposite corners tie the edges to the parent's, so with a size delta of 0 the child
  // fills the 200 x 100 parent and each later call moves one edge inward.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  EXPECT_EQ(Extensions::SetLeft(rect, 10), rect);
  Extensions::SetRight(rect, 20);
  Extensions::SetTop(rect, 5);
  Extensions::SetBottom(rect, 15);
  // 200 - 10 - 20 = 170 across and 100 - 5 - 15 = 80 up. Each call keeps the opposite edge, so the
  // insets add up whatever the order of the calls.
  EXPECT_FLOAT_EQ(rect->width(), 170);
  EXPECT_FLOAT_EQ(rect->height(), 80);
  // The middle shifts by half the difference of opposite insets: (10 - 20) / 2 = -5 and (15 - 5) /
  // 2 = 5.
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(-5, 5));
  EXPECT_EQ(Extensions::SetTop(nullptr, 1), nullptr);
}

// ---------------------------------------------------------------- debug lines

struct LineCase {
  std::string name;
  float width;
  // Whether the test creates a main camera before drawing.
  bool camera;
  std::vector<float> offsets;  // screen pixels across the line, one per line drawn
};
std::ostream& operator<<(std::ostream& o, const LineCase& c) { return o << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring a second ::testing::Test
// base next to the one EngineTest already has.
struct DrawLineTest : EngineTest, ::testing::WithParamInterface<LineCase> {};

TEST_P(DrawLineTest, LinesSideBySideAcrossTheWidth) {
  const LineCase& c = GetParam();
  // Must be in place before DrawLine runs, or the error would not be captured.
  engine::LogCapture log;
  engine::cameras::Camera* camera = nullptr;
  if (c.camera) {
    engine::GameObject* go = engine.CreateObject("Camera");
    go->SetTag(engine::cameras::kMainCameraTag);
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<engine::cameras::Camera>();
  }
  const engine::Vector3 from{-1, 0, 0}, to{1, 0, 0};
  Extensions::DrawLine(from, to, c.width);
  const auto& lines = engine::Gizmos::Get().lines();
  // Stops the test on a mismatch, because the loop below indexes the offsets by line number.
  ASSERT_EQ(lines.size(), c.offsets.size());
  // The camera is needed only to spread several lines, so the error is expected just for widths
  // above 1 without one.
  EXPECT_EQ(log.Contains(engine::LogKind::Error, "Camera.current is null"), !c.camera && c.width > 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!camera) {
      EXPECT_EQ(lines[i].from, from);
      EXPECT_EQ(lines[i].to, to);
      continue;
    }
    // The line runs along the screen's x: the copies move along y.
    const engine::Vector3 a = camera->WorldToScreenPoint(from), b = camera->WorldToScreenPoint(to);
    // The drawn ends are projected back to the screen, because the offsets are given in pixels,
    // not in world units.
    const engine::Vector3 la = camera->WorldToScreenPoint(lines[i].from), lb = camera->WorldToScreenPoint(lines[i].to);
    EXPECT_NEAR(la.x, a.x, 1e-3f);
    EXPECT_NEAR(lb.x, b.x, 1e-3f);
    EXPECT_NEAR(la.y - a.y, c.offsets[i], 1e-3f);
    EXPECT_NEAR(lb.y - b.y, c.offsets[i], 1e-3f);
  }
  engine.Frame();
  EXPECT_TRUE(engine::Gizmos::Get().lines().empty()) << "a frame's lines go when the next frame begins";
}

INSTANTIATE_TEST_SUITE_P(Widths, DrawLineTest,
                         ::testing::Values(LineCase{"ZeroDrawsNothing", 0, true, {}},
                                           LineCase{"NegativeDrawsNothing", -2, true, {}},
                                           LineCase{"UnderOnePixelIsOneLine", 0.3f, false, {0}},
                                           LineCase{"OnePixelNeedsNoCamera", 1, false, {0}},
                                           LineCase{"ThreePixels", 3, true, {-1.5f, 0, 1.5f}},
                                           LineCase{"TwoAndAHalfRoundsUpToThreeLines", 2.5f, true, {-1.25f, 0, 1.25f}},
                                           LineCase{"WideWithoutACamera", 3, false, {}}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- blend shapes

struct BlendShapeTest : EngineTest {
  // Initialised by a lambda called on the spot. It may use the engine because base-class members
  // are constructed before this one.
  engine::render::MeshRenderer* face = [this] {
    engine::GameObject* go = engine.CreateObject("Face");
    auto* r = go->AddComponent<engine::render::MeshRenderer>();
    return r;
  }();
  // The second weight starts at 10, not 0, so the tests can see that a tween starts from the
  // current weight.
  BlendShapeTest() { face->SetBlendShapeWeights({0, 10}); }  // two shape keys
};

TEST_F(BlendShapeTest, TweensOneWeightToItsEndAndTargetsTheRenderer) {
  EXPECT_EQ(Extensions::DoBlendShape(face, 1, 100.0f, 1.0f), face);
  engine.RunSeconds(0.5);
  // Halfway from 10 to 100 is 55; the tolerance allows for whole frames not landing exactly on
  // half a second.
  EXPECT_NEAR(face->GetBlendShapeWeight(1), 55, 2);  // linear when no ease is given
  EXPECT_EQ(face->GetBlendShapeWeight(0), 0);
  // Brings the total to 1.1 s, past the tween's one second.
  engine.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(1), 100);
  EXPECT_FALSE(engine::tween::IsTweening(face)) << "killed when done";

  // Index 0 when left out; the tween is the renderer's.
  Extensions::DoBlendShape(face, 50.0f, 1.0f, engine::tween::Ease::InQuad);
  EXPECT_TRUE(engine::tween::IsTweening(face));
  engine.RunSeconds(0.5);
  EXPECT_NEAR(face->GetBlendShapeWeight(0), 12.5f, 1.5f);  // (1/2)² of the way
  engine::tween::KillTweensOf(face);
  engine.RunSeconds(1);
  // Left running, the tween would have reached 50 by now; a value under 20 shows that killing it
  // stopped the writes.
  EXPECT_LT(face->GetBlendShapeWeight(0), 20);
}

TEST_F(BlendShapeTest, ACurveEasesTheTweenAndNoCurveIsLinear) {
  const engine::AnimationCurve step = engine::AnimationCurve::Constant(0, 1, 1);  // there at once
  Extensions::DoBlendShape(face, 0, 80.0f, 1.0f, &step);
  // A null curve falls back to the straight line from (0, 0) to (1, 1), so this weight is halfway
  // from 10 to 30 after half the time.
  Extensions::DoBlendShape(face, 1, 30.0f, 1.0f, static_cast<const engine::AnimationCurve*>(nullptr));
  engine.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 80);
  EXPECT_NEAR(face->GetBlendShapeWeight(1), 20, 1);
}

TEST_F(BlendShapeTest, AKeyOutsideTheRenderersWarnsAndADestroyedRendererEndsTheTween) {
  engine::LogCapture log;
  Extensions::DoBlendShape(face, 5, 100.0f, 0.2f);
  engine.RunSeconds(0.3);
  EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "blend shape index 5 is outside its 2 shapes"));
  // With no renderer the private helper returns an empty tween, setting the ease on it must do no
  // harm, and the null comes back to the caller.
  EXPECT_EQ(Extensions::DoBlendShape(static_cast<engine::render::MeshRenderer*>(nullptr), 1.0f, 1.0f), nullptr);

  Extensions::DoBlendShape(face, 100.0f, 1.0f);
  engine::Destroy(face->gameObject());
  // Half of the tween's one second, so it cannot have finished by itself: it has to end because
  // its renderer is gone. Its getter and setter test their reference before each use.
  engine.RunSeconds(0.5);
  EXPECT_FALSE(engine::tween::IsTweening(face));
}

// ---------------------------------------------------------------- textures

// A texture whose pixel (x, y) has red x / 10 and green y / 10.
std::shared_ptr<engine::ui::Texture2D> Ramp(int w, int h, bool readable) {
  auto t = std::make_shared<engine::ui::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, {x / 10.0f, y / 10.0f, 0, 1});
  // Set last, so that writing the pixels above does not depend on the flag.
  t->SetReadable(readable);
  return t;
}

TEST(Extensions, ReadableCopyOfASpritesAreaAlsoFromAnUnreadableTexture) {
  // These are plain tests without the EngineTest fixture, so each creates the engine it runs in.
  engine::Engine engine;
  engine::LogCapture log;
  // The area starts at (1, 2) and is 2 x 2, so the copy's pixel (0, 0) is the source's (1, 2), red
  // 0.1 and green 0.2, and its (1, 1) is the source's (2, 3).
  const engine::ui::Sprite sprite{Ramp(4, 4, false), {1, 2, 2, 2}};
  auto copy = Extensions::CreateReadableTexture(sprite);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->isReadable());
  ASSERT_EQ(copy->width(), 2);
  ASSERT_EQ(copy->height(), 2);
  EXPECT_EQ(copy->GetPixel(0, 0), engine::Color(0.1f, 0.2f, 0, 1));
  EXPECT_EQ(copy->GetPixel(1, 1), engine::Color(0.2f, 0.3f, 0, 1));
  // Has to come before the direct read below, which logs a warning of its own.
  EXPECT_EQ(log.Count(engine::LogKind::Warning), 0u);

  EXPECT_EQ(sprite.texture->GetPixel(1, 1), engine::Color::Clear()) << "the source itself reads nothing";
  EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "not readable"));
  EXPECT_EQ(Extensions::CreateReadableTexture({}), nullptr);
}

TEST(Extensions, MyResizeResamplesBilinearly) {
  engine::Engine engine;
  auto source = std::make_shared<engine::ui::Texture2D>(2, 1);
  source->SetPixel(0, 0, engine::Color::Black());
  source->SetPixel(1, 0, engine::Color::White());
  auto wide = Extensions::MyResize(source.get(), 4, 2);
  ASSERT_TRUE(wide);
  ASSERT_EQ(wide->width(), 4);
  ASSERT_EQ(wide->height(), 2);
  // Pixel centres map as (x + 0.5) * 2 / 4 - 0.5, that is -0.25, 0.25, 0.75 and 1.25. Held to the
  // source's two pixels, these blend black and white to 0, 0.25, 0.75 and 1. The source has one
  // row, so both rows of the result are alike.
  const float expected[] = {0, 0.25f, 0.75f, 1};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_NEAR(wide->GetPixel(x, y).r, expected[x], 1e-5f) << x << "," << y;

  // The temporary source lives only until the end of this statement; the result is a texture of
  // its own and can be read afterwards.
  auto same = Extensions::MyResize(Ramp(3, 3, true).get(), 3, 3);
  EXPECT_EQ(same->GetPixel(2, 1), engine::Color(0.2f, 0.1f, 0, 1)) << "the same size is an exact copy";
  EXPECT_EQ(Extensions::MyResize(nullptr, 4, 4), nullptr);
}

TEST(Extensions, SerialisableCopiesRoundTrip) {
  EXPECT_EQ(Extensions::ToVector3Serializable({1, 2, 3}).ToVector3(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(Extensions::ToVector2Serializable({4, 5}).ToVector3(), engine::Vector2(4, 5));
  const auto q = engine::Euler(10, 20, 30);
  const auto qs = Extensions::ToQuaternionSerializable(q);
  EXPECT_EQ(qs.w, q.w);
  // Exact equality is right here and for the colour: the parts are stored and handed back without
  // arithmetic, so no rounding may appear.
  EXPECT_EQ(qs.ToQuaternion(), q);
  const auto cs = Extensions::ToColorSerializable({0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(cs.g, 0.2f);
  EXPECT_EQ(cs.ToColor(), engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
}

}  // namespace
}  // namespace garrison::frame
