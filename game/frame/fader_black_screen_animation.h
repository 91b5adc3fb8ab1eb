#pragma once
// The black cover: a canvas group fades in while a circle spins and a
// "Loading..." text counts its dots.
#include <string>

#include "game/frame/scene_fader.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace garrison::frame {

class FaderBlackScreenAnimation : public BaseSceneFaderAnimation {
 public:
  static void Reflect(engine::TypeBuilder<FaderBlackScreenAnimation>& t) {
    t.Field("fadeTime", &FaderBlackScreenAnimation::fadeTime)
        .Field("fadeEase", &FaderBlackScreenAnimation::fadeEase)
        .Field("content", &FaderBlackScreenAnimation::content)
        .Required()
        .Field("circle", &FaderBlackScreenAnimation::circle)
        .Field("loadingText", &FaderBlackScreenAnimation::loadingText)
        .Field("loadingTextStr", &FaderBlackScreenAnimation::loadingTextStr)
        .Field("dotsSpeed", &FaderBlackScreenAnimation::dotsSpeed)
        .Field("circleRotateTime", &FaderBlackScreenAnimation::circleRotateTime);
  }
  GARRISON_TYPE_NAME(FaderBlackScreenAnimation)

  void Show(Action callback) override;
  void Hide(Action callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;

  float fadeTime = 0.5f;
  engine::tween::Ease fadeEase = engine::tween::kDefaultEase;
  engine::Ref<engine::ui::CanvasGroup> content;
  engine::Ref<engine::ui::Image> circle;
  engine::Ref<engine::ui::Text> loadingText;
  std::string loadingTextStr = "Loading";
  float dotsSpeed = 1;
  float circleRotateTime = 5;

  // The text for `seconds` since the run started: the word and 0 to 3 dots.
  std::string LoadingText(double seconds) const;

 private:
  void RewriteText();
  engine::tween::Tween rotateCircleTween;
};

}  // namespace garrison::frame
