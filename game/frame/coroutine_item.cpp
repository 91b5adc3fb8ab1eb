#include "game/frame/coroutine_item.h"

#include <stdexcept>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace garrison::frame {

CoroutineItem::CoroutineItem(engine::Behaviour* host, RoutineFactory routine, bool start)
    : host_(host), routine_(std::move(routine)) {
  if (start) CoroutineItem::Start();
}

CoroutineItem::CoroutineItem(const CoroutineItem& other) : host_(other.host_), routine_(other.routine_) {}

void CoroutineItem::Start() {
  engine::Behaviour* host = host_.get();
  if (!host) {
    engine::Log::Error("CoroutineItem: the host is gone, the routine was not started");
    return;
  }
  if (!routine_) return;
  coroutine_ = host->StartRoutine(routine_());
}

void CoroutineItem::Stop() {
  if (coroutine_.empty()) return;
  if (engine::Behaviour* host = host_.get()) host->StopRoutine(coroutine_);
}

CoroutineChainItem::CoroutineChainItem(engine::Behaviour* host, RoutineFactory routine, bool head)
    : CoroutineItem(host, std::move(routine), false) {
  // The base constructor cannot reach this override, so the head starts here.
  if (head) Start();
}

engine::Routine CoroutineChainItem::ChainStep(engine::Ref<engine::Behaviour> host, RoutineFactory routine,
                                              std::shared_ptr<Link> link) {
  engine::RoutineHandle own;
  if (engine::Behaviour* h = host.get(); h && routine) own = h->StartRoutine(routine());
  // A routine that ended without waiting hands over on the next frame, never
  // inside the start call: a head starts in its constructor, and its next
  // step is linked only afterwards.
  if (own.IsRunning())
    co_await own;
  else
    co_await engine::NextFrame();
  if (auto next = link->next) next->Start();
}

void CoroutineChainItem::Start() {
  engine::Behaviour* host = host_.get();
  if (!host) {
    engine::Log::Error("CoroutineChainItem: the host is gone, the chain was not started");
    return;
  }
  coroutine_ = host->StartRoutine(ChainStep(host_, routine_, link_));
}

std::shared_ptr<CoroutineChainItem> CoroutineChainItem::Then(CoroutineItem& next) {
  next.Stop();
  auto item = std::make_shared<CoroutineChainItem>(next.host(), next.routine(), false);
  link_->next = item;
  item->parrentCoroutine_ = weak_from_this();
  return item;
}

std::shared_ptr<CoroutineChainItem> CoroutineChainItem::Then(const CoroutineItemPtr& next) {
  if (!next) throw std::invalid_argument("CoroutineChainItem::Then: no item given");
  return Then(*next);
}

}  // namespace garrison::frame
