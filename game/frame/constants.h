#pragma once
// Names the game looks things up by: a tag, an animator state and a
// material property.
#include <string>

namespace garrison::frame {

struct ObjectTags {
  inline static const std::string Player = "Player";
};

struct Animations {
  inline static const std::string Idle = "Idle";
};

struct MaterialProperties {
  inline static const std::string Emission = "_EmissionColor";
};

// Reserved by the studio framework; holds nothing.
class GameResources {};

}  // namespace garrison::frame
