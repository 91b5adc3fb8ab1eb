#pragma once
// The type of an item: a data asset ("items/bank_note" → assets/items/bank_note.json).
//
// Two items are of the same type exactly when they point at the same ItemSO
// (assets are loaded once per name, so identity is the comparison); no name
// or id is ever compared, and types are never made at run time.
#include <string>

#include "platform/engine/reflect.h"

namespace garrison::items {

class ItemSO : public engine::Asset {
 public:
  ItemSO() = default;
  // For code-built types (tests, tools).
  ItemSO(int price, float height, std::string icon = {})
      : _price(price), _height(height), _icon(std::move(icon)) {}

  // Money value of one item of this type (bank notes start with it).
  int Price() const { return _price; }
  // Height of one item in a column, in metres.
  float Height() const { return _height; }
  // The type's picture (a sprite name).
  const std::string& Icon() const { return _icon; }

  static void Reflect(engine::TypeBuilder<ItemSO>& t) {
    t.Field("_price", &ItemSO::_price).Field("_height", &ItemSO::_height).Field("_icon", &ItemSO::_icon);
  }
  GARRISON_TYPE_NAME(ItemSO)

 private:
  int _price = 0;
  float _height = 0;
  std::string _icon;
};

}  // namespace garrison::items
