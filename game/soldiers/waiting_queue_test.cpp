/*
 * Runs WaitingQueue inside a live engine and checks slot placement, popping, the delayed added
 * event and the timed auto-pop. A test builds its queue with MakeQueue, adds soldiers, sets slot
 * states by hand in place of walking, and then advances engine time. The auto-pop tests share one
 * subscriber that records which slots left and where the last slot stood at that moment.
 */
#include "game/soldiers/waiting_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/soldiers/soldier.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace garrison::soldiers {
namespace {

struct QueueTest : ::testing::Test {
  engine::Engine engine;
  // Members are initialised in declaration order, so the engine has to come first, then this
  // holder, then the slot template that is parented to it.
  engine::GameObject* templates = [this] {
    engine::GameObject* go = engine.CreateObject("Templates");
    go->SetActive(false);
    return go;
  }();
  QueuePoint* slotTemplate = [this] {
    engine::GameObject* go = engine.CreateObject("Slot");
    go->transform()->SetParent(templates->transform(), false);
    return go->AddComponent<QueuePoint>();
  }();

  // The object stays inactive until its fields are filled in, so the queue does not start on
  // half-set values. `configure` runs after the defaults and can therefore replace them.
  WaitingQueue* MakeQueue(int maxInRow, bool snake, const std::function<void(WaitingQueue&)>& configure = {}) {
    engine::GameObject* go = engine.CreateObject("Queue");
    go->SetActive(false);
    auto* q = go->AddComponent<WaitingQueue>();
    q->_queuePointPrefab = slotTemplate;
    q->_step = 1;
    q->_direction = {1, 1};
    q->_maxInRow = maxInRow;
    q->isSnakeStyle = snake;
    q->_peekPointRotation = {0, 90, 0};
    if (configure) configure(*q);
    go->SetActive(true);
    return q;
  }
  Soldier* MakeSoldier() { return engine.CreateObject("Soldier")->AddComponent<Soldier>(); }
};

TEST_F(QueueTest, SlotsFillRowsPlainOrAsASnake) {
  // (row, column) of indices 0..5 with three slots a row.
  const int plain[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
  // Odd rows run backwards: index 3 opens row 1 at column 2, right beside index 2, and index 5
  // ends it at column 0.
  const int snake[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}};
  for (bool isSnake : {false, true}) {
    WaitingQueue* q = MakeQueue(3, isSnake);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(::testing::Message() << (isSnake ? "snake " : "plain ") << i);
      const auto& rc = isSnake ? snake[i] : plain[i];
      QueuePoint* p = q->Add(MakeSoldier());
      // With a step of 1 and direction {1, 1}, the row becomes x and the column becomes z
      // unscaled, so snake index 3 stands at (1, 0, 2).
      EXPECT_EQ(p->transform()->localPosition(), engine::Vector3(rc[0], 0, rc[1]));
      EXPECT_EQ(p->name(), "QueuePoint #" + std::to_string(i));
    }
  }
}

