/*
 * Keeps a list of target and hint pairs. AddHint spawns a pooled hint and appends a pair,
 * RemoveHint undoes that, and Update drops pairs that lost a side before it refreshes the rest.
 * Construct has to supply the player first.
 */
#include "game/tutorial/hint_manger.h"

#include <algorithm>

#include "game/player/player.h"
#include "game/tutorial/hint.h"
#include "game/tutorial/target.h"
#include "platform/engine/transform.h"
#include "platform/pool/object_pool.h"

namespace garrison::tutorial {

GARRISON_REGISTER_COMPONENT(HintManger);

void HintManger::Reflect(engine::TypeBuilder<HintManger>& t) {
  t.Field("HintPrefab", &HintManger::HintPrefab).Required()
      .Field("distanceToShow", &HintManger::distanceToShow)
      .Field("fadeCurve", &HintManger::fadeCurve);
}

void HintManger::Inject(engine::di::Context& c) { c.Call(this, &HintManger::Construct); }

void HintManger::Construct(player::Player& p) { player = &p; }

void HintManger::AddHint(Target* target) {
  if (!target || HintOf(target)) return;
  // Without a template or player the request is dropped, not queued, so the target has to be added
  // again later.
  if (!HintPrefab || !player) return;
  Hint* hint = engine::pool::Spawn(HintPrefab.get(), player->transform());
  if (!hint) return;
  hints.emplace_back(target, hint);
  hint->SetIcon(target->Icon());
}

void HintManger::RemoveHint(Target* target) {
  auto it = std::find_if(hints.begin(), hints.end(), [target](const auto& h) { return h.first.get() == target; });
  if (it == hints.end()) return;
  Hint* hint = it->second.get();
  // The raw pointer is taken first because erase invalidates `it`. The pair is gone before the
  // pool gets the hint back, so the list never holds a returned one.
  hints.erase(it);
  if (hint) engine::pool::Despawn(hint);
}

Hint* HintManger::HintOf(const Target* target) const {
  for (const auto& [t, h] : hints)
    if (t.get() == target) return h.get();
  return nullptr;
}

void HintManger::Update() {
  // A target that went with its object gives its hint back.
  std::erase_if(hints, [](const auto& h) {
    if (h.first && h.second) return false;
    if (h.second) engine::pool::Despawn(h.second.get());
    return true;
  });
  if (!player) return;
  const engine::Vector3 from = player->transform()->position();
  for (const auto& [target, hint] : hints) {
    const engine::Vector3 to = target->transform()->position();
    const float d = engine::Distance(to, from);
    hint->SetDistance(d);
    const float x = distanceToShow.x, y = distanceToShow.y;
    // With a range of 5 to 20, a distance of 12.5 gives 7.5 / 15 = 0.5. Equal ends would divide by
    // zero, so they give 0.
    const float t = x == y ? 0.0f : engine::Clamp01((d - x) / (y - x));
    hint->SetFadeAmount(fadeCurve.Evaluate(t));
    // Set anew each frame because the hint is the player's child and would otherwise turn with it.
    hint->transform()->SetRotation(engine::LookRotation(to - from));
  }
}

}  // namespace garrison::tutorial
