#pragma once
// An unlock pad in front of a building that is not there yet. The player
// pays its price note by note through the pad's payment counter; the paid
// amount lives in the pad's UnlockNode in the save, so a half-paid pad keeps
// its progress. When the price is reached the building pops in tile by tile
// behind the build bar, the camera tours the new area, analytics are told,
// the player level rises, OnUnlocked is raised and the pad gives way to its
// next pads.
//
// The owning UnlockersManager calls Initialize once at load (see there for
// which pad is shown). While enabled the pad listens to its counter
// (OnChanged stores the paid amount and saves, OnFilled unlocks) and saves
// on its own OnUnlocked.
//
// A pad opens once: a fill heard when its node is already unlocked does
// nothing. A pad whose saved payment already covers its price but which was
// never opened (the game stopped between the last note and the unlock) is
// opened by its manager once the level runs.
//
// Required scene data: _identifier, _cashCounter and _connectedObject; a pad
// missing one logs it when it wakes and stays hidden and closed.
#include <memory>
#include <string>
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/tween/ease.h"

namespace engine {
class GameObject;
}

namespace garrison::persistence {
class GameProgressController;
class GameUnlocksController;
class UnlockNode;
}  // namespace garrison::persistence

namespace garrison::frame {
class TargetMarker;
}

namespace garrison::world {

class BuildingBar;
class CameraLink;
class CounterZone;
class ObjectIdentifierSO;
class UnlockersManager;

class UnlockerZone : public engine::Behaviour, public engine::di::Injectable {
 public:
  static constexpr const char* kDefaultNamePrefix = "UnlockerZone_";

  void Inject(engine::di::Context& context) override;
  void Construct(persistence::GameUnlocksController& unlocksController,
                 persistence::GameProgressController& progressController);

  // Called once by the manager at load: finds or creates the pad's node,
  // then restores an opened building or sets the counter up and decides
  // whether the pad is shown.
  void Initialize(UnlockersManager* manager);

  // The counter's events.
  void CashCounter_OnChanged(int paid);
  virtual void CashCounter_OnFilled();

  // Pops the pad in (scale 0 → 1 over _showDuration) and switches its hint
  // on.
  void Show();
  virtual void ShowImmediately();
  // Switches the hint off and shrinks the pad away over _hideDuration, then
  // switches it off.
  virtual void Hide();
  virtual void HideImmediately();

  // The node is not unlocked yet its saved payment covers the price: opens
  // it now. Returns whether it did.
  bool CompleteSavedPayment();

  // The pad's node (null before Initialize).
  const std::shared_ptr<persistence::UnlockNode>& Node() const { return _nodeReference; }
  const engine::AssetRef<ObjectIdentifierSO>& Identifier() const { return _identifier; }
  // _beforeChildSpawnDelay + _childSpawnDelay × the connected object's
  // children (active or not).
  float TotalShowTime() const;
  // The object's name without _gameObjectNamePrefix, and the pad's place
  // among the manager's pads + 1, as analytics report them.
  std::string AnalyticsName() const;
  int AnalyticsIndex() const;
  bool IsValid() const { return valid_; }

  engine::Event<> OnUnlocked;

  static void Reflect(engine::TypeBuilder<UnlockerZone>& t);
  GARRISON_TYPE_NAME(UnlockerZone)

  // Scene data.
  engine::AssetRef<ObjectIdentifierSO> _identifier;
  engine::Ref<engine::GameObject> _connectedObject;
  std::vector<engine::Ref<engine::GameObject>> _extraObjects;
  std::vector<engine::Ref<engine::GameObject>> _disableObjects;
  std::vector<engine::Ref<UnlockerZone>> _nextUnlockZones;
  engine::Ref<CounterZone> _cashCounter;
  engine::Ref<CameraLink> _cameraLink;
  int _requiredMoneyCount = 0;
  bool _isFirstUnlockZone = false;
  engine::Ref<BuildingBar> _buildingBar;
  std::string _gameObjectNamePrefix = kDefaultNamePrefix;
  float _showDuration = 0;
  engine::tween::Ease _showEase = engine::tween::Ease::Linear;
  float _hideDuration = 0;
  engine::tween::Ease _hideEase = engine::tween::Ease::Linear;
  float _beforeChildSpawnDelay = 0;
  float _childSpawnDelay = 0;
  float _showObjectDuration = 0;
  engine::tween::Ease _showObjectEase = engine::tween::Ease::Linear;
  float ShowDelay = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Save();
  void EnableObjectVisual();
  void EnableObject();
  void EnableObjectImmediately();
  void PopIn(engine::GameObject* object, float delay) const;
  void ShrinkAway(engine::GameObject* object) const;
  bool IsUnlocked() const;

  persistence::GameUnlocksController* _unlocksController = nullptr;
  persistence::GameProgressController* _progressController = nullptr;
  std::shared_ptr<persistence::UnlockNode> _nodeReference;
  engine::Ref<UnlockersManager> _unlockers;
  // The pad's hint (a tutorial Target on the same object, if any): on while shown.
  engine::Ref<frame::TargetMarker> target;
  bool valid_ = true;
};

}  // namespace garrison::world
