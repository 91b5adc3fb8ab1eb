#pragma once
// The owner of a level's unlock pads: every active UnlockerZone below it,
// in hierarchy order (depth first), collected when it wakes.
//
// On its first frame it restores the pads:
//   1. the pending pad is the first saved node, in save order, that is not
//      unlocked (none in a new game, or when every saved node is unlocked);
//   2. pads with no saved node yet get one, in unlock order: the first pads,
//      then the pads each reveals, breadth first, then any pad no chain
//      reaches, in hierarchy order. A new game's save order is thus the
//      unlock order even where a pad stands earlier under the manager (so
//      that an opened pad of an older save, restored at load, reveals it);
//   3. each pad is initialised in order (UnlockerZone::Initialize): an
//      opened pad restores its building and reveals its next pads at once;
//      the pending pad stays shown, and in a new game the pad marked first;
//      every other pad hides.
// So a pad revealed at load by an opened pad stays visible only if it
// stands before that pad, and pads should stand in their unlock order, the
// first pad first.
//
// One frame later every pad whose saved payment already covers its price
// but which was never opened is opened the normal way.
#include <optional>
#include <string>
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace garrison::persistence {
class GameUnlocksController;
}

namespace garrison::world {

class UnlockerZone;

class UnlockersManager : public engine::Behaviour, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& context) override;
  void Construct(persistence::GameUnlocksController& unlocksController);

  // Reveals the pads, skipping those active and enabled already and those
  // opened. fast: shown at once. Otherwise each sends its unlock-start
  // event now and pops in after its ShowDelay.
  void ShowNextZone(const std::vector<engine::Ref<UnlockerZone>>& zones, bool fast);
  // The pad's index among the managed pads, -1 when it is not one of them.
  int GetIndexOfUnlocker(const UnlockerZone* zone) const;

  // The id of the pending pad, decided on the first frame.
  const std::optional<std::string>& LastNotUnlockedZone() const { return _lastNotUnlockedZone; }
  const std::vector<engine::Ref<UnlockerZone>>& Items() const { return _items; }

  GARRISON_TYPE_NAME(UnlockersManager)

 protected:
  void Awake() override;
  void Start() override;

 private:
  void AddMissingNodesInUnlockOrder();
  void CompleteSavedPayments();

  persistence::GameUnlocksController* _unlocksController = nullptr;
  std::vector<engine::Ref<UnlockerZone>> _items;
  std::optional<std::string> _lastNotUnlockedZone;
};

}  // namespace garrison::world
