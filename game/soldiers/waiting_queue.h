#pragma once
// A line of soldiers in front of something (a table, a place, the documents
// desk). Each queued soldier owns one pooled slot (QueuePoint) laid out in
// rows, optionally as a snake, behind the queue's object; the soldier walks
// to its slot and marks it Ready, and whoever serves the queue pops the head.
//
// This is the part of the queue the serving tables use: joining, the slot
// layout, Peek and Pop. The timed auto-pop comes with the soldiers' own
// queue behaviour.
#include <string>
#include <vector>

#include "game/soldiers/queue_point.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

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
        .Field("_peekPointRotation", &WaitingQueue::_peekPointRotation)
        .Field("isSnakeStyle", &WaitingQueue::isSnakeStyle);
  }
  GARRISON_TYPE_NAME(WaitingQueue)

  engine::Ref<QueuePoint> _queuePointPrefab;
  float _step = 0;
  engine::Vector2 _direction{0, 0};
  int _maxInRow = 0;  // slots per row; 0: one unbounded row
  engine::Vector3 _peekPointRotation{0, 0, 0};
  bool isSnakeStyle = false;

 protected:
  void Awake() override;

 private:
  void LayOut(QueuePoint* point, int index) const;
  engine::Vector3 SlotPosition(int index, bool snake) const;

  std::vector<SoldierNode> _queue;
};

}  // namespace garrison::soldiers
