// The soldiers' scene data that the code relies on is declared and checked:
// each broken value makes its component invalid (and, loaded from a file,
// reported naming file, object and field, with no hooks run).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/soldiers/action_places.h"
#include "game/soldiers/bus.h"
#include "game/soldiers/soldier_spawner.h"
#include "game/soldiers/soldiers_testing.h"

namespace garrison::soldiers {
namespace {

// One row of the table below: a component that is complete except for the fault its name tells.
struct BrokenCase {
  // Becomes the last part of the test's name, where googletest accepts only letters, digits and
  // underscores.
  const char* name;
  // Builds a component with one broken field and answers FieldsValid.
  std::function<bool(testing::SoldiersFixture&)> valid;
};

// The fixture passes itself to the case, so each case builds its objects in a new engine of its
// own.
struct SceneDataTest : ::testing::TestWithParam<BrokenCase>, testing::SoldiersFixture {};

// Only the overall answer is checked, not which field caused it. A case must therefore fill in the
// other required fields, or it would pass for the wrong reason.
TEST_P(SceneDataTest, ABrokenFieldMakesItsComponentInvalid) { EXPECT_FALSE(GetParam().valid(*this)); }

// The component is added first and configured afterwards, so configure overwrites the defaults.
// The game object keeps the component, and callers get a plain pointer to it.
template <class T>
T* Add(testing::SoldiersFixture& f, const std::function<void(T&)>& configure) {
  auto* c = f.engine.CreateObject("Broken")->AddComponent<T>();
  configure(*c);
  return c;
}

// Sets both checked values to 1 and returns the bus, so that a case can spoil one of them in the
// same expression.
Bus* GoodBus(Bus& b) {
  b._moveSpeed = 1;
  b._fullSpeedAcelerationTime = 1;
  return &b;
}

INSTANTIATE_TEST_SUITE_P(
    Soldiers, SceneDataTest,
    ::testing::Values(
        BrokenCase{"BusStandingStill",
                   [](auto& f) { return Add<Bus>(f, [](Bus& b) { GoodBus(b)->_moveSpeed = 0; })->FieldsValid(); }},
        BrokenCase{"BusWithoutAcceleration",
                   [](auto& f) {
                     // The speed stays at 1, so the negative time is the only fault.
                     return Add<Bus>(f, [](Bus& b) { GoodBus(b)->_fullSpeedAcelerationTime = -1; })->FieldsValid();
                   }},
        BrokenCase{"SpawnerWithoutTemplates",
                   [](auto& f) {
                     // The position is set and the template list stays empty; the next case does
                     // the reverse.
                     return Add<SoldierSpawner>(f, [&f](SoldierSpawner& s) {
                              s._spawnPosition = f.engine.CreateObject("Stop")->transform();
                            })->FieldsValid();
                   }},
        BrokenCase{"SpawnerWithoutPosition",
                   [](auto& f) {
                     return Add<SoldierSpawner>(f, [&f](SoldierSpawner& s) {
                              s._soldierPrefabs.emplace_back(f.MakeSoldier("Template", {0, 0, 0}));
                            })->FieldsValid();
                   }},
        BrokenCase{"PlaceWithoutPile",
                   [](auto& f) {
                     // The parameter f is generic here, so the word template is needed before a
                     // member call with explicit type arguments. The callback empties the list of
                     // piles.
                     return f.template MakePlace<BarracksActionPlace>("P", {0, 0, 0}, 1, true, [](BarracksActionPlace& p) {
                              p._moneyZones.clear();
                            })->FieldsValid();
                   }},
        BrokenCase{"ManagerWithoutDocuments",
                   [](auto& f) {
                     WaitingQueue* q = f.MakeQueue("Q", {0, 0, 0});
                     auto* exit = f.template MakeQueueOf<ExitWaitingQueue>("E", {0, 0, 0});
                     auto* place = f.template MakePlace<BarracksActionPlace>("P", {0, 0, 0}, 1, true);
                     // The null is the documents queue; the uniform queue, the exit queue and the
                     // default place are all given.
                     return f.MakeManager({place}, nullptr, q, exit, place)->FieldsValid();
                   }},
        BrokenCase{"ManagerWithoutDefaultPlace",
                   [](auto& f) {
                     WaitingQueue* q = f.MakeQueue("Q", {0, 0, 0});
                     auto* exit = f.template MakeQueueOf<ExitWaitingQueue>("E", {0, 0, 0});
                     // One queue serves as both documents and uniforms, since this case needs them
                     // only to be present.
                     return f.MakeManager({}, q, q, exit, nullptr)->FieldsValid();
                   }},
        BrokenCase{"EmptyRankLadder",
                   [](auto& f) {
                     // Nothing is configured, so the rank list keeps its empty default.
                     return Add<SoldierExperienceController>(f, [](SoldierExperienceController&) {})->FieldsValid();
                   }},
        BrokenCase{"NegativeBatch",
                   [](auto& f) {
                     // The rest of the queue is as the fixture makes it, so -2 is the only change.
                     return f.MakeQueue("Q", {0, 0, 0}, [](WaitingQueue& q) { q._autoPopAmount = -2; })->FieldsValid();
                   }},
        BrokenCase{"ExitQueueWithoutSpawner",
                   [](auto& f) { return f.template MakeQueueOf<ExitWaitingQueue>("E", {0, 0, 0})->FieldsValid(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace garrison::soldiers
