// Serving queued soldiers from tables, with the queue the tables use.
#include "game/items/table.h"

#include <gtest/gtest.h>

#include "game/items/station_testing.h"
#include "game/soldiers/action_bar.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/waiting_queue.h"
#include "game/tutorial/target.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace garrison::items {
namespace {

using soldiers::QueuePoint;
using soldiers::Soldier;
using soldiers::WaitingQueue;
using testing::StationFixture;

class FakeDiningRoom : public engine::Behaviour, public IDiningRoom {
 public:
  bool AllowQueuePop() override { return free; }
  bool free = false;
};

struct ServingTest : StationFixture {
  static constexpr float kCheck = 0.2f;

  // Member initialisers run in declaration order, so this template must stay above the queue,
  // whose initialiser reads it.
  QueuePoint* slotTemplate = [this] {
    engine::GameObject* go = engine.CreateObject("Slot");
    go->transform()->SetParent(templates->transform(), false);
    return go->AddComponent<QueuePoint>();
  }();
  // The object is inactive while its fields are filled and is activated last, so the queue wakes
  // with its prefab, step and direction already in place.
  WaitingQueue* queue = [this] {
    engine::GameObject* go = engine.CreateObject("Queue");
    go->SetActive(false);
    auto* q = go->AddComponent<WaitingQueue>();
    q->_queuePointPrefab = slotTemplate;
    q->_step = 1;
    q->_direction = {1, 1};
    go->SetActive(true);
    return q;
  }();

  // Built inactive for the same reason as the queue. The wearing time of 0.5 s is the wait that
  // the uniform test has to run out.
  Soldier* MakeSoldier(const std::string& name) {
    engine::GameObject* go = engine.CreateObject(name);
    go->SetActive(false);
    auto* soldier = go->AddComponent<Soldier>();
    soldier->_stack = MakeStack(name + " Stack", std::make_shared<Stack1DModeSO>(1.0f), 1);
    soldier->_wearingTime = 0.5f;
    go->SetActive(true);
    return soldier;
  }

  // The shared settings are written first and the caller's function runs after them, so a test can
  // add to them or override them. T has to be named at the call.
  template <class T>
  T* MakeTable(const std::string& name, const std::function<void(T&)>& more = {}) {
    return MakeStation<T>(name, 1, 5, [this, more](T& t) {
      t._referenceItem = doc;
      t._queue = queue;
      t._checkDelay = kCheck;
      if (more) more(t);
    });
  }

