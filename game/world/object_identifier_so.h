#pragma once
// The save key of an unlock pad: a data asset ("objects/ids/barracks" →
// assets/objects/ids/barracks.json) holding one unique string. The pad's
// UnlockNode is stored under it, and the tutorial's unlock stage looks the
// node up by the same key.
#include <string>
#include <utility>

#include "platform/engine/reflect.h"

namespace garrison::world {

class ObjectIdentifierSO : public engine::Asset {
 public:
  ObjectIdentifierSO() = default;
  // For code-built identifiers (tests, tools).
  explicit ObjectIdentifierSO(std::string uniqueId) : _uniqueId(std::move(uniqueId)) {}

  const std::string& UniqueId() const { return _uniqueId; }
  void SetUniqueId(std::string id) { _uniqueId = std::move(id); }

  static void Reflect(engine::TypeBuilder<ObjectIdentifierSO>& t) {
    t.Field("_uniqueId", &ObjectIdentifierSO::_uniqueId);
  }
  GARRISON_TYPE_NAME(ObjectIdentifierSO)

 private:
  std::string _uniqueId;
};

}  // namespace garrison::world
