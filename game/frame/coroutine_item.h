#pragma once
// Handles to routines that game code keeps in fields: start them, stop them,
// and chain them so one step starts when the previous one has ended.
//
//   auto head = CoroutineTemplate::ScaleTo(this, true, hand, big, 0.3f);
//   head->Then(*CoroutineTemplate::ScaleTo(this, false, hand, small, 0.3f))
//       ->Then(*CoroutineTemplate::WaitAndDoCoroutine(this, 1.0f, restart, false));
//   ...
//   head->Stop();  // no later step starts
#include <functional>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace garrison::frame {

// Makes the routine an item runs. An item keeps a factory rather than a
// routine object because a C++ coroutine object can be started only once:
// each Start() builds a fresh routine from the same arguments, so an item (or
// a copy of it, or the chain item that Then() makes from it) can be started
// again.
using RoutineFactory = std::function<engine::Routine()>;

class CoroutineItem {
 public:
  // Keeps host and routine; starts at once unless `start` is false.
  CoroutineItem(engine::Behaviour* host, RoutineFactory routine, bool start = true);
  // Copies host and routine, not the handle of a started routine.
  CoroutineItem(const CoroutineItem& other);
  CoroutineItem(CoroutineItem&&) = default;
  CoroutineItem& operator=(const CoroutineItem&) = delete;
  CoroutineItem& operator=(CoroutineItem&&) = delete;
  virtual ~CoroutineItem() = default;

  // Has the host start the routine and keeps the handle. A host that is gone
  // or inactive starts nothing (logged) and leaves the handle empty.
  virtual void Start();
  // Stops the routine of the handle held, if any; the handle is kept.
  void Stop();

  // The handle of the routine last started (empty until then).
  const engine::RoutineHandle& Coroutine() const { return coroutine_; }
  engine::Behaviour* host() const { return host_.get(); }
  const RoutineFactory& routine() const { return routine_; }

 protected:
  engine::Ref<engine::Behaviour> host_;
  RoutineFactory routine_;
  engine::RoutineHandle coroutine_;
};

using CoroutineItemPtr = std::shared_ptr<CoroutineItem>;

// An item whose routine, once ended, starts the next item of its chain.
class CoroutineChainItem : public CoroutineItem, public std::enable_shared_from_this<CoroutineChainItem> {
 public:
  // `head` true: this is the first item of a chain and starts at once.
  CoroutineChainItem(engine::Behaviour* host, RoutineFactory routine, bool head);
  CoroutineChainItem(const CoroutineChainItem&) = delete;

  // Starts the chain step: this item's routine as a routine of its own, and
  // when that has ended, the next item (if any). A routine that ends without
  // ever waiting starts the next item on the following frame.
  void Start() override;

  // Stops `next` (if it was started), makes a new chain item from its host
  // and routine, links it after this one and returns it, so calls chain:
  // head->Then(b)->Then(c).
  std::shared_ptr<CoroutineChainItem> Then(CoroutineItem& next);
  std::shared_ptr<CoroutineChainItem> Then(const CoroutineItemPtr& next);
  void Inherit(const std::shared_ptr<CoroutineChainItem>& parent) { parrentCoroutine_ = parent; }

  std::shared_ptr<CoroutineChainItem> nextCoroutine() const { return link_->next; }
  std::shared_ptr<CoroutineChainItem> ParrentCoroutine() const { return parrentCoroutine_.lock(); }

 private:
  // Shared with the running chain step, which looks up the next item only
  // when its own routine has ended (Then() is usually called after the head
  // started), and which must work even if this item was dropped meanwhile.
  struct Link {
    std::shared_ptr<CoroutineChainItem> next;
  };
  static engine::Routine ChainStep(engine::Ref<engine::Behaviour> host, RoutineFactory routine,
                                   std::shared_ptr<Link> link);

  std::shared_ptr<Link> link_ = std::make_shared<Link>();
  std::weak_ptr<CoroutineChainItem> parrentCoroutine_;
};

using CoroutineChainItemPtr = std::shared_ptr<CoroutineChainItem>;

}  // namespace garrison::frame
