#pragma once
// Whether the player's character walks, as stations and pads ask it: the bin
// waits for the player to stand still before it empties a stack, an unlock
// pad before it flies notes. The player's character implements IPlayerMotion
// (the player-controller installer binds it); PlayerMotion is the one place
// that answers the question, reading "standing" when there is no character
// or it is gone.
#include <type_traits>

#include "platform/engine/object.h"

namespace garrison::items {

class IPlayerMotion {
 public:
  virtual ~IPlayerMotion() = default;
  virtual bool IsMoving() const = 0;
};

// A weak handle to the player's character for that question.
class PlayerMotion {
 public:
  PlayerMotion() = default;
  // `character` is a scene object that implements IPlayerMotion (or null).
  explicit PlayerMotion(const IPlayerMotion* character)
      : motion_(character), object_(dynamic_cast<const engine::Object*>(character)) {}
  template <class T, std::enable_if_t<std::is_base_of_v<engine::Object, T> && std::is_base_of_v<IPlayerMotion, T>, int> = 0>
  explicit PlayerMotion(const T* character)
      : motion_(character), object_(static_cast<const engine::Object*>(character)) {}

  bool PlayerIsMoving() const { return motion_ && object_ && motion_->IsMoving(); }

 private:
  const IPlayerMotion* motion_ = nullptr;
  engine::Ref<const engine::Object> object_;
};

}  // namespace garrison::items
