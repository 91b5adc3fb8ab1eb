/*
 * Writes a hint's icon, distance text and opacity into its UI parts, where each setter checks for
 * null so that a partly filled hint still works.
 */
#include "game/tutorial/hint.h"

#include <fmt/format.h>


namespace garrison::tutorial {

GARRISON_REGISTER_COMPONENT(Hint);

void Hint::SetIcon(const std::string& icon) {
  if (hintTargetIcon) hintTargetIcon->SetSprite(icon);
}

void Hint::SetDistance(float magnitude) {
  if (distanceToTarget) distanceToTarget->SetText(fmt::format("{}m", engine::RoundToIntHalfToEven(magnitude)));
}

void Hint::SetFadeAmount(float fadeAmount) {
  // The parts have different types, so each is cast to the shared Graphic base to fit in one list.
  for (engine::ui::Graphic* g :
       {static_cast<engine::ui::Graphic*>(hintTargetIcon.get()),
        static_cast<engine::ui::Graphic*>(distanceToTarget.get()), static_cast<engine::ui::Graphic*>(arrow.get())}) {
    if (!g) continue;
    engine::Color c = g->color();
    c.a = fadeAmount;
    g->SetColor(c);
  }
}

}  // namespace garrison::tutorial
