/*
 * Looks a state up by walking the table in insertion order, so the first of two entries under one
 * type wins.
 */
#include "game/frame/state_machine.h"

#include <string>

namespace garrison::frame {

IExitableState& StateTable::At(std::type_index type) const {
  for (auto& [t, state] : entries_)
    if (t == type) return *state;
  throw std::out_of_range(std::string("The given key '") + type.name() + "' was not present in the state table.");
}

}  // namespace garrison::frame
