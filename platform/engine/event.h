#pragma once
// Multicast events.
//
// Handlers run in subscription order on a snapshot taken when the event is
// raised: subscribing or unsubscribing during a call changes the next call,
// never the current one. The same handler may be subscribed twice; each
// subscription is removed on its own. A handler may be tied to an owner
// object: once the owner is destroyed that handler is skipped (and dropped).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

using SubscriptionId = std::uint64_t;

namespace detail {
SubscriptionId NextSubscriptionId();
}

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  // Plain handler; returns an id that Unsubscribe takes.
  SubscriptionId Subscribe(Handler handler) { return Add(std::move(handler), {}, nullptr, nullptr); }

  // Handler that is never called once `owner` is destroyed.
  SubscriptionId Subscribe(const Object* owner, Handler handler) {
    return Add(std::move(handler), owner ? owner->anchor() : std::shared_ptr<Anchor>{}, owner, nullptr);
  }

  // Member handler: `event.Subscribe(this, &T::OnThing)`. It is removed again
  // by the same pair (the last matching subscription goes), which is how
  // "subscribe when enabled, unsubscribe when disabled" reads in game code.
  template <class T, class R, class... P>
  SubscriptionId Subscribe(T* self, R (T::*method)(P...)) {
    std::shared_ptr<Anchor> anchor;
    if constexpr (std::is_base_of_v<Object, T>) anchor = static_cast<const Object*>(self)->anchor();
    return Add([self, method](Args... args) { (self->*method)(args...); }, std::move(anchor), self,
               MethodKey(method));
  }

  template <class T, class R, class... P>
  bool Unsubscribe(T* self, R (T::*method)(P...)) {
    auto& entries = *state_;
    const void* key = MethodKey(method);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if ((*it)->self == self && (*it)->method == key) {
        entries.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  bool Unsubscribe(SubscriptionId id) {
    auto& entries = *state_;
    auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; });
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
  }

  // Removes every subscription made with `self` as receiver or owner.
  void UnsubscribeAll(const void* self) {
    std::erase_if(*state_, [self](const auto& e) { return e->self == self; });
  }

  void Clear() { state_->clear(); }
  std::size_t SubscriberCount() const { return state_->size(); }
  bool HasSubscribers() const { return !state_->empty(); }

  // Raises the event on a snapshot of the current subscriptions.
  void Invoke(Args... args) const {
    if (state_->empty()) return;
    auto snapshot = *state_;
    bool dead = false;
    for (const auto& e : snapshot) {
      if (e->owner && e->owner->object == nullptr) {
        dead = true;
        continue;
      }
      e->handler(args...);
    }
    if (dead) std::erase_if(*state_, [](const auto& e) { return e->owner && e->owner->object == nullptr; });
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  friend class ScopedConnection;

  struct Entry {
    SubscriptionId id;
    Handler handler;
    std::shared_ptr<Anchor> owner;  // empty: not tied to an object
    const void* self;
    const void* method;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  // A comparable key for a member pointer: one stable node per distinct value.
  template <class M>
  static const void* MethodKey(M method) {
    struct Node {
      M m;
    };
    static std::vector<std::unique_ptr<Node>> nodes;
    for (auto& n : nodes)
      if (n->m == method) return n.get();
    nodes.push_back(std::make_unique<Node>(Node{method}));
    return nodes.back().get();
  }

  SubscriptionId Add(Handler handler, std::shared_ptr<Anchor> owner, const void* self, const void* method) {
    auto id = detail::NextSubscriptionId();
    state_->push_back(std::make_shared<Entry>(Entry{id, std::move(handler), std::move(owner), self, method}));
    return id;
  }

  // Shared so that a ScopedConnection may outlive the event it came from.
  std::shared_ptr<Entries> state_ = std::make_shared<Entries>();
};

// Unsubscribes when it goes out of scope (or is reset). Safe if the event
// was destroyed first.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  template <class... A>
  ScopedConnection(Event<A...>& event, SubscriptionId id) {
    std::weak_ptr<typename Event<A...>::Entries> weak = event.state_;
    disconnect_ = [weak, id] {
      if (auto entries = weak.lock())
        std::erase_if(*entries, [id](const auto& e) { return e->id == id; });
    };
  }
  ScopedConnection(ScopedConnection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      Reset();
      disconnect_ = std::exchange(o.disconnect_, nullptr);
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { Reset(); }
  void Reset() {
    if (disconnect_) std::exchange(disconnect_, nullptr)();
  }

 private:
  std::function<void()> disconnect_;
};

}  // namespace engine
