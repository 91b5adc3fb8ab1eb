/*
 * Checks when items and chains start, stop and hand over, by comparing the journal with exact
 * lists of lines. A journal line is the frame number, a colon and the text, so an expected list
 * fixes both order and timing. Routines run up to their first wait inside the start call, which
 * puts their first line in the current frame; later lines appear as the tests advance the engine.
 * Ticker supplies routines of a chosen length, and ThreeSteps links three of them behind a running
 * head.
 */
#include "game/frame/coroutine_item.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/frame/coroutine_template.h"
#include "game/frame/frame_testing.h"
#include "platform/engine/log.h"

namespace garrison::frame {
namespace {

using testing::EngineTest;
using Lines = std::vector<std::string>;

// A routine that notes each frame it runs in, for `frames` frames.
RoutineFactory Ticker(testing::Journal& journal, std::string label, int frames) {
  // Plain function returning a routine, so the item can call it again for a fresh run. The journal
  // is held by reference and must outlive those runs.
  return [&journal, label, frames]() -> engine::Routine {
    // The coroutine takes parameters instead of captures: parameters are copied into its frame,
    // while captures would stay in a lambda object that is gone after the call.
    return [](testing::Journal& j, std::string l, int n) -> engine::Routine {
      for (int i = 0; i < n; ++i) {
        j.Add(l + std::to_string(i));
        // With n = 2 started in frame 0, the lines are l0 in frame 0, l1 in frame 1 and l-end in
        // frame 2.
        co_await engine::NextFrame();
      }
      j.Add(l + "-end");
    }(journal, label, frames);
  };
}

// head -> middle -> last, each a Ticker of the given length; the head starts.
struct ThreeSteps {
  CoroutineChainItemPtr head, middle, last;
  ThreeSteps(testing::Host* host, testing::Journal& j, int h, int m, int l) {
    head = std::make_shared<CoroutineChainItem>(host, Ticker(j, "h", h), true);
    // A local item is enough here, because Then() builds its own chain item from the host and
    // factory.
    CoroutineItem b(host, Ticker(j, "b", m), false);
    CoroutineItem c(host, Ticker(j, "c", l), false);
    middle = head->Then(b);
    last = middle->Then(c);
  }
};

TEST_F(EngineTest, ItemStartsAtOnceUnlessAskedNotTo) {
  CoroutineItem started(host, Ticker(journal, "a", 1));
  CoroutineItem waiting(host, Ticker(journal, "b", 1), false);
  EXPECT_TRUE(started.Coroutine().IsRunning());
  EXPECT_TRUE(waiting.Coroutine().empty());
  waiting.Stop();  // never started: nothing happens
  engine.Frame();
  waiting.Start();
  // b0 carries frame 1, not 2, because Start() runs the routine to its first wait before
  // returning.
  EXPECT_EQ(journal.lines, (Lines{"0:a0", "1:a-end", "1:b0"}));
}

TEST_F(EngineTest, StopEndsTheRoutineAndACopyCanRunItAgain) {
  CoroutineItem item(host, Ticker(journal, "a", 5));
  engine.Frame();
  item.Stop();
  engine.RunFrames(3);
  EXPECT_FALSE(item.Coroutine().IsRunning());

  CoroutineItem copy(item);
  EXPECT_TRUE(copy.Coroutine().empty()) << "the copy does not take the handle";
  copy.Start();
  item.Start();  // the routine is made anew on every start
  // Frames 2 to 4 add nothing after the stop; both restarts then count from a0 in frame 4.
  EXPECT_EQ(journal.lines, (Lines{"0:a0", "1:a1", "4:a0", "4:a0"}));
}

TEST_F(EngineTest, ItemWithAHostThatIsGoneStartsNothing) {
  engine::LogCapture log;
  auto* other = engine.CreateObject("other")->AddComponent<testing::Host>();
  // Not started here, since the host is still alive and would journal a0.
  CoroutineItem item(other, Ticker(journal, "a", 1), false);
  engine::Destroy(other->gameObject());
  engine.Frame();
  item.Start();
  item.Stop();
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "host is gone"));
}

// ---------------------------------------------------------------- chains

TEST_F(EngineTest, ChainRunsEachStepAfterThePreviousEnded) {
  auto head = CoroutineTemplate::WaitAndDoCoroutine(host, 0.11f, [&] { journal.Add("head"); }, true);
  // The expected values imply 1/60 s a frame: 0.0167 / 0.04 = 0.417, then 0.833, and the third
  // step passes 0.04 and reports 1.
  auto b = CoroutineTemplate::LerpCoroutine(
      host, false, 0.04f, [&](float f) { journal.Value("b", f); }, [&] { journal.Add("b-onEnd"); });
  auto c = CoroutineTemplate::DoAfterNextFrameCoroutine(host, [&] { journal.Add("c"); }, false);
  head->Then(*b)->Then(*c);
  engine.RunFrames(20);
  // b's onEnd runs inside b's step; b ends after its one-frame interval; c
  // then waits its frame.
  EXPECT_EQ(journal.lines, (Lines{"7:head", "7:b0.000", "8:b0.417", "9:b0.833", "10:b1.000", "10:b-onEnd", "12:c"}));
}

