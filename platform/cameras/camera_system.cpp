/*
 * Holds handles to the cameras, virtual cameras and brains, and drives the camera phase. Run
 * updates the virtual cameras before the brains, so a brain mixes states from the current frame.
 * Listed objects may be switched off or gone, so both the queries and Run test each handle before
 * using it.
 */
#include "platform/cameras/camera_system.h"

#include <algorithm>

#include "platform/cameras/camera.h"
#include "platform/cameras/camera_brain.h"
#include "platform/cameras/virtual_camera.h"
#include "platform/ui/event_system.h"

namespace engine::cameras {

namespace {
// Also sweeps out handles whose object no longer exists, so a removal cleans the list of other
// dead entries.
template <class T>
void Remove(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> out;
  for (const auto& r : list)
    if (T* p = r.get(); p && p->isActiveAndEnabled()) out.push_back(p);
  return out;
}
}  // namespace

CameraSystem::CameraSystem(Engine& engine) : engine_(engine) {
  hook_ = engine.AddPhaseHook(Phase::Cameras, [this] { Run(); });
  // World-space canvases take pointer hits along the main camera's rays.
  engine.Service<ui::EventSystem>().SetRayProvider([](Vector2 screen, Vector3& origin, Vector3& direction) {
    const Camera* cam = Camera::main();
    // Looked up on each request, so the rays follow a change of main camera. Without one the
    // outputs stay untouched and false is returned.
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    origin = ray.origin;
    direction = ray.direction;
    return true;
  });
}
// The hook's lambda captures this, so it must not outlive the object.
CameraSystem::~CameraSystem() { engine_.RemovePhaseHook(hook_); }

CameraSystem* CameraSystem::Find() {
  Engine* e = Engine::TryCurrent();
  return e ? e->TryService<CameraSystem>() : nullptr;
}

void CameraSystem::AddCamera(Camera* c) { cameras_.emplace_back(c); }
void CameraSystem::RemoveCamera(Camera* c) { Remove(cameras_, c); }
std::vector<Camera*> CameraSystem::cameras() const { return Live(cameras_); }

std::uint64_t CameraSystem::AddVirtualCamera(VirtualCamera* v) {
  virtualCameras_.emplace_back(v);
  return nextStamp_++;
}
void CameraSystem::RemoveVirtualCamera(VirtualCamera* v) { Remove(virtualCameras_, v); }

VirtualCamera* CameraSystem::HighestPriority() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : Live(virtualCameras_)) {
    // Priorities 10, 10 and 5 with stamps 1, 2 and 3 select the second. Stamps are never handed
    // out twice, so list order does not decide.
    if (!best || v->priority() > best->priority() ||
        (v->priority() == best->priority() && v->activationStamp() > best->activationStamp()))
      best = v;
  }
  return best;
}

void CameraSystem::AddBrain(CameraBrain* b) { brains_.emplace_back(b); }
void CameraSystem::RemoveBrain(CameraBrain* b) { Remove(brains_, b); }
std::vector<CameraBrain*> CameraSystem::brains() const { return Live(brains_); }

void CameraSystem::Run() {
  // Snapshots of handles: a brain's event handler may change the lists.
  const float dt = engine_.time().deltaTime;
  const auto virtualCameras = virtualCameras_;
  for (const auto& r : virtualCameras)
    if (VirtualCamera* v = r.get(); v && v->isActiveAndEnabled()) v->UpdateState(dt);
  const auto brains = brains_;
  // Each handle is tested at its turn, since an earlier brain's handler may have disabled or
  // destroyed it. A brain added meanwhile waits for the next phase.
  for (const auto& r : brains)
    if (CameraBrain* b = r.get(); b && b->isActiveAndEnabled()) b->UpdateBrain();
}

}  // namespace engine::cameras
