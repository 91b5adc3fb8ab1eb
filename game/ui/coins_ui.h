#pragma once
// The coin and gold-badge totals of the HUD, in the compact form ("900",
// "1.2k"). Right from the panel's first frame, then on every change.
#include "game/ui/base_ui_behaviour.h"
#include "platform/di/context.h"

namespace engine::ui {
class Text;
}

namespace garrison::persistence {
class GameResourcesController;
}

namespace garrison::ui {

class CoinsUI : public BaseUIBehaviour, public engine::di::Injectable {
 public:
  static void Reflect(engine::TypeBuilder<CoinsUI>& t);
  GARRISON_TYPE_NAME(CoinsUI)

  void Inject(engine::di::Context& c) override;
  void Construct(persistence::GameResourcesController& resourcesController);

  // The base Init, both texts, then it follows the controller's changes.
  void Init() override;
  void SetCoinsText();
  void OnGoldCoinChanged();

  // Scene data.
  engine::Ref<engine::ui::Text> coinsText;
  engine::Ref<engine::ui::Text> goldBadgesText;

 protected:
  void OnDestroy() override;

 private:
  persistence::GameResourcesController* _resourcesController = nullptr;
  bool subscribed_ = false;
};

}  // namespace garrison::ui
