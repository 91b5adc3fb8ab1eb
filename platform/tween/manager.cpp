/*
 * Runs the tweens once per Phase::Tweens. New ones wait in pending_; Advance moves them to
 * active_, steps those at the top level and afterwards drops the finished ones. Tweens inside a
 * sequence are skipped, since their sequence steps them. The kill and query calls look through
 * both lists, so a tween can be found as soon as it is added.
 */
#include "platform/tween/manager.h"

#include <algorithm>
#include <exception>

#include "platform/engine/log.h"
#include "platform/tween/tween.h"

namespace engine::tween {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  active_.reserve(256);
  hook_ = engine_.AddPhaseHook(Phase::Tweens, [this] {
    const auto& t = engine_.time();
    Advance(t.deltaTime, t.unscaledDeltaTime);
  });
}

// The hook captures `this`, so it goes first; a later phase would otherwise call into a destroyed
// manager.
TweenManager::~TweenManager() {
  engine_.RemovePhaseHook(hook_);
  for (auto* list : {&active_, &pending_})
    for (auto& t : *list) {
      t->Kill();
      if (!t->nested()) t->Release();
    }
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  if (tween) pending_.push_back(std::move(tween));
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
  // A tween callback may call this again. Running the inner pass would grow active_ while the
  // outer loop holds a pointer into it.
  if (advancing_) return;
  advancing_ = true;
  for (auto& t : pending_) active_.push_back(std::move(t));
  pending_.clear();
  // Tweens made from callbacks below go to pending_ and wait for the next phase.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = active_[i].get();
    if (!t->active() || t->nested() || t->paused()) continue;
    if (t->TargetGone()) {
      t->Kill();
      continue;
    }
    // A throwing callback ends its own tween and the others still get their step. An exception
    // that escaped here would leave advancing_ set, and later calls would return at once.
    try {
      t->Advance(t->realTime() ? unscaledDeltaTime : deltaTime);
    } catch (const std::exception& e) {
      Log::Exception(e);
      t->Kill();
    } catch (...) {
      Log::Exception(std::string("unknown exception in a tween callback"));
      t->Kill();
    }
  }
  // Erasing waits until the loop is over, so its indices stay valid.
  std::erase_if(active_, [](const std::shared_ptr<detail::TweenCore>& t) {
    if (t->nested()) return true;  // its sequence runs it
    if (t->active()) return false;
    t->Release();
    return true;
  });
  advancing_ = false;
}

template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
  // Collected first: completing runs callbacks that may add tweens.
  std::vector<std::shared_ptr<detail::TweenCore>> doomed;
  for (auto* list : {&active_, &pending_})
    for (auto& t : *list)
      if (t->active() && !t->nested() && match(*t)) doomed.push_back(t);
  for (auto& t : doomed) Tween(t).Kill(complete);
  // Counts what matched at the start, even if completing one match ended another.
  return static_cast<int>(doomed.size());
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  return KillMatching([target](const detail::TweenCore& t) { return t.Holds(target); }, complete);
}

int TweenManager::KillTweensInHierarchy(const GameObject* root, bool complete) {
  if (!root) return 0;
  return KillMatching([root](const detail::TweenCore& t) { return t.HoldsIn(root); }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillMatching([](const detail::TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  for (auto* list : {&active_, &pending_})
    for (auto& t : *list)
      if (t->active() && !t->nested() && t->Holds(target)) return true;
  return false;
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (auto* list : {&active_, &pending_})
    for (auto& t : *list)
      if (t->active() && !t->nested()) ++n;
  return n;
}

TweenManager& Manager() { return Engine::Current().Service<TweenManager>(); }

}  // namespace engine::tween
