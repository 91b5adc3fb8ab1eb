#pragma once
// The documents shelf: takes the documents the characters bring and files
// each one on a randomly chosen shelf, which slides out to _shelfMove and
// back. Shelf k holds the station's stack k. A document sent to a full shelf
// still jumps onto it, lands just above the top one and vanishes; the shelf
// slides all the same. Documents never leave the shelves.
//
// One pass per entry: the documents the character carries as it steps on,
// bottom first; a document that has left the character before its turn is
// skipped without a trace (no slide, no OnTaken, no pulse, no pause).
//
// A shelf with fewer moving shelves than stacks is reported when it wakes and
// refuses everyone, so the documents stay with their carriers.
#include <vector>

#include "game/items/interaction_stack.h"
#include "platform/engine/math.h"
#include "platform/tween/ease.h"

namespace garrison::items {

class DocumentsShelf : public InteractionStack {
 public:
  static void Reflect(engine::TypeBuilder<DocumentsShelf>& t);
  GARRISON_TYPE_NAME(DocumentsShelf)

  engine::AssetRef<ItemSO> _referenceItem;
  engine::Vector3 _rotation{0, 0, 0};
  std::vector<engine::Ref<engine::Transform>> _shelves;
  float _shelfMove = 0;
  float _moveTime = 0;
  engine::tween::Ease _moveEase = engine::tween::Ease::Linear;

  // Each shelf's local position from the first frame (a shelf slides back
  // there).
  const std::vector<engine::Vector3>& DefaultShelfPositions() const { return _defaultShelfPosition; }

 protected:
  void Awake() override;
  void Start() override { TakeDefaultPositions(); }

  engine::Routine TransferItems(engine::Ref<ItemStack> fromStack) override;
  // Refuses a character that carries no document, and everyone while the
  // shelves do not match the stacks.
  bool CheckDenyCondition(IStackableCharacter* character) override;
  void LayTaken(ItemStack&, IStackItem*) override {}

 private:
  void TakeDefaultPositions();
  // Files one document on stack k and slides shelf k out.
  void File(IStackItem* document, std::size_t k);

  std::vector<engine::Vector3> _defaultShelfPosition;
  bool _shelvesValid = false;
};

}  // namespace garrison::items
