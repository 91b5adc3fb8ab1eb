#pragma once
// Builds a component as the scene loader does, for tests: attached inside a
// batch, its fields set by `setUp`, marked as read from `file`. It wakes with
// the batch, so its declared field checks run.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/engine.h"

namespace engine::testing {

template <class T>
T* AddFromData(GameObject& g, const std::function<void(T&)>& setUp = {}, const std::string& file = "test.json") {
  Engine& engine = Engine::Current();
  engine.BeginBatch();
  T* c = g.AddComponent<T>();
  c->SetDataFile(std::make_shared<const std::string>(file));
  if (setUp) setUp(*c);
  engine.EndBatch({&g});
  return c;
}

}  // namespace engine::testing
