// Scene data that the stations would otherwise dereference later is
// reported when they wake, naming the object and field, and the station
// stays harmless: a character can still walk through it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/items/ammo_placement.h"
#include "game/items/documents_shelf.h"
#include "game/items/station_testing.h"
#include "game/items/storage.h"
#include "game/items/table.h"
#include "game/items/trash.h"

namespace garrison::items {
namespace {

using testing::StationFixture;

// One broken setup: the name becomes the test's name, and the message is looked for among the
// logged errors. It needs the object name passed to MakeStation, as that is how the report
// identifies the station.
struct BadData {
  std::string name;
  std::string message;
  // Builds the station; returns what a character walks through.
  std::function<engine::Behaviour*(StationFixture&)> build;
};

struct SceneDataTest : ::testing::TestWithParam<BadData> {};

TEST_P(SceneDataTest, IsReportedByObjectAndFieldAndTheStationStaysHarmless) {
  // StationFixture inherits the pure virtual TestBody of googletest's Test, so it can't be created
  // directly. The empty override makes it usable as a local object, with its own engine and log
  // for each case.
  struct Fixture : StationFixture {
    void TestBody() override {}
  } f;
  engine::Behaviour* station = GetParam().build(f);
  EXPECT_TRUE(f.log.Contains(engine::LogKind::Error, GetParam().message)) << GetParam().message;

  // Two documents and three free places let the character both give and receive, so the same steps
  // suit stations that take items and stations that hand them out.
  auto hero = f.MakeCharacter("Hero", 5, 2);
  // Contacts are passed in by direct call, without physics. The time run after entry and after
  // exit lets the routines they start get going before exceptions are counted.
  station->OnTriggerEnter(hero.collider);
  f.engine.RunSeconds(1.0);
  station->OnTriggerExit(hero.collider);
  f.engine.RunSeconds(0.2);
  EXPECT_EQ(f.log.Count(engine::LogKind::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, SceneDataTest,
    ::testing::Values(
        BadData{"TableWithoutQueue", "Table: _queue is not set",
                [](StationFixture& f) {
                  // The type is set here so that only the queue is left out. The next case sets
                  // neither: Table::Awake checks both fields without stopping at the first, so the
                  // message about the type appears there as well.
                  return f.MakeStation<Table>("Table", 1, 5, [&](Table& t) { t._referenceItem = f.doc; });
                }},
        BadData{"TableWithoutType", "Table: _referenceItem is not set",
                [](StationFixture& f) { return f.MakeStation<Table>("Table", 1, 5); }},
        BadData{"StationWithoutStacks", "Rack: _stacks",
                [](StationFixture& f) {
                  // With zero stacks the template is still set, so the report comes from the stack
                  // list and not from the template.
                  return f.MakeStation<AmmoPlacement>("Rack", 0, 0,
                                                      [&](AmmoPlacement& a) { a._itemPrefab = f.docTemplate; });
                }},
        BadData{"RackWithoutTemplate", "Rack: _itemPrefab is not set",
                [](StationFixture& f) { return f.MakeStation<AmmoPlacement>("Rack", 1, 5); }},
        BadData{"StorageWithoutTemplate", "Storage: _itemPrefab is not set",
                [](StationFixture& f) { return f.MakeStation<Storage>("Storage", 1, 5); }},
        BadData{"DinnerTableWithoutDiningRoom", "Dinner: _dinningRoom is not set",
                [](StationFixture& f) {
                  return f.MakeStation<DinnerTable>("Dinner", 1, 5, [&](DinnerTable& t) { t._referenceItem = f.doc; });
                }},
        BadData{"DinnerTableWithAnObjectThatIsNoDiningRoom", "Dinner: _dinningRoom \"Shed\" is no dining room",
                [](StationFixture& f) {
                  // A real object without an IDiningRoom component passes the check for a set
                  // field and fails the component lookup after it, which gives a different message
                  // that quotes the object's name.
                  engine::GameObject* shed = f.engine.CreateObject("Shed");
                  return f.MakeStation<DinnerTable>("Dinner", 1, 5, [&](DinnerTable& t) {
                    t._referenceItem = f.doc;
                    t._dinningRoom = shed;
                  });
                }},
        BadData{"ShelfWithFewerShelvesThanStacks", "Shelf: _shelves has 1 entries for 2 stacks",
                [](StationFixture& f) {
                  return f.MakeStation<DocumentsShelf>("Shelf", 2, 5, [&](DocumentsShelf& s) {
                    s._referenceItem = f.doc;
                    // One drawer against two stacks: the two numbers in the expected message are
                    // these counts, in that order.
                    s._shelves.emplace_back(f.engine.CreateObject("Drawer")->transform());
                  });
                }},
        BadData{"ShelfWithAnEmptyShelfEntry", "Shelf: _shelves[0] is not set",
                [](StationFixture& f) {
                  return f.MakeStation<DocumentsShelf>("Shelf", 1, 5, [&](DocumentsShelf& s) {
                    s._referenceItem = f.doc;
                    // One entry for one stack, so the counts agree and it is the empty entry
                    // itself that gets reported, by its index 0.
                    s._shelves.emplace_back();
                  });
                }},
        BadData{"BinWithoutRingLidOrPoint", "Bin: _trashCover is not set",
                [](StationFixture& f) {
                  // MakeStation has already assigned the ring before this runs, so it has to be
                  // cleared again to get a bin without one.
                  return f.MakeStation<Trash>("Bin", 0, 0, [](Trash& t) { t._interactionZone = nullptr; });
                }}),
    [](const auto& info) { return info.param.name; });

// The tag alone makes the prop look like a player, but it has no character component. Entry must
// log the mismatch, and the exit that follows must cope with a contact that was never accepted.
TEST(StationContacts, ATaggedColliderWithoutACharacterIsReportedAndIgnored) {
  struct Fixture : StationFixture {
    void TestBody() override {}
  } f;
  auto* table = f.MakeStation<Table>("Table", 1, 5, [&](Table& t) { t._referenceItem = f.doc; });
  engine::GameObject* prop = f.engine.CreateObject("Prop");
  prop->SetTag("Player");
  auto* collider = prop->AddComponent<engine::BoxCollider>();
  table->OnTriggerEnter(collider);
  // The ring's tweens last 0.1 s, so after 0.3 s a ring raised or lowered by the contact would
  // have reached its final scale.
  f.engine.RunSeconds(0.3);
  EXPECT_TRUE(f.log.Contains(engine::LogKind::Error, "Table: collider of \"Prop\" is tagged \"Player\""));
  table->OnTriggerExit(collider);
  f.engine.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(f.RingScale(), StationFixture::kRingDown);
}

}  // namespace
}  // namespace garrison::items
