/*
 * Drives a soldier's label through tweens. Trigger contacts reach Show and Hide, which share
 * ScaleContent and its single stored tween, while PlayExpAnimation starts three tweens on the text
 * that are not stored. The icon's sprite doubles as the permission to show, so SetRankUI has to
 * run before the contact that should grow the label; setting a sprite starts no grow by itself.
 */
#include "game/ui/soldier_rank_ui.h"

#include <fmt/format.h>

#include "game/frame/trigger_relay.h"
#include "platform/engine/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(SoldierRankUI);

void SoldierRankUI::Reflect(engine::TypeBuilder<SoldierRankUI>& t) {
  t.Field("rankIcon", &SoldierRankUI::rankIcon).Required()
      .Field("scaleDuraiton", &SoldierRankUI::scaleDuraiton)
      .Field("playerTrigger", &SoldierRankUI::playerTrigger).Required()
      .Field("defaultScale", &SoldierRankUI::defaultScale)
      .Field("content", &SoldierRankUI::content).Required()
      .Field("addedEXP", &SoldierRankUI::addedEXP).Required()
      .Field("textValueContetnt", &SoldierRankUI::textValueContetnt).Required()
      .Field("startPosition", &SoldierRankUI::startPosition).Required()
      .Field("endPosition", &SoldierRankUI::endPosition).Required()
      .Field("textEffectDuration", &SoldierRankUI::textEffectDuration)
      .Field("endScale", &SoldierRankUI::endScale)
      .Field("scaleCurve", &SoldierRankUI::scaleCurve)
      .Field("fadeCurve", &SoldierRankUI::fadeCurve)
      .Field("moveCurve", &SoldierRankUI::moveCurve);
}

void SoldierRankUI::Start() {
  if (!playerTrigger) return;
  // The collider is ignored: whatever the trigger relays counts as a contact.
  playerTrigger->OnInteractionEnter.Subscribe(this, [this](engine::Collider*) { Show(); });
  playerTrigger->OnInteractionExit.Subscribe(this, [this](engine::Collider*) { Hide(); });
}

void SoldierRankUI::SetRankUI(const std::string& currentRankSprite) {
  if (rankIcon) rankIcon->SetSprite(currentRankSprite);
}

const std::string& SoldierRankUI::Icon() const {
  // The result is a reference, so the empty case needs a string that outlives the call.
  static const std::string none;
  return rankIcon ? rankIcon->sprite() : none;
}

void SoldierRankUI::ScaleContent(float scale) {
  // Killed before the new tween starts, since two tweens would otherwise write the same scale each
  // frame.
  scaleTween.Kill();
  if (!content) return;
  scaleTween = engine::tween::DoScale(content.get(), scale, scaleDuraiton).SetEase(engine::tween::Ease::InOutCubic);
}

void SoldierRankUI::Show() {
  // Returning before ScaleContent also spares a running shrink, which its Kill would stop partway.
  if (Icon().empty()) return;
  ScaleContent(defaultScale);
}

void SoldierRankUI::Hide() { ScaleContent(0); }

void SoldierRankUI::PlayExpAnimation(int expCount) {
  if (!addedEXP || !textValueContetnt || !startPosition || !endPosition) return;
  addedEXP->SetText(fmt::format("+{} exp", expCount));
  // Each tween starts from the values set here (rather than from what it
  // finds when it starts), so an earlier gain's tweens, which run on and
  // write before the new ones, never move the new flight's start.
  engine::Transform* text = textValueContetnt.get();
  // Both points are read and applied as local positions, so they match the scene only when they
  // share the text's parent space.
  const engine::Vector3 from = startPosition->localPosition();
  engine::tween::DoLocalMove(text, endPosition->localPosition(), textEffectDuration).From(from).SetEase(moveCurve);
  engine::tween::DoScale(text, endScale, textEffectDuration).From(0.0f).SetEase(scaleCurve);
  engine::tween::DoFade(addedEXP.get(), 0, textEffectDuration).From(1.0f).SetEase(fadeCurve);
}

}  // namespace garrison::ui
