#pragma once
// The label over a soldier: its rank icon, which grows while the player
// stands in the soldier's trigger and shrinks when the player leaves, and a
// "+{0} exp" text that flies up, grows and fades at every experience gain.
//
// The soldier sets the icon's sprite (none until the recruit wears its
// uniform); Show does nothing while the icon has none, so a new recruit
// never shows an empty icon. Show and Hide replace each other's running
// tween, so leaving during a grow shrinks from the size reached. A new gain
// restarts the text from its start point; the earlier gain's tweens run on
// beside the new ones until they end.
#include <string>

#include "platform/engine/curve.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"

namespace engine {
class Transform;
}
namespace engine::render {
class SpriteRenderer;
}
namespace engine::ui {
class Text;
}
namespace garrison::frame {
class TriggerRelay;
}

namespace garrison::ui {

class SoldierRankUI : public engine::Behaviour {
 public:
  // The icon's sprite; empty: none (no rank shown yet).
  void SetRankUI(const std::string& currentRankSprite);
  // Grows the icon to defaultScale over scaleDuraiton (InOutCubic); nothing
  // while it has no sprite.
  void Show();
  // Shrinks the icon to 0 over scaleDuraiton (InOutCubic).
  void Hide();
  // "+{expCount} exp" from startPosition to endPosition, scaling from 0 to
  // endScale and fading out, over textEffectDuration, each eased by its curve.
  void PlayExpAnimation(int expCount);

  // The icon's sprite (empty: none, or no icon renderer).
  const std::string& Icon() const;
  // The icon's running grow or shrink (empty before the first).
  const engine::tween::Tween& ScaleTween() const { return scaleTween; }

  static void Reflect(engine::TypeBuilder<SoldierRankUI>& t);
  GARRISON_TYPE_NAME(SoldierRankUI)

  // Scene data.
  engine::Ref<engine::render::SpriteRenderer> rankIcon;
  float scaleDuraiton = 1;
  engine::Ref<frame::TriggerRelay> playerTrigger;
  float defaultScale = 0.7f;
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::ui::Text> addedEXP;
  engine::Ref<engine::Transform> textValueContetnt;
  engine::Ref<engine::Transform> startPosition;
  engine::Ref<engine::Transform> endPosition;
  float textEffectDuration = 1;
  float endScale = 3;
  engine::AnimationCurve scaleCurve;
  engine::AnimationCurve fadeCurve;
  engine::AnimationCurve moveCurve;

 protected:
  // Subscribes Show and Hide to the player trigger's enter and exit.
  void Start() override;

 private:
  void ScaleContent(float scale);

  engine::tween::Tween scaleTween;
};

}  // namespace garrison::ui
