#pragma once
// One stage of the first-time tutorial. A stage waits for one game event; it
// listens for it from the moment it is prepared, and after `delay` seconds
// it shows its guidance (arrow path, text, camera tour, effect). The event
// completes the stage once: the guidance goes away (a stage completed during
// its delay never shows it) and OnStageComplete is raised with the stage.
//
// Kinds supply only the listening: SubscribeCompleteCondition attaches the
// completion to their event, UnSubscribeCompleteCondition detaches it.
#include <string>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace engine {
class Transform;
}

namespace engine::particles {
class ParticleSystem;
}

namespace garrison::ui {
class MenuUI;
}

namespace garrison::world {
class CameraLink;
}

namespace garrison::ui {
class TutorialPanel;
}

namespace garrison::tutorial {

class TutorialStage : public engine::Behaviour, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& c) override;
  void Construct(ui::MenuUI& menu);

  // Starts listening; the guidance follows after `delay`.
  virtual void PrepareStage();
  // The guidance: path, text, camera tour (when linked), effect.
  virtual void OnStageStart();
  // The stage's text in the tutorial panel, unless it is empty.
  virtual void ShowText();
  // The arrow path to `target` (the stages run without one for now).
  virtual void ShowPath();
  // Completes the stage; later calls do nothing.
  virtual void CompleteStage();
  void HideText();

  bool IsComplete() const { return isComplete; }

  // Raised once, when the stage completes.
  engine::Event<TutorialStage*> OnStageComplete;

  static void Reflect(engine::TypeBuilder<TutorialStage>& t);
  GARRISON_TYPE_NAME(TutorialStage)

  float delay = 1;
  std::string tutorialText;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::particles::ParticleSystem> tutorialVFX;
  engine::Ref<world::CameraLink> cameraLink;
  float cameraDuration = 1;
  float TopPointOffest = 3;

 protected:
  // Starts the stage routine on this object.
  virtual void SubscribeStartCondition();
  virtual void UnSubscribeStartCondition() {}
  virtual void SubscribeCompleteCondition() = 0;
  virtual void UnSubscribeCompleteCondition() = 0;

  // For kinds: complete on the next raise of `event` (one at a time).
  template <class... A>
  void CompleteOn(engine::Event<A...>& event) {
    completion_ = engine::ScopedConnection(event, event.Subscribe(this, [this](A...) { CompleteStage(); }));
  }
  void StopListening() { completion_.Reset(); }

 private:
  engine::Routine StageRoutine();
  ui::TutorialPanel* Panel() const;

  engine::Ref<ui::MenuUI> menu;
  engine::ScopedConnection completion_;
  bool isComplete = false;
};

}  // namespace garrison::tutorial
