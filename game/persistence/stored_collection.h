#pragma once
// A saved list that raises OnCollectionChanged after every change.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/engine/event.h"

namespace garrison::persistence {

template <class T>
class StoredCollection {
 public:
  StoredCollection() : items_(std::make_shared<std::vector<T>>()) {}
  // Adopts the list itself: changes through either name are the same changes.
  explicit StoredCollection(std::shared_ptr<std::vector<T>> list)
      : items_(list ? std::move(list) : std::make_shared<std::vector<T>>()) {}

  // Raised after every change with the container's own list.
  engine::Event<std::vector<T>&> OnCollectionChanged;

  // std::out_of_range outside 0 ... Count() - 1.
  const T& operator[](std::size_t index) const { return items_->at(index); }
  const T& GetValue(std::size_t index) const { return items_->at(index); }

  void SetValue(T value, std::size_t index, bool forceSave = false) {
    items_->at(index) = std::move(value);
    Save(forceSave);
  }
  void Add(T item, bool forceSave = false) {
    items_->push_back(std::move(item));
    Save(forceSave);
  }
  // Appends every element of `list` in order; raises once.
  void AddRange(const std::vector<T>& list, bool forceSave = false) {
    std::vector<T> copy(list);  // `list` may be this container's own list
    items_->insert(items_->end(), copy.begin(), copy.end());
    Save(forceSave);
  }
  // Removes the first equal element; false (and no event) when none.
  bool Remove(const T& item, bool forceSave = false) {
    auto it = std::find(items_->begin(), items_->end(), item);
    if (it == items_->end()) return false;
    items_->erase(it);
    Save(forceSave);
    return true;
  }
  void Clear(bool forceSave = false) {
    items_->clear();
    Save(forceSave);
  }

  bool Contains(const T& item) const { return std::find(items_->begin(), items_->end(), item) != items_->end(); }
  // std::out_of_range when the elements do not fit from `index`.
  void CopyTo(std::span<T> array, std::size_t index) const {
    if (index > array.size() || array.size() - index < items_->size())
      throw std::out_of_range("The elements do not fit in the array from that index.");
    std::copy(items_->begin(), items_->end(), array.begin() + static_cast<std::ptrdiff_t>(index));
  }
  std::size_t Count() const { return items_->size(); }
  bool IsReadOnly() const { return false; }
  auto begin() const { return items_->cbegin(); }
  auto end() const { return items_->cend(); }

 private:
  void Save(bool /*forceSave*/) { OnCollectionChanged.Invoke(*items_); }

  std::shared_ptr<std::vector<T>> items_;
};

}  // namespace garrison::persistence
