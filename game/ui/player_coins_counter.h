#pragma once
// The "just gained" pop-ups over the HUD: one for coins, one for gold
// badges. Quick gains are summed into one pop-up that stays a second, then
// shrinks and fades; a gain meanwhile pops it in again with the larger sum.
// A fall (a purchase) is never shown, and the next gain counts only from the
// lower value.
//
// Sums of 1000 and more read as thousands with the hundreds digit when that
// is 2 or more ("1.2k" for 1250, "1k" for 1100), then the inline coin icon;
// this counter has its own format and does not round.
#include <functional>
#include <string>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace engine::ui {
class Text;
}

namespace garrison::persistence {
class GameResourcesController;
}

namespace garrison::ui {

class PlayerCoinsCounter : public engine::Behaviour, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& context) override;
  void Construct(persistence::GameResourcesController& resourcesController);

  int CurrentCoins() const;
  int CurrentGoldCoins() const;

  // The text shown for a sum.
  std::string GainText(int sum) const;

  // What each pop-up holds now (0 once it has vanished).
  int AddedCoins() const { return _addedCoins; }
  int AddedGoldCoins() const { return _addedGoldCoins; }

  static void Reflect(engine::TypeBuilder<PlayerCoinsCounter>& t);
  GARRISON_TYPE_NAME(PlayerCoinsCounter)

  // Scene data.
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::Text> _GoldText;
  std::string _textFormat = "{0}";
  float _resetDelay = 1;
  float _animationDuration = 0.3f;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void Coins_OnValueChanged();
  void OnGoldCoinChanged();
  // One currency's change: its text, last value, sum and routine.
  void OnChanged(int value, int& last, int& added, engine::Ref<engine::ui::Text>& text,
                 engine::RoutineHandle& routine);
  engine::Routine ResetTextRoutine(engine::Ref<engine::ui::Text> text, int sum, std::function<void()> reset);
  void Unsubscribe();

  int _lastCoins = 0;
  int _lastGoldCoins = 0;
  int _addedCoins = 0;
  int _addedGoldCoins = 0;
  persistence::GameResourcesController* _resourcesController = nullptr;
  engine::RoutineHandle resetCointTextRoutine;
  engine::RoutineHandle resetGoldCointTextRoutine;
  bool _subscribed = false;
};

}  // namespace garrison::ui
