#pragma once
// Tests set a CameraController's scene settings as a scene load would, and
// read how many buildings hold the player.
#include "game/player/camera_controller.h"

namespace garrison::player {

struct CameraControllerTesting {
  static void Setup(CameraController& c, engine::cameras::VirtualCamera* camera, float insideSize, float outsideSize,
                    float blend, float delay) {
    c.defaultCamera = camera;
    c.insideOthoSize = insideSize;
    c.outsideOthoSize = outsideSize;
    c.blendTime = blend;
    c.blendDelay = delay;
  }
  static int InsideCount(const CameraController& c) { return static_cast<int>(c.insideEnters.size()); }
};

}  // namespace garrison::player
