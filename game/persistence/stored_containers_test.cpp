/*
 * Checks the saved value, dictionary and collection through their public calls, comparing contents
 * and order and, where events matter, how often subscribers were told. Several dictionary tests
 * share a watcher that subscribes on construction, so one test can assert both what changed and
 * how often it was announced. Expected event counts include the calls that set up the data, not
 * just the call under test. Capacity and version are checked too, since the save holds them beside
 * the records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/save_data.h"
#include "game/persistence/stored_collection.h"
#include "game/persistence/stored_dictionary.h"
#include "game/persistence/stored_value.h"

namespace garrison::persistence {
namespace {

TEST(StoredValue, RaisesOnlyWhenTheValueChangesAndAfterStoringIt) {
  StoredValue<int> v(3);
  std::vector<int> seen;
  v.OnValueChanged.Subscribe([&](int x) {
    // Reading back inside the callback pins the order: SetValue must assign before it invokes, or
    // this would still see the old value.
    EXPECT_EQ(v.Value(), x) << "stored before the event";
    seen.push_back(x);
  });
  v.SetValue(3);
  EXPECT_TRUE(seen.empty());
  v.SetValue(5);
  v.SetValue(5);
  v.SetValue(-1);
  EXPECT_EQ(seen, (std::vector<int>{5, -1}));
}

TEST(StoredValue, StartsAtTheTypesDefault) {
  EXPECT_FALSE(StoredValue<bool>().Value());
  EXPECT_EQ(StoredValue<int>().Value(), 0);
  EXPECT_EQ(StoredValue<std::string>().Value(), "");
}

using Dict = StoredDictionary<std::string, int>;

// Counts OnCollectionChanged and keeps the last dictionary it handed out.
struct Watched {
  Dict dict;
  int raised = 0;
  Dict::Dictionary last;
  Watched() {
    // The callback holds `this`, so a Watched has to stay where it was built; a copy's dictionary
    // events would not reach the copy's own counter.
    dict.OnCollectionChanged.Subscribe([this](const Dict::Dictionary& d) {
      ++raised;
      // Copied because Save passes a temporary dictionary that is gone once Invoke returns.
      last = d;
    });
  }
};

std::vector<std::string> KeysOf(const Dict& d) { return d.Keys(); }

TEST(StoredDictionary, KeepsInsertionOrderThroughRemovals) {
  Watched w;
  w.dict.Add("A", 1);
  w.dict.Add("B", 2);
  w.dict.Add("C", 3);
  EXPECT_TRUE(w.dict.Remove("B"));
  EXPECT_EQ(KeysOf(w.dict), (std::vector<std::string>{"A", "C"}));
  w.dict.Add("B", 4);
  EXPECT_EQ(KeysOf(w.dict), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(w.dict.Values(), (std::vector<int>{1, 3, 4}));
  // Four Adds and one Remove make five.
  EXPECT_EQ(w.raised, 5);
  // Unordered maps compare without regard to order, which is why the order is checked through Keys
  // and Values.
  EXPECT_EQ(w.last, (Dict::Dictionary{{"A", 1}, {"C", 3}, {"B", 4}}));
}

TEST(StoredDictionary, AddOfAPresentKeyFailsAndChangesNothing) {
  Watched w;
  w.dict.Add("A", 1);
  // A plain try block, since the message and parameter name are inspected as well; FAIL ends the
  // test if nothing was thrown.
  try {
    w.dict.Add("A", 2);
    FAIL() << "added a key twice";
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Element with the same key already exists in the Dictionary.");
    EXPECT_EQ(e.ParamName(), "key");
  }
  EXPECT_EQ(w.dict["A"], 1);
  EXPECT_EQ(w.dict.Count(), 1u);
  EXPECT_EQ(w.raised, 1);
}

TEST(StoredDictionary, SetValueReplacesInPlaceOrAppends) {
  Watched w;
  w.dict.Add("A", 1);
  w.dict.Add("B", 2);
  w.dict.SetValue("A", 10);
  EXPECT_EQ(KeysOf(w.dict), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(w.dict["A"], 10);
  w.dict.SetValue("C", 3);
  EXPECT_EQ(KeysOf(w.dict), (std::vector<std::string>{"A", "B", "C"}));
  // Two Adds and two SetValues give 4. The appending branch returns right after Add, which has
  // already raised, so "C" is not announced twice.
  EXPECT_EQ(w.raised, 4) << "once per SetValue";
}

TEST(StoredDictionary, TheIndexerWritesLikeSetValue) {
  Watched w;
  w.dict["A"] = 1;
  w.dict["B"] = 2;
  w.dict["A"] = 10;
  EXPECT_EQ(KeysOf(w.dict), (std::vector<std::string>{"A", "B"})) << "replaced where it stands";
  EXPECT_EQ(w.dict["A"], 10);
  EXPECT_EQ(w.raised, 3) << "once per write";
  EXPECT_EQ(w.last, (Dict::Dictionary{{"A", 10}, {"B", 2}}));

  StoredDictionary<std::string, std::shared_ptr<UnlockNode>> nodes;
  nodes["pad"] = std::make_shared<UnlockNode>(5);
  // The arrow chains: Slot's operator yields the shared_ptr, whose own arrow then reaches the
  // node.
  EXPECT_EQ(nodes["pad"]->Money.Value(), 5);
}

TEST(StoredDictionary, TheComparerIsTheKeysOwnEquality) {
  Dict d;
  const auto equal = d.Comparer();
  EXPECT_TRUE(equal("pad", std::string("pad")));
  EXPECT_FALSE(equal("pad", "Pad"));
}

TEST(StoredDictionary, AbsentKeys) {
  Watched w;
  w.dict.Add("A", 1);
  EXPECT_THROW(std::as_const(w.dict)["Z"], std::out_of_range);
  // Building the Slot looks nothing up and inserts nothing; the throw comes only when the
  // conversion reads the value, hence the cast.
  EXPECT_THROW((void)static_cast<const int&>(w.dict["Z"]), std::out_of_range) << "read through the writable indexer";
  // Starts at 99 so that the reset to 0 on a miss is visible.
  int value = 99;
  EXPECT_FALSE(w.dict.TryGetValue("Z", value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(w.dict.TryGetValue("A", value));
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(w.dict.Remove("Z"));
  EXPECT_EQ(w.raised, 1) << "a failed Remove raises nothing";
  EXPECT_FALSE(w.dict.ContainsKey("Z"));
  EXPECT_TRUE(w.dict.ContainsValue(1));
  EXPECT_FALSE(w.dict.ContainsValue(2));
}

TEST(StoredDictionary, ClearOfAnEmptyDictionaryRaisesOnce) {
  Watched w;
  w.dict.Clear();
  // `last` is empty from the start, so this count is what proves the event was raised.
  EXPECT_EQ(w.raised, 1);
  EXPECT_TRUE(w.last.empty());
}

TEST(StoredDictionary, PairCollectionView) {
  Dict d;
  d.Add(Dict::Pair{"k", 1});
  EXPECT_TRUE(d.Contains({"k", 1}));
  EXPECT_FALSE(d.Contains({"k", 2})) << "present with another value";
  d.Add("m", 2);
  std::vector<Dict::Pair> out(4);
  d.CopyTo(out, 1);
  EXPECT_EQ(out[1], (Dict::Pair{"k", 1}));
  EXPECT_EQ(out[2], (Dict::Pair{"m", 2}));
  // Only slot 3 is left for two pairs, and the size check comes before any copying.
  EXPECT_THROW(d.CopyTo(out, 3), std::out_of_range);
  EXPECT_TRUE(d.Remove(Dict::Pair{"k", 42})) << "removes the key whatever its value";
  EXPECT_FALSE(d.IsReadOnly());
}

TEST(StoredDictionary, PairsAreASnapshotThatTheLoopMayChange) {
  Dict d;
  d.Add("a", 1);
  d.Add("b", 2);
  // The loop walks the vector returned by Pairs(), so "aa" and "bb" are added but never visited;
  // walking the live list would keep finding new keys.
  for (const auto& [k, v] : d.Pairs()) d.Add(k + k, v);
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "b", "aa", "bb"}));
}

TEST(StoredDictionary, CapacityGrowsFromNothingToFourThenDoubles) {
  Dict d;
  // Entry n is the capacity with n records, so growth shows at the 5th, 9th and 17th Add. The
  // dictionary keeps this number itself, independent of how std::vector grows.
  std::vector<std::size_t> capacities = {d.Capacity()};
  for (int i = 0; i < 17; ++i) {
    d.Add(std::to_string(i), i);
    capacities.push_back(d.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<std::size_t>{0, 4, 4, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 32}));
  d.Remove("3");
  d.Clear();
  EXPECT_EQ(d.Capacity(), 32u) << "removing never shrinks the list";
}

TEST(StoredDictionary, VersionCountsAddsRemovesAndClearsOnly) {
  Dict d;
  d.Add("a", 1);       // 1
  d.Add("b", 2);       // 2
  d.SetValue("a", 5);  // replaced in place: no change of the list
  d.Remove("a");       // 3
  d.Remove("zz");      // nothing removed
  d.Clear();           // 4
  d.SetValue("c", 1);  // an add: 5
  EXPECT_EQ(d.Version(), 5);
}

TEST(StoredDictionary, RestoreKeepsWhatTheSaveHeld) {
  std::vector<Dict::KeyValuePair> records = {{"x", 1}, {"y", 2}};
  Dict d = Dict::Restore(std::move(records), 8, 41);
  EXPECT_EQ(d.Capacity(), 8u);
  EXPECT_EQ(d.Version(), 41);
  d.Add("z", 3);
  EXPECT_EQ(d.Version(), 42);
  // The third record still fits in the restored 8, so nothing doubles.
  EXPECT_EQ(d.Capacity(), 8u);
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"x", "y", "z"}));
}

TEST(StoredCollection, RaisesAfterEveryChangeWithItsOwnList) {
  StoredCollection<int> c;
  int raised = 0;
  const std::vector<int>* passed = nullptr;
  c.OnCollectionChanged.Subscribe([&](std::vector<int>& list) {
    ++raised;
    passed = &list;
  });
  c.Add(1);
  c.AddRange({2, 3, 2});
  EXPECT_EQ(raised, 2) << "AddRange raises once";
  EXPECT_TRUE(c.Remove(2));
  EXPECT_FALSE(c.Remove(9));
  EXPECT_EQ(raised, 3) << "a failed Remove raises nothing";
  c.SetValue(7, 0);
  // Remove takes the first 2, turning {1, 2, 3, 2} into {1, 3, 2}; SetValue takes the value first
  // and then the index, so 7 lands at position 0.
  EXPECT_EQ(std::vector<int>(c.begin(), c.end()), (std::vector<int>{7, 3, 2}));
  EXPECT_EQ(passed->size(), 3u);
  c.Clear();
  EXPECT_EQ(raised, 5);
  EXPECT_EQ(c.Count(), 0u);
}

TEST(StoredCollection, AdoptsTheGivenList) {
  auto list = std::make_shared<std::vector<int>>(std::vector<int>{1});
  StoredCollection<int> c(list);
  c.Add(2);
  EXPECT_EQ(*list, (std::vector<int>{1, 2}));
  // Written straight to the shared vector, behind the collection's back, yet Count and Contains
  // must see it.
  list->push_back(3);
  EXPECT_EQ(c.Count(), 3u);
  EXPECT_TRUE(c.Contains(3));
}

TEST(StoredCollection, IndexesOutsideTheListFail) {
  StoredCollection<int> c;
  c.Add(1);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c.GetValue(0), 1);
  EXPECT_THROW(c[1], std::out_of_range);
  EXPECT_THROW(c.SetValue(5, 1), std::out_of_range);
  // The cast gives the largest size_t, the form a negative index takes.
  EXPECT_THROW(c.GetValue(static_cast<std::size_t>(-1)), std::out_of_range);
  // Passes a copy, so the source range is not the list that is growing; the list becomes {1, 1}.
  c.AddRange(std::vector<int>(c.begin(), c.end()));
  std::vector<int> out(3);
  c.CopyTo(out, 1);
  EXPECT_EQ(out, (std::vector<int>{0, 1, 1}));
  EXPECT_THROW(c.CopyTo(out, 2), std::out_of_range);
}

}  // namespace
}  // namespace garrison::persistence
