#pragma once
// The unlock pads' nodes: the very dictionary inside the save record.
#include "game/persistence/save_load_system.h"
#include "platform/engine/event.h"

namespace garrison::persistence {

class GameUnlocksController {
 public:
  explicit GameUnlocksController(ISaveLoadSystem& saveLoadSystem) : _saveLoadSystem(saveLoadSystem) {}

  // Takes the save's dictionary, then saves on every OnUnlockChanged.
  void Initialize();

  // The save's own dictionary (std::logic_error before Initialize). Pads add
  // a node for themselves when they have none.
  UnlockNodes& Nodes();
  // Puts `nodes` in the save record's place (the record keeps holding the
  // controller's dictionary), then invokes OnUnlockChanged, which saves.
  // std::logic_error before Initialize.
  void SetNodes(UnlockNodes nodes);
  bool IsInitialized() const { return _nodes != nullptr; }

  // The unlock pads call this after they changed a node: raises
  // OnUnlockChanged, which saves.
  void ReportUnlockChanged() { OnUnlockChanged.Invoke(); }

  // Raised by ReportUnlockChanged only; the controller's own save listens.
  engine::Event<> OnUnlockChanged;

 private:
  void Save();

  ISaveLoadSystem& _saveLoadSystem;
  UnlockNodes* _nodes = nullptr;
};

}  // namespace garrison::persistence
