#pragma once
// Tests set a CapacityBar's scene settings as a scene load would, before the
// bar wakes.
#include "game/ui/capacity_bar.h"

namespace garrison::ui {

struct CapacityBarTesting {
  static void Setup(CapacityBar& bar, engine::ui::CanvasGroup* canvasGroup, engine::ui::Image* max,
                    engine::ui::Text* text, float fadeTime, float scaleTime, float scaleSize) {
    bar._canvasGroup = canvasGroup;
    bar._max = max;
    bar._text = text;
    bar._fadeTime = fadeTime;
    bar._scaleTime = scaleTime;
    bar._scaleSize = scaleSize;
  }
};

}  // namespace garrison::ui
