#pragma once
// The engine service that runs every tween: `engine.Service<TweenManager>()`.
// Created on first use; it hooks into Phase::Tweens.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/tween/tween_core.h"

namespace engine::tween {

class TweenManager {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Takes a new tween; it first advances in the next tween phase.
  void Add(std::shared_ptr<detail::TweenCore> tween);

  // One tween phase: every top-level tween moves on by the game delta (or the
  // real delta for real-time tweens), in creation order. The frame loop calls
  // it; tests and benchmarks may too.
  void Advance(float deltaTime, float unscaledDeltaTime);

  int KillTweensOf(const Object* target, bool complete = false);
  int KillTweensInHierarchy(const GameObject* root, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;

  // Top-level tweens and sequences not yet finished (waiting ones included).
  std::size_t ActiveCount() const;

  // Where shakes draw their directions; seed it for repeatable runs.
  RandomStream& random() { return random_; }
  void SeedRandom(std::uint32_t seed) { random_.Seed(seed); }

 private:
  template <class Match>
  int KillMatching(Match match, bool complete);

  Engine& engine_;
  int hook_ = 0;
  bool advancing_ = false;
  std::vector<std::shared_ptr<detail::TweenCore>> active_;
  std::vector<std::shared_ptr<detail::TweenCore>> pending_;  // created since the last phase began
  RandomStream random_;
};

// The running engine's tween manager.
TweenManager& Manager();

}  // namespace engine::tween
