#pragma once
// Shared pieces of this folder's tests.
#include <memory>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/scene/asset_database.h"

namespace garrison::player::testing {

// The characters' animator controller asset (assets/animation/character.json).
inline engine::AssetRef<engine::animation::AnimatorController> CharacterAnimatorAsset(engine::Engine& engine) {
  return engine.Service<engine::AssetDatabase>().Load<engine::animation::AnimatorController>("animation/character");
}

}  // namespace garrison::player::testing