  bool InPool(IStackItem* item) const {
    return !engine::pool::ObjectPool::Get().IsSpawned(item->Transform()->gameObject());
  }
};

// The recruit's item is on the table from the start, so during the first second the slot's state
// is the one thing that holds serving back.
TEST_F(ServingTest, ATableServesTheHeadOnlyOnceItStandsOnItsSlotAndUsesTheItemUp) {
  auto* table = MakeTable<Table>("Table");
  ItemStack* onTable = table->Stacks().front();
  BaseItem* item = Spawn(docTemplate);
  onTable->SimplePush(item);
  Soldier* soldier = MakeSoldier("Recruit");
  QueuePoint* slot = queue->Add(soldier);
  QueuePoint* removed = nullptr;
  queue->OnRemoved.Subscribe([&](QueuePoint* p) { removed = p; });

  engine.RunSeconds(1.0);  // still walking (Free): not served
  EXPECT_EQ(queue->Count(), 1);
  EXPECT_EQ(onTable->Count(), 1);

  // The test sets the state by hand in place of the soldier's arrival. The 0.25 s run that follows
  // is longer than the 0.2 s between checks, so at least one check sees the slot ready.
  slot->State = QueuePoint::PointState::Ready;
  engine.RunSeconds(kCheck + 0.05);
  EXPECT_EQ(onTable->Count(), 0);
  EXPECT_TRUE(InPool(item));
  engine.Frame();  // the plain table's wait of 0 s is one frame
  EXPECT_EQ(queue->Count(), 0);
  // The removal event hands over the same slot that Add returned, which by then is closed.
  EXPECT_EQ(removed, slot);
  EXPECT_EQ(slot->State, QueuePoint::PointState::Close);
}

TEST_F(ServingTest, AnEmptyTableKeepsTheHeadWaitingUntilAPlayerBringsItsType) {
  auto* table = MakeTable<Table>("Table", [](Table& t) { t._delayBetweenTake = 0.1f; });
  QueuePoint* slot = queue->Add(MakeSoldier("Recruit"));
  slot->State = QueuePoint::PointState::Ready;
  // One second spans several 0.2 s checks, so the head outlasts repeated looks at an empty table
  // and not just the first.
  engine.RunSeconds(1.0);
  EXPECT_EQ(queue->Count(), 1);

  auto hero = MakeCharacter("Hero", 5, 1);
  // The trigger is called directly, so the test needs no physics contact. The hero carries one
  // item, which is why its stack must end empty.
  table->OnTriggerEnter(hero.collider);
  engine.RunSeconds(0.55 + kCheck + 0.1);  // the item lands, then the next check serves it
  EXPECT_EQ(queue->Count(), 0);
  EXPECT_EQ(hero.stack->Count(), 0);
}

TEST_F(ServingTest, ADinnerTableWaitsForAFreePlaceThenHandsTheFoodOverAndWaitsOneSecond) {
  auto* room = engine.CreateObject("Dining room")->AddComponent<FakeDiningRoom>();
  // The table receives the object that holds the room component, and it has to be set before the
  // table wakes, hence inside the setup function.
  auto* table = MakeTable<DinnerTable>("Dinner", [room](DinnerTable& t) { t._dinningRoom = room->gameObject(); });
  table->Stacks().front()->SimplePush(Spawn(docTemplate));
  Soldier* soldier = MakeSoldier("Recruit");
  queue->Add(soldier)->State = QueuePoint::PointState::Ready;

  engine.RunSeconds(1.0);  // no free place: food stays, head waits
  EXPECT_EQ(table->Stacks().front()->Count(), 1);
  EXPECT_EQ(queue->Count(), 1);

  room->free = true;
  engine.RunSeconds(kCheck + 0.05);
  EXPECT_EQ(soldier->GetItemStack()->Count(), 1);  // appended at once, jumping over
  // The soldier already holds the food but keeps the head of the queue until the serve wait is
  // over. Popping the queue at the hand-over would fail here.
  EXPECT_EQ(queue->Count(), 1);
  engine.RunSeconds(DinnerTable::kServeWait);
  EXPECT_EQ(queue->Count(), 0);
}

TEST_F(ServingTest, TheBarAndTheHintFollowTheWaitingHead) {
  engine::GameObject* barObject = engine.CreateObject("Table bar");
  barObject->SetActive(false);
  auto* bar = barObject->AddComponent<soldiers::ActionBar>();
  auto* group = barObject->AddComponent<engine::ui::CanvasGroup>();
  bar->_canvasGroup = group;
  bar->_fill = engine.CreateObject("Fill")->AddComponent<engine::ui::Image>();
  auto* restriction = engine.CreateObject("Restriction")->AddComponent<engine::ui::Image>();
  auto* max = engine.CreateObject("Max")->AddComponent<engine::ui::Image>();
  bar->_restriction = restriction;
  bar->_max = max;
  bar->_fadeTime = 0.01f;  // every fade ends a frame after it starts
  // The bar starts invisible and the hint starts disabled, so the values seen later can come from
  // the table alone.
  group->SetAlpha(0);
  barObject->SetActive(true);
  auto* hint = engine.CreateObject("Table hint")->AddComponent<tutorial::Target>();
  hint->SetEnabled(false);

  auto* room = engine.CreateObject("Dining room")->AddComponent<FakeDiningRoom>();
  auto* table = MakeTable<DinnerTable>("Dinner", [&](DinnerTable& t) {
    t._dinningRoom = room->gameObject();
    t._actionBar = bar;
    t._target = hint;
  });
  // With the looks at about 0.27, 0.54 and 0.81 s, the checks at 0.2, 0.4 and 0.6 s each fall into
  // a different stretch, and each change made below meets a check before it is looked at.
  queue->Add(MakeSoldier("Recruit"))->State = QueuePoint::PointState::Ready;
  // Looks fall between checks (every 0.2 s), each fade long over.
  engine.RunSeconds(0.27);  // nothing to serve: bar with restriction, hint on
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_FLOAT_EQ(restriction->color().a, 1);
  EXPECT_TRUE(hint->enabled());

  table->Stacks().front()->SimplePush(Spawn(docTemplate));
  engine.RunSeconds(0.27);  // food, but no room behind the table: full mark
  // Food on the table ends the need for a delivery, so the hint goes, while the bar stays up and
  // swaps one mark for the other.
  EXPECT_FALSE(hint->enabled());
  EXPECT_FLOAT_EQ(restriction->color().a, 0);
  EXPECT_FLOAT_EQ(max->color().a, 1);
  EXPECT_FLOAT_EQ(group->alpha(), 1);

  room->free = true;
  engine.RunSeconds(0.27);  // served: the bar goes
  // This look comes well before the one-second serve wait has passed, so the bar must go when the
  // food is handed over and not when the queue moves on.
  EXPECT_FLOAT_EQ(max->color().a, 0);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(ServingTest, AUniformTableWaitsTheWearTimeAndTheUniformIsUsedUp) {
  auto* table = MakeTable<UniformTable>("Uniforms");
  BaseItem* uniform = Spawn(docTemplate);
  table->Stacks().front()->SimplePush(uniform);
  queue->Add(MakeSoldier("Recruit"))->State = QueuePoint::PointState::Ready;

  engine.RunSeconds(kCheck + 0.05);
  EXPECT_FALSE(InPool(uniform));  // being put on
  EXPECT_EQ(queue->Count(), 1);
  // The check at about 0.2 s starts the wearing, which ends near 0.7 s. This run reaches 0.75 s,
  // while the look above at 0.25 s fell inside the wait.
  engine.RunSeconds(0.5);
  EXPECT_TRUE(InPool(uniform));
  EXPECT_EQ(queue->Count(), 0);
}

TEST_F(ServingTest, DisablingATableStopsServingAndEnablingStartsAfresh) {
  auto* table = MakeTable<Table>("Table");
  table->Stacks().front()->SimplePush(Spawn(docTemplate));
  queue->Add(MakeSoldier("Recruit"))->State = QueuePoint::PointState::Ready;
  // Item and ready head are both in place, so nothing but the disabled table can keep the queue at
  // one during the next second.
  table->SetEnabled(false);
  engine.RunSeconds(1.0);
  EXPECT_EQ(queue->Count(), 1);
  table->SetEnabled(true);
  // The 0.3 s leave room for one full check delay counted from enabling, plus the single frame a
  // plain table waits before the queue moves.
  engine.RunSeconds(kCheck + 0.1);
  EXPECT_EQ(queue->Count(), 0);
}

}  // namespace
}  // namespace garrison::items
