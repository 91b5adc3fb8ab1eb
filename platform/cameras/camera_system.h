#pragma once
// Bookkeeping behind the cameras (an engine service): the enabled cameras, the
// enabled virtual cameras with the order they were activated in, and the
// brains. In the camera phase (Phase::Cameras, after LateUpdate) it first
// updates every enabled virtual camera (follow, damping, look-at) with the
// frame's game time, in activation order, then lets every enabled brain pick
// its live virtual camera and move its camera. Components register
// themselves; game code does not need this header. It also gives the UI
// event system its world rays (through the main camera) for world-space
// canvases.
#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"

namespace engine::cameras {

class Camera;
class VirtualCamera;
class CameraBrain;

class CameraSystem {
 public:
  explicit CameraSystem(Engine& engine);
  // The running engine's system, or null when there is none yet.
  static CameraSystem* Find();
  ~CameraSystem();
  CameraSystem(const CameraSystem&) = delete;
  CameraSystem& operator=(const CameraSystem&) = delete;

  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  std::vector<Camera*> cameras() const;

  // Activation stamps grow with every enable, so the newest one is the largest.
  std::uint64_t AddVirtualCamera(VirtualCamera* v);
  void RemoveVirtualCamera(VirtualCamera* v);
  // The enabled virtual camera with the highest priority; among equal
  // priorities the most recently activated. Null when none is enabled.
  VirtualCamera* HighestPriority() const;

  void AddBrain(CameraBrain* b);
  void RemoveBrain(CameraBrain* b);
  std::vector<CameraBrain*> brains() const;

 private:
  void Run();

  Engine& engine_;
  int hook_ = 0;
  std::uint64_t nextStamp_ = 1;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<VirtualCamera>> virtualCameras_;
  std::vector<Ref<CameraBrain>> brains_;
};

}  // namespace engine::cameras
