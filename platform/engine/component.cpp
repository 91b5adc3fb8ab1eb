/*
 * Forwards a component's name, tag and transform queries to its owning object, and a behaviour's
 * enable switch and routine calls to the current engine. SetEnabled stores the flag and the engine
 * then picks the hook to run; routines go to the engine's scheduler with this behaviour as their
 * host.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag() == t; }

bool Component::FieldsValid() const {
  switch (fieldChecks_) {
    case FieldChecks::Passed: return true;
    case FieldChecks::Failed: return false;
    case FieldChecks::NotRun: break;
  }
  // Without a stored verdict the checks run afresh on each call, so the answer can change as
  // fields are filled in.
  return CheckFields(*this).empty();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag must already hold its new value here, because the engine compares it with
  // enabledCalled_ to choose between OnEnable and OnDisable.
  if (gameObject() && IsAlive()) Engine::Current().OnBehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy() && IsAlive();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!gameObject() || !gameObject()->activeInHierarchy() || IsDestroyPending()) {
    Log::Error(fmt::format("Routine couldn't be started because the object '{}' is inactive",
                           gameObject() ? gameObject()->name() : std::string("?")));
    return {};
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  if (auto s = handle.lock()) {
    // A handle whose routine belongs to another behaviour is ignored.
    if (s->host.get() == this) Engine::Current().routines().Stop(s);
  }
}

void Behaviour::StopAllRoutines() { Engine::Current().routines().StopHost(this); }

namespace {
// fn is taken by value so that it lives in the coroutine's own frame across the wait.
Routine InvokeAfter(std::function<void()> fn, float seconds) {
  co_await WaitForSeconds(seconds);
  fn();
}
}  // namespace

void Behaviour::Invoke(std::function<void()> fn, float seconds) { StartRoutine(InvokeAfter(std::move(fn), seconds)); }

}  // namespace engine
