/*
 * Keeps soldiers in arrival order, each with a pooled slot placed by its index. Add appends and
 * lays out the new slot, Pop takes the front, and the indices behind it shift, so slots stand
 * wrong until UpdateQueuePoints runs. The auto-pop coroutine lives from enable to disable and uses
 * the same Pop as outside callers, so it must expect the line to change between frames.
 */
#include "game/soldiers/waiting_queue.h"

#include <stdexcept>

#include <fmt/format.h>

#include "game/frame/coroutine_template.h"
#include "game/soldiers/soldier.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/pool/object_pool.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(WaitingQueue);

void WaitingQueue::Awake() {
  if (_maxInRow < 0) {
    engine::Log::Errorf("{}: _maxInRow must not be negative, got {}; using one row", name(), _maxInRow);
    _maxInRow = 0;
  }
}

void WaitingQueue::OnEnable() {
  if (_autoPopAmount <= 0) return;
  // Any earlier loop is ended first, so that two never pop the same line.
  StopRoutine(_autoPopRoutine);
  _autoPopRoutine = StartRoutine(AutoPopQueue());
}

void WaitingQueue::OnDisable() {
  StopRoutine(_autoPopRoutine);
  _autoPopRoutine = {};
}

engine::Routine WaitingQueue::AutoPopQueue() {
  // Read once, so a changed batch size takes effect only when the queue is next enabled.
  const int batch = _autoPopAmount;
  for (;;) {
    co_await engine::WaitForSeconds(_autoPopDelay);
    if (Count() >= batch) {
      // Wait for the last of the batch to stand on its slot; someone else
      // may pop the queue meanwhile, so look again every frame.
      bool ready = false;
      while (Count() >= batch) {
        if (GetIndexPointState(batch - 1) == QueuePoint::PointState::Ready) {
          ready = true;
          break;
        }
        co_await engine::NextFrame();
      }
      if (!ready) continue;
      // The slots are not moved between these pops; one layout after the loop places whoever is
      // left.
      for (int i = 0; i < batch && Count() > 0; ++i) Pop(false);
      UpdateQueuePoints();
      _timePassedSolo = 0;
    } else if (Count() > 0) {
      // Waiting is counted in whole periods: with a delay of 2 s and a solo delay of 5 s, the
      // total goes 2, 4, 6 and the head leaves at the third check.
      _timePassedSolo += _autoPopDelay;
      if (_timePassedSolo >= _soloAutoPopDelay) {
        Pop(true);
        _timePassedSolo = 0;
      }
    }
  }
}

QueuePoint* WaitingQueue::Add(Soldier* soldier) {
  for (const SoldierNode& node : _queue)
    if (node.Soldier.get() == soldier) return node.Point.get();
  if (!_queuePointPrefab) {
    engine::Log::Errorf("{}: _queuePointPrefab is not set; the soldier cannot join", name());
    return nullptr;
  }
  QueuePoint* point = engine::pool::Spawn(_queuePointPrefab.get(), transform());
  point->State = QueuePoint::PointState::Free;
  // Count() is still the length without the newcomer, which is exactly its index, so this must
  // come before the push.
  LayOut(point, Count());
  _queue.push_back({soldier, point});
  // An inactive queue still takes the soldier but raises no OnAdded.
  if (isActiveAndEnabled())
    frame::CoroutineTemplate::DoAfterNextFrameCoroutine(this, [this] { OnAdded.Invoke(); });
  return point;
}

WaitingQueue::SoldierNode WaitingQueue::Peek() const {
  if (_queue.empty()) throw std::logic_error(name() + ": Peek on an empty queue");
  return _queue.front();
}

void WaitingQueue::Pop(bool updatePoints) {
  if (_queue.empty()) throw std::logic_error(name() + ": Pop on an empty queue");
  // Copied before the erase, which would invalidate a reference to the front. Listeners of
  // OnRemoved run last and already see the shorter line; they get null if the slot no longer
  // exists.
  SoldierNode head = _queue.front();
  _queue.erase(_queue.begin());
  QueuePoint* point = head.Point.get();
  if (point) point->State = QueuePoint::PointState::Close;
  if (updatePoints) UpdateQueuePoints();
  if (point) point->Despawn();
  OnRemoved.Invoke(point);
}

int WaitingQueue::IndexOf(const QueuePoint* point) const {
  for (std::size_t i = 0; i < _queue.size(); ++i)
    if (_queue[i].Point.get() == point) return static_cast<int>(i);
  throw std::logic_error(name() + ": IndexOf a slot that is not in the queue");
}

// An index outside the line throws std::out_of_range.
QueuePoint::PointState WaitingQueue::GetIndexPointState(int index) const {
  return _queue.at(static_cast<std::size_t>(index)).Point->State;
}

void WaitingQueue::UpdateQueuePoints() {
  for (std::size_t i = 0; i < _queue.size(); ++i)
    if (QueuePoint* p = _queue[i].Point.get()) LayOut(p, static_cast<int>(i));
}

// Rows advance along x and columns along z. With three per row, index 3 is row 1, column 0; the
// snake flips odd rows, making it column 2, right behind index 2, so the line never jumps back
// across.
engine::Vector3 WaitingQueue::SlotPosition(int index, bool snake) const {
  int row = 0;
  int column = index;
  if (_maxInRow > 0) {
    row = index / _maxInRow;
    column = index - row * _maxInRow;
    if (snake && row % 2 == 1) column = _maxInRow - 1 - column;
  }
  return {_step * static_cast<float>(row) * _direction.y, 0, _step * static_cast<float>(column) * _direction.x};
}

engine::Vector3 WaitingQueue::GetNextQueuePoint(int index) const { return SlotPosition(index, false); }
engine::Vector3 WaitingQueue::GetNextSnakeQueuePoint(int index) const { return SlotPosition(index, true); }

void WaitingQueue::SetPointDescription(QueuePoint* point, int index) {
  point->gameObject()->SetName(fmt::format(fmt::runtime(POINT_DESCRIPTION_FORMAT), index));
}

void WaitingQueue::LayOut(QueuePoint* point, int index) const {
  engine::Transform* t = point->transform();
  t->SetLocalPosition(isSnakeStyle ? GetNextSnakeQueuePoint(index) : GetNextQueuePoint(index));
  engine::Quaternion rotation = transform()->localRotation();
  // Only the head gets the extra turn, so a slot that moves up to index 0 picks it up at the next
  // layout.
  if (index == 0) rotation = rotation * engine::EulerToQuaternion(_peekPointRotation);
  t->SetLocalRotation(rotation);
  SetPointDescription(point, index);
}

}  // namespace garrison::soldiers
