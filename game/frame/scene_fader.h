#pragma once
// The level-load cover: the animation contract and the controller on the
// cover's canvas that plays it, blocks touches while the cover is up and
// reports whether it is shown.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/ui/canvas.h"

namespace garrison::frame {

using Action = std::function<void()>;

class ISceneFaderAnimation {
 public:
  virtual ~ISceneFaderAnimation() = default;
  // Covers the screen; calls `callback` (if any) once covered.
  virtual void Show(Action callback) = 0;
  // Uncovers the screen; calls `callback` (if any) once done.
  virtual void Hide(Action callback) = 0;
  virtual void ShowImmediately() = 0;
  virtual void HideImmediately() = 0;
};

// Base of every fader animation behaviour.
class BaseSceneFaderAnimation : public engine::Behaviour, public ISceneFaderAnimation {
 public:
  void Hide(Action callback) override = 0;
  void HideImmediately() override = 0;
  void Show(Action callback) override = 0;
  void ShowImmediately() override = 0;
};

class SceneFaderController : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<SceneFaderController>& t) {
    t.Field("iosFader", &SceneFaderController::iosFader).Field("androidFader", &SceneFaderController::androidFader);
  }
  GARRISON_TYPE_NAME(SceneFaderController)

  bool Shown() const { return shown_; }
  void Show(Action callback = nullptr);
  void Hide(Action callback = nullptr);
  void ShowImmediately();
  void HideImmediately();

  // Scene data: the animation object. Only androidFader is played, on every platform.
  engine::Ref<BaseSceneFaderAnimation> iosFader;
  engine::Ref<BaseSceneFaderAnimation> androidFader;

 protected:
  void Awake() override;
  void Start() override { ShowImmediately(); }

 private:
  bool Ready() const;

  bool shown_ = false;
  ISceneFaderAnimation* fader = nullptr;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
};

}  // namespace garrison::frame
