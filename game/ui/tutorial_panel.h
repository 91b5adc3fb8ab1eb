#pragma once
// The tutorial's text panel on the menu: the stages show their text in it
// and hide it again. Showing fades the panel's group in over the fade time
// and sets the text; hiding fades it out (the text stays until the next
// show). The panel starts hidden.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {

class TutorialPanel : public engine::Behaviour {
 public:
  void ShowTutorialText(const std::string& text);
  void HideTutorialText();

  // Whether the last call was a show.
  bool IsShown() const { return shown_; }

  static void Reflect(engine::TypeBuilder<TutorialPanel>& t) {
    t.Field("_tutorialTextGroup", &TutorialPanel::_tutorialTextGroup).Required()
        .Field("_tutorialTextFadeTime", &TutorialPanel::_tutorialTextFadeTime)
        .Field("_tutorialText", &TutorialPanel::_tutorialText).Required();
  }
  GARRISON_TYPE_NAME(TutorialPanel)

  engine::Ref<engine::ui::CanvasGroup> _tutorialTextGroup;
  float _tutorialTextFadeTime = 0;
  engine::Ref<engine::ui::Text> _tutorialText;

 protected:
  // Reports a missing group or text (the panel then skips it) and hides the
  // group at once.
  void Awake() override;

 private:
  void Fade(float alpha);
  bool shown_ = false;
};

}  // namespace garrison::ui
