/*
 * Exercises Event and ScopedConnection with small handlers that count calls or log strings. The
 * cases change the subscription list while a call is running, subscribe one method twice, destroy
 * a subscriber between two calls and let a connection outlive its event. Counters add up across
 * calls, so a later check builds on the earlier ones.
 */
#include "platform/engine/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace engine {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderOnASnapshot) {
  Event<int> e;
  std::vector<std::string> calls;
  SubscriptionId second = 0;
  e.Subscribe([&](int v) {
    calls.push_back("a" + std::to_string(v));
    e.Unsubscribe(second);                                       // removes another: this call still reaches it
    e.Subscribe([&](int) { calls.push_back("late"); });          // added: not in this call
  });
  second = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
  calls.clear();
  // The first handler subscribes another "late" here too, but the snapshot holds just the one
  // added during Invoke(1), so "late" is logged once.
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late"}));
}

TEST(EventTest, SelfRemovingOneShotAndNoSubscribers) {
  Event<> e;
  e.Invoke();  // nothing subscribed: nothing happens
  int calls = 0;
  SubscriptionId id = 0;
  id = e.Subscribe([&] {
    // The snapshot shares the entry erased here, so the running closure stays alive until Invoke
    // returns.
    e.Unsubscribe(id);
    ++calls;
  });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(calls, 1);
}

struct Listener {
  int hits = 0;
  void OnHit(int n) { hits += n; }
};

TEST(EventTest, DuplicatesAllowedAndRemovalRemovesOne) {
  Event<int> e;
  Listener l;
  e.Subscribe(&l, &Listener::OnHit);
  e.Subscribe(&l, &Listener::OnHit);
  e.Invoke(1);
  EXPECT_EQ(l.hits, 2);
  EXPECT_TRUE(e.Unsubscribe(&l, &Listener::OnHit));
  e.Invoke(1);
  EXPECT_EQ(l.hits, 3);
  EXPECT_TRUE(e.Unsubscribe(&l, &Listener::OnHit));
  EXPECT_FALSE(e.Unsubscribe(&l, &Listener::OnHit));
  e.Invoke(1);
  EXPECT_EQ(l.hits, 3);
}

struct Subscriber : Behaviour {
  int hits = 0;
  void OnPing() { ++hits; }
};

TEST(EventTest, DestroyedSubscriberIsNeverCalled) {
  Engine engine;
  Event<> e;
  auto* s = engine.CreateObject("s")->AddComponent<Subscriber>();
  e.Subscribe(s, &Subscriber::OnPing);
  int owned = 0;
  e.Subscribe(s, [&] { ++owned; });
  e.Invoke();
  engine.DestroyImmediate(s->gameObject());
  e.Invoke();  // would touch freed memory without the owner check (ASan)
  EXPECT_EQ(owned, 1);
  // The second Invoke found both anchors null, skipped the handlers and erased the two entries.
  EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(EventTest, ScopedConnectionUnsubscribesAndOutlivesItsEvent) {
  int calls = 0;
  ScopedConnection outer;
  {
    Event<> e;
    {
      ScopedConnection c(e, e.Subscribe([&] { ++calls; }));
      e.Invoke();
    }
    e.Invoke();
    // Move assignment empties the temporary, so its destructor disconnects nothing and outer holds
    // the subscription.
    outer = ScopedConnection(e, e.Subscribe([&] { ++calls; }));
  }
  outer.Reset();  // the event is gone: harmless
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
