/*
 * Fades the cover by tweening the alpha of content and reports the end of each fade through the
 * caller's callback. Show also starts an endless circle spin, held in rotateCircleTween so that
 * Hide can kill it. The immediate variants set the alpha directly, with no tween and no callback.
 */
#include "game/frame/fader_black_screen_animation.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"

namespace garrison::frame {

GARRISON_REGISTER_COMPONENT(FaderBlackScreenAnimation);

std::string FaderBlackScreenAnimation::LoadingText(double seconds) const {
  // At dotsSpeed 1, 6.5 seconds wraps to 2.5, which gives two dots.
  double m = std::fmod(seconds * dotsSpeed, 4.0);
  // fmod keeps the sign of its first argument, so -1 becomes 3 here.
  if (m < 0) m += 4.0;
  int dots = static_cast<int>(std::floor(m));
  return loadingTextStr + std::string(static_cast<std::size_t>(std::clamp(dots, 0, 3)), '.');
}

void FaderBlackScreenAnimation::RewriteText() {
  if (loadingText) loadingText->SetText(LoadingText(engine::Time::time()));
}

void FaderBlackScreenAnimation::Show(Action callback) {
  // Nothing to fade: covered at once, so the controller never waits forever.
  if (!content) {
    if (callback) callback();
    return;
  }
  // The fade may outlive this object, so its handlers test a Ref before touching members.
  engine::Ref<FaderBlackScreenAnimation> self(this);
  engine::tween::DoFade(content.get(), 1, fadeTime)
      .SetEase(fadeEase)
      .OnUpdate([self] {
        if (self) self->RewriteText();
      })
      .OnComplete([callback] {
        if (callback) callback();
      });
  if (circle) {
    rotateCircleTween = engine::tween::DoLocalRotate(circle->transform(), {0, 0, -360}, circleRotateTime,
                                                     engine::tween::RotateMode::FastBeyond360)
                            .SetLoops(-1, engine::tween::LoopType::Restart);
  }
}

void FaderBlackScreenAnimation::Hide(Action callback) {
  if (!content) {
    // No fade will complete on this path, so the spin is stopped directly.
    rotateCircleTween.Kill();
    if (callback) callback();
    return;
  }
  engine::Ref<FaderBlackScreenAnimation> self(this);
  engine::tween::DoFade(content.get(), 0, fadeTime).SetEase(fadeEase).OnComplete([self, callback] {
    // Killed only once the fade ends, so the circle keeps turning while it is still visible.
    if (self) self->rotateCircleTween.Kill();
    if (callback) callback();
  });
}

void FaderBlackScreenAnimation::ShowImmediately() {
  gameObject()->SetActive(true);
  if (content) content->SetAlpha(1);
}

void FaderBlackScreenAnimation::HideImmediately() {
  if (content) content->SetAlpha(0);
}

}  // namespace garrison::frame