// Heads whose routine ends inside the start call, before Then() is called on
// them: the rest of the chain still runs, starting on the next frame.
struct InstantHeadCase {
  const char* name;
  std::function<CoroutineChainItemPtr(testing::Host*, testing::Journal&)> head;
  Lines lines;
};

class ChainWithAnInstantHead : public EngineTest, public ::testing::WithParamInterface<InstantHeadCase> {};

TEST_P(ChainWithAnInstantHead, TheNextStepsStillRunFromTheNextFrame) {
  auto head = GetParam().head(host, journal);
  CoroutineItem b(host, Ticker(journal, "b", 1), false);
  CoroutineItem c(host, Ticker(journal, "c", 1), false);
  head->Then(b)->Then(c);
  engine.RunFrames(5);
  EXPECT_EQ(journal.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, ChainWithAnInstantHead,
    ::testing::Values(
        InstantHeadCase{"RepeatWithNoRepetitions",
                        [](testing::Host* h, testing::Journal& j) {
                          // Zero repetitions skip both the action and the one-second interval, so
                          // only e is written, during the start call.
                          return CoroutineTemplate::RepeatCoroutine(
                              h, true, 0, 1.0f, [&j](int i) { j.Add("a" + std::to_string(i)); },
                              [&j] { j.Add("e"); });
                        },
                        Lines{"0:e", "1:b0", "2:b-end", "2:c0", "3:c-end"}},
        InstantHeadCase{"RoutineThatOnlyReturns",
                        [](testing::Host* h, testing::Journal& j) {
                          return std::make_shared<CoroutineChainItem>(
                              h,
                              [&j]() -> engine::Routine {
                                return [](testing::Journal& jj) -> engine::Routine {
                                  jj.Add("h");
                                  // Makes the lambda a coroutine although it never waits.
                                  co_return;
                                }(j);
                              },
                              true);
                        },
                        Lines{"0:h", "1:b0", "2:b-end", "2:c0", "3:c-end"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ThenLinksTheItemsAndKeepsThemAliveWithoutTheCaller) {
  {
    ThreeSteps chain(host, journal, 1, 1, 1);
    EXPECT_EQ(chain.head->nextCoroutine(), chain.middle);
    // The link back to the parent is weak, so the two items don't keep each other alive.
    EXPECT_EQ(chain.middle->ParrentCoroutine(), chain.head);
    EXPECT_EQ(chain.last->ParrentCoroutine(), chain.middle);
    EXPECT_EQ(chain.last->nextCoroutine(), nullptr);
    EXPECT_EQ(chain.head->ParrentCoroutine(), nullptr);
  }  // every handle dropped: the running chain carries on
  // The running step holds the head's link, which owns middle, whose link in turn owns last.
  engine.RunFrames(6);
  EXPECT_EQ(journal.lines, (Lines{"0:h0", "1:h-end", "1:b0", "2:b-end", "2:c0", "3:c-end"}));
}

TEST_F(EngineTest, ThenStopsAStartedItemAndRunsItFreshInTheChain) {
  CoroutineItem b(host, Ticker(journal, "b", 3));  // running on its own
  auto head = std::make_shared<CoroutineChainItem>(host, Ticker(journal, "h", 2), true);
  head->Then(b);
  engine.RunFrames(8);
  // There is no 1:b1, which shows that b's own run was stopped; the chained run begins again at
  // b0.
  EXPECT_EQ(journal.lines, (Lines{"0:b0", "0:h0", "1:h1", "2:h-end", "2:b0", "3:b1", "4:b2", "5:b-end"}));
}

TEST_F(EngineTest, StoppingAChainItemLetsItsRoutineFinishButStartsNothingAfter) {
  ThreeSteps chain(host, journal, 2, 2, 1);
  engine.Frame();
  // The handle held is that of the chain step, not of the ticker it started as a separate routine.
  // The ticker therefore reaches h-end, but nothing is left to start middle.
  chain.head->Stop();
  engine.RunFrames(8);
  EXPECT_EQ(journal.lines, (Lines{"0:h0", "1:h1", "2:h-end"}));
}

TEST_F(EngineTest, StoppingALaterItemEndsTheChainThere) {
  ThreeSteps chain(host, journal, 1, 2, 1);
  engine.RunFrames(2);  // b is running now
  // The head's step finished when it started middle, so the stop has to go to middle to keep last
  // from starting.
  chain.middle->Stop();
  engine.RunFrames(6);
  EXPECT_EQ(journal.lines, (Lines{"0:h0", "1:h-end", "1:b0", "2:b1", "3:b-end"}));
}

TEST_F(EngineTest, DeactivatingTheHostEndsTheWholeChain) {
  auto head = std::make_shared<CoroutineChainItem>(host, Ticker(journal, "h", 2), true);
  CoroutineItem b(host, Ticker(journal, "b", 1), false);
  head->Then(b);
  engine.Frame();
  host->gameObject()->SetActive(false);
  engine.RunFrames(5);
  // Unlike after Stop(), h-end is missing too: the ticker runs on the same host and ends with the
  // chain step.
  EXPECT_EQ(journal.lines, (Lines{"0:h0", "1:h1"}));
}

}  // namespace
}  // namespace garrison::frame
