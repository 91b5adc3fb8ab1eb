#pragma once
// A saved dictionary kept as a list of key/value records in insertion
// order, so it saves as a list. It raises OnCollectionChanged after every
// change. Lookups scan the list: it holds a few dozen records at most.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/persistence/argument_error.h"
#include "platform/engine/event.h"

namespace garrison::persistence {

template <class TKey, class TValue>
class StoredDictionary {
 public:
  // The container's own record type (what the save holds per entry).
  struct KeyValuePair {
    KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
    TKey Key;
    TValue Value;
  };
  using Pair = std::pair<TKey, TValue>;
  using Dictionary = std::unordered_map<TKey, TValue>;

  StoredDictionary() = default;
  StoredDictionary(StoredDictionary&&) noexcept = default;
  StoredDictionary& operator=(StoredDictionary&&) noexcept = default;

  // Raised after every change with a newly built dictionary of all pairs.
  engine::Event<const Dictionary&> OnCollectionChanged;

  // The value of `key`; std::out_of_range when there is none.
  const TValue& operator[](const TKey& key) const {
    int i = GetIndex(key);
    if (i < 0) throw std::out_of_range("The given key was not present in the dictionary.");
    return items_[static_cast<std::size_t>(i)].Value;
  }

  // What the writable indexer gives: `d[key] = value` is SetValue(key,
  // value); reading through it is the read above.
  class Slot {
   public:
    Slot& operator=(TValue value) {
      dictionary_->SetValue(key_, std::move(value));
      return *this;
    }
    operator const TValue&() const { return Get(); }
    // Reaches through a pointer-like value: d[key]->member.
    const TValue& operator->() const { return *this; }
    friend bool operator==(const Slot& a, const Slot& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Slot& a, const TValue& b) { return a.Get() == b; }

   private:
    friend class StoredDictionary;
    Slot(StoredDictionary& dictionary, TKey key) : dictionary_(&dictionary), key_(std::move(key)) {}
    const TValue& Get() const { return std::as_const(*dictionary_)[key_]; }
    StoredDictionary* dictionary_;
    TKey key_;
  };
  [[nodiscard]] Slot operator[](const TKey& key) { return Slot(*this, key); }

  // Adds the pair, or replaces the value of a present key where it stands.
  void SetValue(const TKey& key, TValue value) {
    int i = GetIndex(key);
    if (i < 0) {
      Add(key, std::move(value), false);
      return;
    }
    items_[static_cast<std::size_t>(i)].Value = std::move(value);
    Save(false);
  }

  // Appends the pair; ArgumentError (parameter "key") when the key is present.
  void Add(const TKey& key, TValue value, bool forceSave = false) {
    if (GetIndex(key) >= 0) throw ArgumentError("Element with the same key already exists in the Dictionary.", "key");
    if (items_.size() == capacity_) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
    items_.emplace_back(key, std::move(value));
    ++version_;
    Save(forceSave);
  }

  // Removes the key's record; false (and no event) when there is none.
  bool Remove(const TKey& key, bool forceSave = false) {
    int i = GetIndex(key);
    if (i < 0) return false;
    items_.erase(items_.begin() + i);
    ++version_;
    Save(forceSave);
    return true;
  }

  // Removes every record; raises even when already empty.
  void Clear(bool forceSave = false) {
    items_.clear();
    ++version_;
    Save(forceSave);
  }

  // True and the value when present; false and a default value when not.
  bool TryGetValue(const TKey& key, TValue& value) const {
    int i = GetIndex(key);
    if (i < 0) {
      value = TValue{};
      return false;
    }
    value = items_[static_cast<std::size_t>(i)].Value;
    return true;
  }

  bool ContainsKey(const TKey& key) const { return GetIndex(key) >= 0; }
  bool ContainsValue(const TValue& value) const {
    for (const auto& r : items_)
      if (r.Value == value) return true;
    return false;
  }
  std::size_t Count() const { return items_.size(); }
  // The key type's default equality.
  typename Dictionary::key_equal Comparer() const { return GetDictionary().key_eq(); }

  // Snapshots in insertion order; safe to keep while the dictionary changes.
  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    keys.reserve(items_.size());
    for (const auto& r : items_) keys.push_back(r.Key);
    return keys;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(items_.size());
    for (const auto& r : items_) values.push_back(r.Value);
    return values;
  }
  // The pairs in insertion order, for enumeration; a snapshot, so the loop
  // may change the dictionary.
  std::vector<Pair> Pairs() const {
    std::vector<Pair> pairs;
    pairs.reserve(items_.size());
    for (const auto& r : items_) pairs.emplace_back(r.Key, r.Value);
    return pairs;
  }

  // The pair-collection view.
  void Add(const Pair& pair) { Add(pair.first, pair.second); }
  // Removes the key's record whatever its value.
  bool Remove(const Pair& pair) { return Remove(pair.first); }
  // True when the key is present with an equal value.
  bool Contains(const Pair& pair) const {
    int i = GetIndex(pair.first);
    return i >= 0 && items_[static_cast<std::size_t>(i)].Value == pair.second;
  }
  // Copies the pairs into `array` from `index`; std::out_of_range when they
  // do not fit.
  void CopyTo(std::span<Pair> array, std::size_t index) const {
    if (index > array.size() || array.size() - index < items_.size())
      throw std::out_of_range("The pairs do not fit in the array from that index.");
    for (const auto& r : items_) array[index++] = Pair(r.Key, r.Value);
  }
  bool IsReadOnly() const { return false; }

  // The list as the save holds it: the records, the capacity of its array
  // (0, then 4, doubling as records are added) and its change counter.
  const std::vector<KeyValuePair>& Records() const { return items_; }
  std::size_t Capacity() const { return capacity_; }
  std::int32_t Version() const { return static_cast<std::int32_t>(version_); }

  // A dictionary with the given records, as read from a save. The caller
  // guarantees distinct keys and capacity >= records.size().
  static StoredDictionary Restore(std::vector<KeyValuePair> records, std::size_t capacity, std::int32_t version) {
    StoredDictionary d;
    d.items_ = std::move(records);
    d.capacity_ = capacity < d.items_.size() ? d.items_.size() : capacity;
    d.version_ = static_cast<std::uint32_t>(version);
    return d;
  }

 private:
  int GetIndex(const TKey& key) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i].Key == key) return static_cast<int>(i);
    return -1;
  }

  Dictionary GetDictionary() const {
    Dictionary built;
    for (const auto& r : items_) built.emplace(r.Key, r.Value);
    return built;
  }

  // The flag is accepted for callers' sake; every change raises the event.
  void Save(bool /*forceSave*/) {
    if (!OnCollectionChanged.HasSubscribers()) return;
    OnCollectionChanged.Invoke(GetDictionary());
  }

  std::vector<KeyValuePair> items_;
  std::size_t capacity_ = 0;
  std::uint32_t version_ = 0;  // wraps like the list's own counter
};

}  // namespace garrison::persistence
