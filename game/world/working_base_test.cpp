// The base at work, headless on the real level: a scripted player that
// loops over the chores of a running base (documents, uniforms, the bell,
// food, ammunition, the exit, piles and pads) for minutes of game time.
//
// From a new save the loop alone (no coins granted) opens every pad in
// order; with every activity place built it keeps twenty and more recruits
// at work, every minute the piles are paid into or collected, and two runs
// with the same seed end on the same summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/items/item_stack.h"
#include "game/items/stack_item.h"
#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/checkout_action_place.h"
#include "game/soldiers/exit_waiting_queue.h"
#include "game/soldiers/stay_point.h"
#include "game/world/level_run_testing.h"
#include "game/world/money_zone.h"
#include "platform/engine/log.h"
#include "platform/storage/temp_folder.h"

namespace garrison::world {
namespace {

using garrison::testing::LevelRun;
using garrison::testing::Phase;

struct Pad {
  const char* id;
  const char* zone;
  int price;
};
// Level 1's pads in unlock order, with the zone the player pays at.
constexpr std::array<Pad, 7> kPads{{{"unlock_barracks", "UnlockerZone_Barracks", 50},
                                    {"unlock_dinner", "UnlockerZone_DinnerRoom", 100},
                                    {"unlock_running_track", "UnlockerZone_RunningTrack", 120},
                                    {"unlock_shooting_range", "UnlockerZone_ShootingRange", 150},
                                    {"unlock_training_ground", "UnlockerZone_TrainingGround", 200},
                                    {"unlock_gun_storage", "UnlockerZone_GunStorage", 300},
                                    {"unlock_hangar", "UnlockerZone_Hangar", 400}}};

// The pads of the five activity places come first.
constexpr int kActivityPads = 5;

constexpr std::array<const char*, 8> kPiles{"StartMoneyPile", "DocumentsPile", "BarracksPile", "DinnerPile",
                                            "RunningPile",    "ShootingPile",  "TrainingPile", "CheckoutPile"};

MoneyZone* Pile(LevelRun& r, const char* name) {
  engine::GameObject* pile = r.engine.Find(name);
  return pile && pile->activeInHierarchy() ? pile->GetComponent<MoneyZone>() : nullptr;
}

// What the bills on a pile are worth (a full pile merges new bills into
// those on top, so only the worth keeps growing).
int Worth(MoneyZone& pile) {
  int worth = 0;
  if (pile._itemStack)
    for (items::IStackItem* bill : pile._itemStack->GetItems()) worth += bill ? bill->GetPrice() : 0;
  return worth;
}

bool Active(LevelRun& r, const char* name) {
  engine::GameObject* object = r.engine.Find(name);
  return object && object->activeInHierarchy();
}

// The exit zone has grown for a filled order.
bool ExitOpen(LevelRun& r) {
  engine::GameObject* zone = r.engine.Find("ExitHoldZone");
  return zone && zone->transform()->localScale().x > 0.99f;
}

// The player's chores, one phase each; a chore with nothing to do ends at
// once. Times are game seconds.
std::vector<Phase> Chores(std::size_t padsToOpen) {
  auto stillFor = [](double seconds) {
    return [seconds, since = std::make_shared<double>(-1)](LevelRun& r) {
      if (r.Walking()) return false;
      if (*since < 0) *since = r.engine.time().time;
      if (r.engine.time().time - *since < seconds) return false;
      *since = -1;
      return true;
    };
  };
  auto emptyHanded = [](LevelRun& r) { return r.Carried() == 0; };
  std::vector<Phase> chores;
  chores.push_back({.name = "hold the documents desk",
                    .timeout = 12,
                    .enter = [](LevelRun& r) { r.WalkTo("DocumentsHoldZone"); },
                    .done = [](LevelRun& r) { return r.Carried() >= 4 || r.Manager()->GetDocumentQueue()->Count() == 0; }});
  chores.push_back({.name = "file the documents",
                    .timeout = 15,
                    .enter = [](LevelRun& r) {
                      if (r.Carried() > 0) r.WalkTo("DocumentsShelf");
                    },
                    .done = emptyHanded});
  chores.push_back({.name = "take uniforms",
                    .timeout = 12,
                    .enter = [](LevelRun& r) {
                      if (r.Manager()->GetUniformQueue()->Count() > 0) r.WalkTo("UniformStorage");
                    },
                    .done = [](LevelRun& r) { return r.Manager()->GetUniformQueue()->Count() == 0 || r.Carried() >= 6; }});
  chores.push_back({.name = "bring the uniforms",
                    .timeout = 25,
                    .enter = [](LevelRun& r) {
                      if (r.Carried() > 0) r.WalkTo("UniformTable");
                    },
                    .done = [](LevelRun& r) { return r.Carried() == 0 || r.Manager()->GetUniformQueue()->Count() == 0; }});
  chores.push_back({.name = "drop what is left",
                    .timeout = 12,
                    .enter = [](LevelRun& r) {
                      if (r.Carried() > 0) r.WalkTo("TrashBin");
                    },
                    .done = emptyHanded});
  chores.push_back({.name = "ring the bell",
                    .timeout = 8,
                    .enter = [](LevelRun& r) {
                      if (Active(r, "BellHoldZone")) r.WalkTo("BellHoldZone");
                    },
                    .done = [still = stillFor(3)](LevelRun& r) { return !Active(r, "BellHoldZone") || still(r); }});
  chores.push_back({.name = "take food",
                    .timeout = 12,
                    .enter = [](LevelRun& r) {
                      if (Active(r, "FoodStorage")) r.WalkTo("FoodStorage");
                    },
                    .done = [](LevelRun& r) { return !Active(r, "FoodStorage") || r.Carried() >= 6; }});
  chores.push_back({.name = "serve the food",
                    .timeout = 15,
                    .enter = [](LevelRun& r) {
                      if (r.Carried() > 0) r.WalkTo("DinnerTable");
                    },
                    .done = emptyHanded});
  chores.push_back({.name = "take ammunition",
                    .timeout = 12,
                    .enter = [](LevelRun& r) {
                      if (Active(r, "ShootingRange")) r.WalkTo("AmmoStorage");
                    },
                    .done = [](LevelRun& r) { return !Active(r, "ShootingRange") || r.Carried() >= 6; }});
  chores.push_back({.name = "stock the rack",
                    .timeout = 20,
                    .enter = [](LevelRun& r) {
                      if (r.Carried() > 0) r.WalkTo("AmmunitionRack");
                    },
                    .done = emptyHanded});
  chores.push_back({.name = "drop what is left",
                    .timeout = 12,
                    .enter = [](LevelRun& r) {
                      if (r.Carried() > 0) r.WalkTo("TrashBin");
                    },
                    .done = emptyHanded});
  chores.push_back({.name = "see the retirees off",
                    .timeout = 20,
                    .enter = [](LevelRun& r) {
                      if (ExitOpen(r)) r.WalkTo("ExitHoldZone");
                    },
                    .done = [](LevelRun& r) {
                      return !ExitOpen(r) || (!r.Walking() && r.Manager()->GetExitQueue()->Count() == 0);
                    }});
  for (const char* name : kPiles)
    chores.push_back({.name = std::string("collect ") + name,
                      .timeout = 15,
                      .enter = [name](LevelRun& r) {
                        if (MoneyZone* pile = Pile(r, name); pile && pile->Count() > 0) r.WalkTo(name);
                      },
                      .done = [name](LevelRun& r) {
                        MoneyZone* pile = Pile(r, name);
                        return !pile || pile->Count() == 0 || !r.Walking();
                      }});
  chores.push_back({.name = "drop what is left",
                    .timeout = 12,
                    .enter = [](LevelRun& r) {
                      if (r.Carried() > 0) r.WalkTo("TrashBin");
                    },
                    .done = emptyHanded});
  // Pays for the next pad once the coins cover what it still asks for, and
  // stays until it opens.
  auto payable = std::make_shared<std::string>();
  chores.push_back({.name = "pay the next pad",
                    .timeout = 25,
                    .enter = [payable, padsToOpen](LevelRun& r) {
                      payable->clear();
                      for (std::size_t i = 0; i < kPads.size() && i < padsToOpen; ++i) {
                        const Pad& pad = kPads[i];
                        if (r.IsUnlocked(pad.id)) continue;
                        const int paid = std::max(r.PaidInto(pad.id), 0);
                        if (r.Coins() >= pad.price - paid && Active(r, pad.zone)) {
                          *payable = pad.id;
                          r.WalkTo(pad.zone);
                        }
                        return;
                      }
                    },
                    .done = [payable](LevelRun& r) { return payable->empty() || r.IsUnlocked(*payable); }});
  return chores;
}

// Runs the chores over and over until `until` holds at the end of a chore
// or `seconds` of game time have passed; everyFrame runs every frame. Pads
// past the first padsToOpen are left alone. `cursor` keeps the place in the
// round of chores from one call to the next.
void Loop(LevelRun& run, double seconds, const std::function<bool(LevelRun&)>& until,
          const std::function<void(LevelRun&)>& everyFrame = {}, std::size_t padsToOpen = kPads.size(),
          std::size_t* cursor = nullptr) {
  run.RunPhase({.name = "the level loads", .timeout = 5, .done = [](LevelRun& r) { return r.Manager() != nullptr; }});
  const double end = run.engine.time().time + seconds;
  const std::vector<Phase> chores = Chores(padsToOpen);
  std::size_t next = cursor ? *cursor : 0;
  while (run.engine.time().time < end && run.engine.failure().empty()) {
    Phase chore = chores[next % chores.size()];
    chore.timeout = std::min(chore.timeout, end - run.engine.time().time);
    if (chore.timeout <= 0) break;
    ++next;
    auto done = chore.done;
    chore.done = [done](LevelRun& r) { return !r.Walking() && done(r); };
    chore.everyFrame = everyFrame;
    // Queued soldiers stand like walls in the south of the base: the player
    // first steps up to the road before heading off.
    if (run.PlayerPosition().z < -5.0f)
      run.RunPhase({.name = "step up to the road",
                    .timeout = 8,
                    .enter = [](LevelRun& r) { r.WalkTo(engine::Vector3{r.PlayerPosition().x, 0, -3}); },
                    .everyFrame = everyFrame,
                    .done = [](LevelRun& r) { return !r.Walking(); }});
    const bool stuck = !run.RunPhase(chore).done && run.Walking();
    // Caught against a line of soldiers: back out to the middle of the base.
    if (stuck)
      run.RunPhase({.name = "back out to the crossing",
                    .timeout = 10,
                    .enter = [](LevelRun& r) { r.WalkTo(engine::Vector3{0, 0, -3}); },
                    .everyFrame = everyFrame,
                    .done = [](LevelRun& r) { return !r.Walking(); }});
    if (until && until(run)) break;
  }
  if (cursor) *cursor = next % chores.size();
}

void ExpectNoErrors(const engine::LogCapture& log) {
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
  for (const auto& e : log.entries())
    if (e.kind == engine::LogKind::Error) ADD_FAILURE() << e.message;
}

// These runs cover many minutes of game time: minutes of wall time under
// the address sanitizer, so only the plain build runs them.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#endif
#endif
#ifndef __SANITIZE_ADDRESS__
#if !defined(__has_feature) || !__has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = false;
#endif
#endif

TEST(WorkingBase, ANewSaveOpensEveryPadInOrderFromWhatTheBaseEarns) {
  if (kAddressSanitizer) GTEST_SKIP() << "too slow under the address sanitizer; the default build runs it";
  engine::LogCapture log;
  engine::storage::TempFolder data;
  LevelRun run(data.path());
  std::map<std::string, double> openedAt;
  auto noteOpened = [&openedAt](LevelRun& r) {
    for (const Pad& pad : kPads)
      if (!openedAt.count(pad.id) && r.IsUnlocked(pad.id)) openedAt[pad.id] = r.engine.time().time;
  };
  Loop(run, 40 * 60, [](LevelRun& r) { return r.Unlocked() == static_cast<int>(kPads.size()); }, noteOpened);
  double previous = 0;
  for (const Pad& pad : kPads) {
    ASSERT_TRUE(openedAt.count(pad.id)) << pad.id << " never opened: " << run.Describe();
    EXPECT_GE(openedAt[pad.id], previous) << pad.id << " opened out of order";
    previous = openedAt[pad.id];
    RecordProperty(pad.id, std::to_string(static_cast<int>(openedAt[pad.id])) + " s");
  }
  EXPECT_GT(run.Tally().OrdersCompleted(), 0) << "orders are filled on the way";
  ExpectNoErrors(log);
}

struct Summary {
  int soldiers = 0, arrived = 0, retired = 0, ordersCompleted = 0;
  std::int64_t income = 0;
  bool operator==(const Summary&) const = default;
};

// Ten minutes of the looping chores on a base with every activity place
// built, once twenty recruits are at work; checks every frame and every
// minute. The base is built from a new save with coins granted, by the same
// chores. The last two pads stay shut: opening every pad ends the level.
Summary WorkTheBase(std::uint32_t seed) {
  engine::LogCapture log;
  engine::storage::TempFolder data;
  LevelRun run(data.path(), seed);
  run.RunPhase({.name = "the level loads", .timeout = 5, .done = [](LevelRun& r) { return r.Manager() != nullptr; }});
  run.GrantCoins(2000);
  Loop(
      run, 20 * 60, [](LevelRun& r) { return r.Unlocked() == kActivityPads && r.Recruits() >= 20; }, {},
      kActivityPads);
  EXPECT_EQ(run.Unlocked(), kActivityPads) << run.Describe();
  EXPECT_GE(run.Recruits(), 20) << run.Describe();

  const std::array<const char*, 5> actionStates{"BarracksActionState", "DinnerRoomActionState",
                                                "SoldierRunningActionState", "ShootingAreaActionState",
                                                "TraningGroundsActionState"};
  int stateless = 0, doubleClaims = 0;
  auto everyFrame = [&](LevelRun& r) {
    for (const auto& soldier : r.Spawner()->SpawnedRecruits())
      if (!soldier || !soldier->CurrentState()) ++stateless;
    const auto states = r.States();
    const auto& places = r.Manager()->ActionPlaces();
    for (std::size_t i = 0; i < places.size() && i < actionStates.size(); ++i) {
      int busy = 0;
      for (const auto& spot : places[i]->StayPoints()) busy += spot && spot->IsBusy ? 1 : 0;
      const auto it = states.find(actionStates[i]);
      if (it != states.end() && it->second > busy) ++doubleClaims;
    }
  };

  std::size_t cursor = 0;
  const std::int64_t incomeAtStart = run.Tally().Income();
  int coinsBefore = run.Coins();
  for (int minute = 0; minute < 10; ++minute) {
    const std::int64_t collectedBefore = run.Tally().Income();
    std::int64_t paidIn = 0;
    // The piles' worth only grows between the player's visits: watch it.
    std::map<std::string, int> lastCounts;
    auto watchPiles = [&](LevelRun& r) {
      everyFrame(r);
      for (const char* name : kPiles)
        if (MoneyZone* pile = Pile(r, name)) {
          const int now = Worth(*pile);
          auto [it, fresh] = lastCounts.emplace(name, now);
          if (!fresh && now > it->second) paidIn += now - it->second;
          it->second = now;
        }
    };
    Loop(run, 60, {}, watchPiles, kActivityPads, &cursor);
    // A minute where every place waits on the player may pay nothing in;
    // then the player must at least be collecting what the piles hold.
    EXPECT_GT(paidIn + (run.Tally().Income() - collectedBefore), 0)
        << "minute " << minute << ": nothing paid into the piles or collected: " << run.Describe();
  }
  EXPECT_GT(run.Coins(), coinsBefore) << "the coins grow: " << run.Describe() << " income " << run.Tally().Income();
  EXPECT_GT(run.Tally().Income(), incomeAtStart);
  EXPECT_GE(run.Recruits(), 20) << run.Describe();
  EXPECT_EQ(stateless, 0) << "frames where a soldier had no state";
  EXPECT_EQ(doubleClaims, 0) << "frames where a place had more soldiers at work than spots taken";
  EXPECT_GT(run.Tally().Retired(), 0) << "retirees leave by truck while the base works: " << run.Describe();
  ExpectNoErrors(log);

  return {run.Recruits(), run.Spawner()->ArrivedCount(), run.Tally().Retired(), run.Tally().OrdersCompleted(),
          run.Tally().Income()};
}

TEST(WorkingBase, TenMinutesOfChoresKeepTheBaseEarningAndTheSameSeedEndsTheSame) {
  if (kAddressSanitizer) GTEST_SKIP() << "too slow under the address sanitizer; the default build runs it";
  const Summary first = WorkTheBase(7);
  const Summary second = WorkTheBase(7);
  EXPECT_EQ(first, second) << "soldiers " << first.soldiers << "/" << second.soldiers << ", arrived " << first.arrived
                           << "/" << second.arrived << ", retired " << first.retired << "/" << second.retired
                           << ", orders " << first.ordersCompleted << "/" << second.ordersCompleted << ", income "
                           << first.income << "/" << second.income;
}

}  // namespace
}  // namespace garrison::world
