#pragma once
// Drives the progress bar over one soldier: shown with the spot's icon when
// an activity starts, filled as it progresses, hidden at its end, and scaled
// up while the player yells at the soldier.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"

namespace engine {
class Transform;
}

namespace garrison::soldiers {

class ActionBar;
class StayPoint;

class ActionController : public engine::Behaviour {
 public:
  void ShowProgressBar(const StayPoint* stayPoint);
  void UpdateProgressBar(float progress);
  void HideProgressBar();
  void HideImmediately();
  // Replaces the running scale tween: the bar ends at the scale of the last call.
  void UpdateProgressBarScale(bool yelledOn);

  engine::Transform* ExtraObjectOffset() const { return _extraObjectOffset.get(); }
  ActionBar* Bar() const { return _actionBar.get(); }

  static void Reflect(engine::TypeBuilder<ActionController>& t);
  GARRISON_TYPE_NAME(ActionController)

  // Scene data.
  float yelledOnActionBarScale = 1.25f;
  float regularOnActionBarScale = 1;
  float scaleDuration = 0.25f;
  engine::Ref<ActionBar> _actionBar;
  engine::Ref<engine::Transform> _extraObjectOffset;
  // Authoring values that no operation reads.
  float _actionTime = 5;
  float _aloneActionKoef = 1;
  float _motivatedActionKoef = 1.25f;
  float _defaultAgentSpeed = 3.5f;
  float _waitActionDelay = 0.333f;

  // Nothing sets or raises these.
  bool IsReady = false;
  engine::Event<> OnReady;

 protected:
  // The bar starts empty and hidden.
  void Awake() override;

 private:
  engine::tween::Tween _scaleTween;
};

}  // namespace garrison::soldiers
