#include "game/soldiers/waiting_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/soldiers/soldier.h"
#include "platform/engine/engine.h"

namespace garrison::soldiers {
namespace {

struct QueueTest : ::testing::Test {
  engine::Engine engine;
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

  WaitingQueue* MakeQueue(int maxInRow, bool snake) {
    engine::GameObject* go = engine.CreateObject("Queue");
    go->SetActive(false);
    auto* q = go->AddComponent<WaitingQueue>();
    q->_queuePointPrefab = slotTemplate;
    q->_step = 1;
    q->_direction = {1, 1};
    q->_maxInRow = maxInRow;
    q->isSnakeStyle = snake;
    q->_peekPointRotation = {0, 90, 0};
    go->SetActive(true);
    return q;
  }
  Soldier* MakeSoldier() { return engine.CreateObject("Soldier")->AddComponent<Soldier>(); }
};

TEST_F(QueueTest, SlotsFillRowsPlainOrAsASnake) {
  // (row, column) of indices 0..5 with three slots a row.
  const int plain[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
  const int snake[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}};
  for (bool isSnake : {false, true}) {
    WaitingQueue* q = MakeQueue(3, isSnake);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(::testing::Message() << (isSnake ? "snake " : "plain ") << i);
      const auto& rc = isSnake ? snake[i] : plain[i];
      QueuePoint* p = q->Add(MakeSoldier());
      EXPECT_EQ(p->transform()->localPosition(), engine::Vector3(rc[0], 0, rc[1]));
      EXPECT_EQ(p->name(), "QueuePoint #" + std::to_string(i));
    }
  }
}

TEST_F(QueueTest, PopClosesTheHeadRelaysTheRestAndGivesTheTurnToTheNewHead) {
  WaitingQueue* q = MakeQueue(0, false);
  Soldier* first = MakeSoldier();
  Soldier* second = MakeSoldier();
  QueuePoint* a = q->Add(first);
  QueuePoint* b = q->Add(second);
  EXPECT_NEAR(a->transform()->localEulerAngles().y, 90, 1e-3);  // only the head is turned
  EXPECT_NEAR(b->transform()->localEulerAngles().y, 0, 1e-3);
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
  EXPECT_THROW(q->Peek(), std::logic_error);
  EXPECT_THROW(q->Pop(true), std::logic_error);
}

TEST_F(QueueTest, OnAddedComesAFrameLaterAndNotForASoldierAlreadyQueued) {
  WaitingQueue* q = MakeQueue(0, false);
  int added = 0;
  q->OnAdded.Subscribe([&] { ++added; });
  Soldier* s = MakeSoldier();
  QueuePoint* p = q->Add(s);
  EXPECT_EQ(q->Add(s), p);
  EXPECT_EQ(added, 0);
  engine.RunFrames(2);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(q->Count(), 1);
}

}  // namespace
}  // namespace garrison::soldiers
