#pragma once
// A line of soldiers in front of something (a table, a place, the documents
// desk). Each queued soldier owns one pooled slot (QueuePoint) laid out in
// rows, optionally as a snake, behind the queue's object; the soldier walks
// to its slot and marks it Ready, and whoever serves the queue pops the head.
//
// A queue may also pop itself on a timer (auto-pop): every _autoPopDelay
// seconds, a batch of _autoPopAmount soldiers leaves together once the last
// of the batch stands Ready, and a shorter line has its head popped alone
// after waiting _soloAutoPopDelay in total. While the batch waits it checks
// the length every frame: below the batch (someone else popped the queue)
// it goes back to waiting a period. A negative batch size is a declared
// check (reported when the queue wakes; such a queue never auto-pops).
#include <string>
#include <vector>

#include "game/soldiers/queue_point.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace garrison::soldiers {

class Soldier;

class WaitingQueue : public engine::Behaviour {
 public:
  struct SoldierNode {
    engine::Ref<soldiers::Soldier> Soldier;
    engine::Ref<QueuePoint> Point;
  };

  static constexpr const char* POINT_DESCRIPTION_FORMAT = "QueuePoint #{0}";

  int Count() const { return static_cast<int>(_queue.size()); }
  int GetCount() const { return Count(); }

  // Joins the soldier and returns its new slot (Free); a soldier already in
  // the queue gets its slot back and nothing else happens. Without a slot
  // template nothing joins (null).
  QueuePoint* Add(Soldier* soldier);
  // The head. Throws std::logic_error on an empty queue.
  SoldierNode Peek() const;
  // Removes the head: its slot becomes Close, the others are laid out again
  // when `updatePoints`, the slot goes back to the pool and OnRemoved is
  // raised with it. Throws std::logic_error on an empty queue.
  void Pop(bool updatePoints);
  // The position of the slot's node; throws std::logic_error for a slot
  // that is not in the queue.
  int IndexOf(const QueuePoint* point) const;
  QueuePoint::PointState GetIndexPointState(int index) const;

  // Lays every slot out again by its current index.
  void UpdateQueuePoints();
  // Local position of the slot for an index, plain and snake layout.
  engine::Vector3 GetNextQueuePoint(int index) const;
  engine::Vector3 GetNextSnakeQueuePoint(int index) const;
  static void SetPointDescription(QueuePoint* point, int index);

  // One frame after a soldier joined.
  engine::Event<> OnAdded;
  // By every pop, with the removed slot (compare by identity).
  engine::Event<QueuePoint*> OnRemoved;

  const std::vector<SoldierNode>& nodes() const { return _queue; }

  static void Reflect(engine::TypeBuilder<WaitingQueue>& t) {
    t.Field("_queuePointPrefab", &WaitingQueue::_queuePointPrefab).Required()
        .Field("_step", &WaitingQueue::_step)
        .Field("_direction", &WaitingQueue::_direction)
        .Field("_maxInRow", &WaitingQueue::_maxInRow)
        .Field("_autoPopAmount", &WaitingQueue::_autoPopAmount).AtLeast(0)
        .Field("_autoPopDelay", &WaitingQueue::_autoPopDelay)
        .Field("_soloAutoPopDelay", &WaitingQueue::_soloAutoPopDelay)
        .Field("_peekPointRotation", &WaitingQueue::_peekPointRotation)
        .Field("isSnakeStyle", &WaitingQueue::isSnakeStyle);
  }
  GARRISON_TYPE_NAME(WaitingQueue)

  engine::Ref<QueuePoint> _queuePointPrefab;
  float _step = 0;
  engine::Vector2 _direction{0, 0};
  int _maxInRow = 0;  // slots per row; 0: one unbounded row
  int _autoPopAmount = 0;  // batch size; 0: no auto-pop
  float _autoPopDelay = 0;
  float _soloAutoPopDelay = 0;
  engine::Vector3 _peekPointRotation{0, 0, 0};
  bool isSnakeStyle = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The auto-pop routine, started when the queue is enabled with a batch size.
  virtual engine::Routine AutoPopQueue();

  float _timePassedSolo = 0;

 private:
  void LayOut(QueuePoint* point, int index) const;
  engine::Vector3 SlotPosition(int index, bool snake) const;

  std::vector<SoldierNode> _queue;
  engine::RoutineHandle _autoPopRoutine;
};

}  // namespace garrison::soldiers
