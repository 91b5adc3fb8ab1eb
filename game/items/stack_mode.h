#pragma once
// Stack layouts and jump presets: data assets that an ItemStack names.
//
//   {"type": "Stack2DModeSO", "fields": {"_capacityMatrix": {"X": 3, "Y": 3}, "_spaces": [0.5, 0.5, 0.5]}}
//   {"type": "StackAnimationSO", "fields": {"_strength": 1, "_duration": 0.5, "_ease": "Linear"}}
#include <span>
#include <string>

#include "platform/engine/reflect.h"
#include "platform/tween/ease.h"

namespace garrison::items {

class IStackItem;

// Where each slot of a stack lies, in the stack's local space.
class StackModeSO : public engine::Asset {
 public:
  // The local position of the slot after `items` (the slot at index items.size()).
  virtual engine::Vector3 GetPosition(std::span<IStackItem* const> items) const = 0;
  // How many items make one top layer.
  virtual int LastRowCount() const = 0;
  // Empty when the layout can be used; otherwise what is wrong with it
  // ("_capacityMatrix.X must be at least 1, got 0").
  virtual std::string Problem() const { return {}; }
  GARRISON_TYPE_NAME(StackModeSO)
};

// A column of equal steps.
class Stack1DModeSO final : public StackModeSO {
 public:
  Stack1DModeSO() = default;
  explicit Stack1DModeSO(float height) : _height(height) {}
  engine::Vector3 GetPosition(std::span<IStackItem* const> items) const override;
  int LastRowCount() const override { return 1; }

  static void Reflect(engine::TypeBuilder<Stack1DModeSO>& t) { t.Field("_height", &Stack1DModeSO::_height); }
  GARRISON_TYPE_NAME(Stack1DModeSO)

 private:
  float _height = 0.5f;
};

// A column of items of different heights: each slot sits on the sum of the
// heights below it.
class Stack1DPlayerModeSO final : public StackModeSO {
 public:
  engine::Vector3 GetPosition(std::span<IStackItem* const> items) const override;
  int LastRowCount() const override { return 1; }
  GARRISON_TYPE_NAME(Stack1DPlayerModeSO)
};

// The X × Y cells of one layer.
struct CapacityMatrix {
  int X = 3;
  int Y = 3;
  static void Reflect(engine::TypeBuilder<CapacityMatrix>& t) {
    t.Field("X", &CapacityMatrix::X).Field("Y", &CapacityMatrix::Y);
  }
};

// Layers of X × Y items: X along z, then the next row along x; each full
// layer starts the next one _spaces.y higher.
class Stack2DModeSO final : public StackModeSO {
 public:
  Stack2DModeSO() = default;
  Stack2DModeSO(int x, int y, engine::Vector3 spaces) : _capacityMatrix{x, y}, _spaces(spaces) {}
  // A grid with X or Y below 1 (reported by Problem) lays items as if it were 1.
  engine::Vector3 GetPosition(std::span<IStackItem* const> items) const override;
  int LastRowCount() const override;
  std::string Problem() const override;

  const CapacityMatrix& capacityMatrix() const { return _capacityMatrix; }
  const engine::Vector3& spaces() const { return _spaces; }

  static void Reflect(engine::TypeBuilder<Stack2DModeSO>& t) {
    t.Field("_capacityMatrix", &Stack2DModeSO::_capacityMatrix).Field("_spaces", &Stack2DModeSO::_spaces);
  }
  GARRISON_TYPE_NAME(Stack2DModeSO)

 private:
  CapacityMatrix _capacityMatrix;
  engine::Vector3 _spaces{0.5f, 0.5f, 0.5f};
};

// Height, length and ease of the jump that brings an item into its slot.
class StackAnimationSO final : public engine::Asset {
 public:
  StackAnimationSO() = default;
  StackAnimationSO(float strength, float duration, engine::tween::Ease ease = engine::tween::Ease::Linear)
      : _strength(strength), _duration(duration), _ease(ease) {}

  float Strength() const { return _strength; }
  float Duration() const { return _duration; }
  engine::tween::Ease Ease() const { return _ease; }

  static void Reflect(engine::TypeBuilder<StackAnimationSO>& t) {
    t.Field("_strength", &StackAnimationSO::_strength)
        .Field("_duration", &StackAnimationSO::_duration)
        .Field("_ease", &StackAnimationSO::_ease);
  }
  GARRISON_TYPE_NAME(StackAnimationSO)

 private:
  float _strength = 1;
  float _duration = 0.5f;
  engine::tween::Ease _ease = engine::tween::Ease::Linear;
};

}  // namespace garrison::items
