/*
 * Files carried documents on randomly chosen stacks and animates the drawer that belongs to the
 * stack. Awake checks that drawers and stacks match, and CheckDenyCondition turns everyone away if
 * they do not. TransferItems lists the documents once per entry, then on each turn picks an index,
 * hands the document to File, pauses and sends the drawer back. The return needs the resting
 * positions, which are recorded before the first slide.
 */
#include "game/items/documents_shelf.h"

#include "game/items/item_stack.h"
#include "game/ui/taptic.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/tween/manager.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::items {

GARRISON_REGISTER_COMPONENT(DocumentsShelf);

void DocumentsShelf::Reflect(engine::TypeBuilder<DocumentsShelf>& t) {
  t.Base<InteractionStack>()
      .Field("_referenceItem", &DocumentsShelf::_referenceItem)
      .Field("_rotation", &DocumentsShelf::_rotation)
      .Field("_shelves", &DocumentsShelf::_shelves)
      .Field("_shelfMove", &DocumentsShelf::_shelfMove)
      .Field("_moveTime", &DocumentsShelf::_moveTime)
      .Field("_moveEase", &DocumentsShelf::_moveEase);
}

void DocumentsShelf::Awake() {
  InteractionStack::Awake();
  Require(static_cast<bool>(_referenceItem), "_referenceItem");  // refuses everyone without one
  // Shelf k moves with stack k: every stack needs its shelf.
  const std::size_t stacks = Stacks().size();
  _shelvesValid = true;
  if (_shelves.size() < stacks) {
    engine::Log::Errorf("{}: _shelves has {} entries for {} stacks", name(), _shelves.size(), stacks);
    _shelvesValid = false;
  } else {
    // Drawers beyond the number of stacks are neither checked nor used; one unset entry among the
    // first ones is enough to close the station.
    for (std::size_t k = 0; k < stacks; ++k) {
      if (_shelves[k]) continue;
      engine::Log::Errorf("{}: _shelves[{}] is not set", name(), k);
      _shelvesValid = false;
    }
  }
}

void DocumentsShelf::TakeDefaultPositions() {
  // Start and TransferItems both call this, and the first call wins. Recording again later could
  // store a drawer that is halfway out as its resting place. An unset drawer gets a zero vector,
  // so that index k keeps matching _shelves.
  if (!_defaultShelfPosition.empty()) return;
  for (const auto& shelf : _shelves) _defaultShelfPosition.push_back(shelf ? shelf->localPosition() : engine::Vector3{});
}

bool DocumentsShelf::CheckDenyCondition(IStackableCharacter* character) {
  if (!_shelvesValid) return true;
  ItemStack* stack = character->GetItemStack();
  return !stack->IsSuit(_referenceItem) || !stack->ContainsType(_referenceItem);
}

void DocumentsShelf::File(IStackItem* document, std::size_t k) {
  ItemStack* onto = Stacks()[k];
  if (onto->IsFull()) {
    // Thrown on top of the full shelf, where it vanishes on landing.
    engine::Ref<engine::Transform> alive = document->Transform();
    // The document is not pushed, so the stack's count stays as it is. The tracked transform is
    // tested on landing because the document may be destroyed during the jump.
    onto->JumpToStackAnimation(document, _rotation, 0, nullptr, false).OnComplete([document, alive] {
      if (alive) document->Despawn();
    });
  } else {
    onto->Push(document, _rotation, 0, 1, /*addOnComplete=*/false);
  }
  engine::Transform* shelf = _shelves[k].get();
  // Ends a return slide still under way, which would otherwise pull against the new one. With a
  // single drawer and three documents at hand, each return is started and killed in the same step,
  // so the drawer goes home after the third.
  engine::tween::KillTweensOf(shelf);
  engine::tween::DoLocalMoveZ(shelf, _shelfMove, _moveTime).SetEase(_moveEase);
}

engine::Routine DocumentsShelf::TransferItems(engine::Ref<ItemStack> fromStack) {
  TakeDefaultPositions();  // an entry before the first frame
  struct Document {
    IStackItem* item;
    engine::Ref<engine::Transform> alive;
  };
  // The documents carried now, bottom first.
  std::vector<Document> documents;
  if (fromStack && _referenceItem) {
    for (IStackItem* item : fromStack->GetItems())
      if (item->ReferenceType() == _referenceItem.get()) documents.push_back({item, item->Transform()});
  }

  for (const Document& document : documents) {
    if (!fromStack) co_return;
    // A document that left the character meanwhile (another station took
    // it, the bin threw it) is not ours to file.
    if (!document.alive || !Holds(*fromStack, document.item)) continue;
    // Asked anew on each turn, since stacks can be destroyed during the pause and Stacks() leaves
    // those out.
    const std::size_t stacks = Stacks().size();
    if (stacks == 0 || !_shelvesValid) co_return;
    // With two stacks k is 0 or 1; it indexes the stacks and the drawers alike.
    const auto k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(stacks)));
    // Nothing suspends between the Holds check and this removal, so no other station's routine can
    // take the document in between.
    fromStack->Remove(document.item);
    File(document.item, k);
    InvokeTaken();
    if (fromStack->IsTaptic()) ui::Taptic::Light();

    // Tracked across the pause, because the drawer may be gone by the time it should slide back.
    engine::Ref<engine::Transform> shelf = _shelves[k];
    co_await engine::WaitForSeconds(_delayBetweenTake);
    if (shelf && k < _defaultShelfPosition.size())
      engine::tween::DoLocalMove(shelf.get(), _defaultShelfPosition[k], _moveTime).SetEase(_moveEase);
  }
}

}  // namespace garrison::items
