#pragma once
// One saved value that tells its subscribers when it changes.
#include <utility>

#include "platform/engine/event.h"

namespace garrison::persistence {

template <class T>
class StoredValue {
 public:
  // A default value: false, 0, or a default-constructed T.
  StoredValue() : value_{} {}
  explicit StoredValue(T value) : value_(std::move(value)) {}

  const T& Value() const { return value_; }

  // Stores `value` and raises OnValueChanged with it, unless it equals the
  // value held (then nothing happens).
  void SetValue(T value) {
    if (value_ == value) return;
    value_ = std::move(value);
    OnValueChanged.Invoke(value_);
  }

  // Raised after the value changed, with the new value.
  engine::Event<T> OnValueChanged;

 private:
  T value_;
};

}  // namespace garrison::persistence
