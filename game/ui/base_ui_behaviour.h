#pragma once
// The panel bases of the menu's screens. Every panel initialises itself on
// its first frame, shows by switching its content on, hides (a subclass may
// animate the way out) or hides at once, and tells listeners afterwards.
//
//   BaseUIBehaviour      content on and off
//   BaseCanvasGroupUI    plus a fade of a canvas group
//   AnimatedPanelsScreenUI  plus listed elements that pop in one by one
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace garrison::ui {

class BaseUIBehaviour : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<BaseUIBehaviour>& t);
  GARRISON_TYPE_NAME(BaseUIBehaviour)

  // Runs on the panel's first frame: hides at once when hideOnInit is set.
  virtual void Init();
  // Content on, then OnShow.
  virtual void Show();
  // Without an animation of its own: HideInstant.
  virtual void Hide();
  // Content off, then OnHide.
  virtual void HideInstant();

  // Shown while the content is active.
  bool IsShown() const;

  engine::Event<> OnShow;
  engine::Event<> OnHide;

  // Scene data.
  bool hideOnInit = false;
  // The panel's own object or a child of it.
  engine::Ref<engine::GameObject> content;

 protected:
  void Awake() override;
  void Start() override { Init(); }
};

}  // namespace garrison::ui
