#pragma once
// The routines a station runs for the characters standing in it: at most one
// per character, keyed by the character. A routine that has ended stays
// recorded until its character is forgotten; characters destroyed while
// recorded are dropped.
#include <vector>

#include "game/items/stack_item.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Collider;
}

namespace garrison::items {

// The tags of the colliders that use stations: the player's
// (frame::ObjectTags::Player) and the assistants'.
inline constexpr const char* kAssistantTag = "Assistant";
bool IsCarrier(const engine::Collider* collider);

class CharacterRoutines {
 public:
  // Stops (on `host`) and forgets the character's routine, if one is recorded.
  void Stop(engine::Behaviour& host, IStackableCharacter* character);
  // Records a routine started for the character (after Stop).
  void Record(IStackableCharacter* character, engine::RoutineHandle routine);
  bool Has(const IStackableCharacter* character) const;
  // No live character has a routine recorded.
  bool Empty();

 private:
  struct Entry {
    IStackableCharacter* character;
    engine::Ref<engine::Object> owner;  // the character's component
    engine::RoutineHandle routine;
  };
  void DropDestroyed();

  std::vector<Entry> entries_;
};

}  // namespace garrison::items
