/*
 * Keeps the list that ties a character to its station routine, comparing keys as plain pointers
 * and using the tracked owner to tell whether the character still lives. Record does not look for
 * an earlier entry, so Stop must come first to keep one per character.
 */
#include "game/items/character_routines.h"

#include <algorithm>

#include "game/frame/constants.h"
#include "platform/physics/collider.h"

namespace garrison::items {

bool IsCarrier(const engine::Collider* collider) {
  return collider && (collider->CompareTag(frame::ObjectTags::Player) || collider->CompareTag(kAssistantTag));
}

void CharacterRoutines::Stop(engine::Behaviour& host, IStackableCharacter* character) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.character == character; });
  if (it == entries_.end()) return;
  host.StopRoutine(it->routine);
  entries_.erase(it);
}

void CharacterRoutines::Record(IStackableCharacter* character, engine::RoutineHandle routine) {
  DropDestroyed();
  // A character that is no engine::Object would get a null owner here and be swept out as
  // destroyed by the next DropDestroyed.
  entries_.push_back({character, dynamic_cast<engine::Object*>(character), std::move(routine)});
}

bool CharacterRoutines::Has(const IStackableCharacter* character) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.character == character && e.owner; });
}

bool CharacterRoutines::Empty() {
  DropDestroyed();
  return entries_.empty();
}

void CharacterRoutines::DropDestroyed() {
  std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
}

}  // namespace garrison::items