TEST_F(QueueTest, PopClosesTheHeadRelaysTheRestAndGivesTheTurnToTheNewHead) {
  // A row limit of 0 keeps the slots in a single row along z, so the second slot starts at z = 1
  // and must come back to 0 after the pop.
  WaitingQueue* q = MakeQueue(0, false);
  Soldier* first = MakeSoldier();
  Soldier* second = MakeSoldier();
  QueuePoint* a = q->Add(first);
  QueuePoint* b = q->Add(second);
  EXPECT_NEAR(a->transform()->localEulerAngles().y, 90, 1e-3);  // only the head is turned
  EXPECT_NEAR(b->transform()->localEulerAngles().y, 0, 1e-3);
  // Marked before the pop, so the later check at index 0 shows that the state travels with the
  // slot when it becomes the head.
  b->State = QueuePoint::PointState::Ready;

  std::vector<QueuePoint*> removed;
  q->OnRemoved.Subscribe([&](QueuePoint* p) { removed.push_back(p); });
  q->Pop(true);
  EXPECT_EQ(removed, std::vector<QueuePoint*>{a});
  EXPECT_EQ(a->State, QueuePoint::PointState::Close);
  EXPECT_FALSE(a->gameObject()->activeSelf());  // back in the pool
  EXPECT_EQ(q->Peek().Soldier.get(), second);
  EXPECT_EQ(b->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_NEAR(b->transform()->localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(q->GetIndexPointState(0), QueuePoint::PointState::Ready);

  q->Pop(false);
  // This pop took the last soldier. An empty queue reports misuse by throwing, from Peek and Pop
  // alike, and not by returning null.
  EXPECT_THROW(q->Peek(), std::logic_error);
  EXPECT_THROW(q->Pop(true), std::logic_error);
}

TEST_F(QueueTest, OnAddedComesAFrameLaterAndNotForASoldierAlreadyQueued) {
  WaitingQueue* q = MakeQueue(0, false);
  int added = 0;
  q->OnAdded.Subscribe([&] { ++added; });
  Soldier* s = MakeSoldier();
  QueuePoint* p = q->Add(s);
  // Adding a queued soldier again returns the slot it already holds, so both the count and the
  // event total stay at one.
  EXPECT_EQ(q->Add(s), p);
  // Nothing is raised inside Add itself, so a caller can't rely on the event having run when Add
  // returns.
  EXPECT_EQ(added, 0);
  engine.RunFrames(2);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(q->Count(), 1);
}

// Auto-pop in batches of two every second; a lone soldier leaves after 2 s.
struct AutoPopTest : QueueTest {
  // This initialiser runs after the QueueTest base is complete, so the engine and slot template
  // exist, and before the constructor body below, which subscribes to the queue.
  WaitingQueue* q = MakeQueue(0, false, [](WaitingQueue& w) {
    w._autoPopAmount = 2;
    w._autoPopDelay = 1;
    w._soloAutoPopDelay = 2;
  });
  std::vector<QueuePoint*> removed;
  // Where the last slot stood when each pop was announced: a batch
  // announces every pop before the one re-layout.
  std::vector<engine::Vector3> laidOutAt;
  AutoPopTest() {
    q->OnRemoved.Subscribe([this](QueuePoint* p) {
      removed.push_back(p);
      // back() on an empty container is undefined, so a pop announced with no slots left records
      // the removal alone.
      if (q->Count() > 0) laidOutAt.push_back(q->nodes().back().Point->transform()->localPosition());
    });
  }
  QueuePoint* Join(bool ready) {
    QueuePoint* p = q->Add(MakeSoldier());
    if (ready) p->State = QueuePoint::PointState::Ready;
    return p;
  }
};

TEST_F(AutoPopTest, ALoneSoldierLeavesOnceThePeriodsReachTheSoloDelay) {
  QueuePoint* head = Join(true);
  // One period of 1 s has passed, which is short of the 2 s solo delay. The next check falls at
  // 2.05 s, when two periods have added up to it. The extra 0.05 s keeps both checks clear of a
  // period's edge.
  engine.RunSeconds(1.05);
  EXPECT_TRUE(removed.empty());
  engine.RunSeconds(1.0);
  EXPECT_EQ(removed, std::vector<QueuePoint*>{head});
  EXPECT_EQ(q->Count(), 0);
}

TEST_F(AutoPopTest, ABatchWaitsForItsLastSoldierThenLeavesTogether) {
  QueuePoint* first = Join(true);
  QueuePoint* second = Join(false);
  QueuePoint* third = Join(true);
  // More than three periods go by, so time is not what holds the batch. It covers indices 0 and 1,
  // and the third soldier being ready does not stand in for the second.
  engine.RunSeconds(3.5);  // the second soldier is still walking
  EXPECT_TRUE(removed.empty());
  second->State = QueuePoint::PointState::Ready;
  // Two frames are enough: the waiting batch reacts to the state change and does not need another
  // full period.
  engine.RunFrames(2);
  EXPECT_EQ(removed, (std::vector<QueuePoint*>{first, second}));
  // Both pops were announced with the third slot still at its old place.
  ASSERT_EQ(laidOutAt.size(), 2u);
  EXPECT_EQ(laidOutAt[0], engine::Vector3(0, 0, 2));
  EXPECT_EQ(laidOutAt[1], engine::Vector3(0, 0, 2));
  EXPECT_EQ(third->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(q->Count(), 1);
}

TEST_F(AutoPopTest, AQueueShrinkingDuringTheBatchWaitFallsBackToWaitingAPeriod) {
  Join(true);
  Join(false);
  engine.RunSeconds(1.5);  // waiting for the second slot
  q->Pop(true);            // someone else takes the head
  // Pop raises the same event as the auto-pop, so the list is emptied to leave just the automatic
  // removals for the checks below.
  removed.clear();
  engine.RunSeconds(0.2);
  EXPECT_TRUE(removed.empty());  // no index past the end, no pop
  // The one left is now a lone soldier: popped after two more periods.
  q->nodes().front().Point->State = QueuePoint::PointState::Ready;
  engine.RunSeconds(2.0);
  EXPECT_EQ(removed.size(), 1u);
  EXPECT_EQ(q->Count(), 0);
}

TEST_F(QueueTest, ANegativeBatchSizeIsRefused) {
  WaitingQueue* q = MakeQueue(0, false, [](WaitingQueue& w) {
    w._autoPopAmount = -1;
    w._autoPopDelay = 1;
  });
  EXPECT_FALSE(q->FieldsValid());
  // Adding still works with the refused setting. Three periods pass with a ready soldier at the
  // head, so the count staying at 1 shows that no auto-pop ran.
  q->Add(MakeSoldier())->State = QueuePoint::PointState::Ready;
  engine.RunSeconds(3);
  EXPECT_EQ(q->Count(), 1);
}

}  // namespace
}  // namespace garrison::soldiers
