/*
 * Drives the three kinds of hold zone (bell, documents, exit) through a running engine: characters
 * are moved in and out of a trigger box, frames are run, and completions, ring, bar, hint and
 * queues are compared with what the hold time predicts. A shared fixture builds the characters,
 * zones and queues and keeps pointers to the parts the tests read. Its subscriptions log the
 * engine time of each completion, which most timing checks build on. One parameterised suite holds
 * the behaviour common to the kinds, fixtures derived from the shared one cover what is special to
 * each, and a last test covers a zone whose data is incomplete.
 */
#include "game/world/hold_zone.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/frame/target_marker.h"
#include "game/items/base_item.h"
#include "game/items/item_so.h"
#include "game/items/item_stack.h"
#include "game/items/stack_item.h"
#include "game/items/stack_mode.h"
#include "game/player/character_animator_controller.h"
#include "game/player/player.h"
#include "game/player/player_testing.h"
#include "game/soldiers/action_bar.h"
#include "game/soldiers/action_places.h"
#include "game/soldiers/bus.h"
#include "game/soldiers/exit_waiting_queue.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/soldiers_testing.h"
#include "game/soldiers/stay_point.h"
#include "game/soldiers/waiting_queue.h"
#include "game/world/bell.h"
#include "game/world/interaction_zone.h"
#include "game/world/money_testing.h"
#include "game/world/money_zone.h"
#include "game/world/pad_testing.h"
#include "platform/animation/animator.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/input/vibration.h"
#include "platform/physics/physics.h"
#include "platform/pool/object_pool.h"
#include "platform/scene/scene_data_testing.h"
#include "platform/tween/manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace garrison::world {
namespace {

using soldiers::QueuePoint;

// One second, so progress, a fraction from 0 to 1, reads as seconds too: at 0.5 half a second is
// left.
constexpr float kHold = 1.0f;
// Four of these make kSlack, about 0.067 s.
constexpr float kFrame = 1.0f / 60;
// A completion or departure lands within a few frames of its time (the enter
// waits for the next physics step, the permission for the next check).
constexpr float kSlack = 4 * kFrame;
// Well clear of the 2 m box at the origin, so a body of radius 0.3 standing here does not touch
// the trigger.
const engine::Vector3 kOutside{20, 0, 0};
const engine::Vector3 kInside{0, 0, 0};

// The least a second character (an assistant) needs: a stack.
class FakeAssistant : public engine::Behaviour, public items::IStackableCharacter {
 public:
  items::ItemStack* GetItemStack() const override { return stack_.get(); }
  void SetItemStack(items::ItemStack* stack) override { stack_ = stack; }

 private:
  engine::Ref<items::ItemStack> stack_;
};

// Shared ground for the tests. Members are built in the order they are declared, so the log
// listens before the engine exists, and `docTemplate` finds `engine`, `f` and `docType` ready.
struct HoldZoneTest : ::testing::Test {
  engine::LogCapture log;
  soldiers::testing::SoldiersFixture f;
  engine::Engine& engine = f.engine;

  engine::AssetRef<items::ItemSO> docType = std::make_shared<items::ItemSO>(0, 0.25f);
  items::BaseItem* docTemplate = [this] {
    auto* doc = world::testing::MakeTemplate(engine, f.templates, "Document")->AddComponent<items::BaseItem>();
    doc->SetReferenceType(docType);
    return doc;
  }();

  // ---- characters

  items::ItemStack* MakeStack(engine::GameObject* owner, int capacity) {
    engine::GameObject* go = engine.CreateObject(owner->name() + " stack");
    // Inactive until mode, animation preset and capacity are set, so the stack does not wake half
    // configured.
    go->SetActive(false);
    go->transform()->SetParent(owner->transform(), false);
    auto* s = go->AddComponent<items::ItemStack>();
    s->SetStackMode(std::make_shared<items::Stack1DModeSO>(0.3f));
    s->SetStackAnimationPreset(std::make_shared<items::StackAnimationSO>(1.0f, 0.2f));
    s->SetCapacity(capacity);
    go->SetActive(true);
    return s;
  }

  // Does not look at the capacity itself; callers pass at most what the stack was made for, such
  // as 3 documents into a capacity of 3.
  void Carry(items::ItemStack* stack, int documents) {
    for (int i = 0; i < documents; ++i)
      stack->SimplePush(engine::pool::Spawn(docTemplate, engine::vec::zero, engine::IdentityQuaternion()));
  }

  // The player: tagged, a body with a small collider, a stack, the animator
  // wrapper on a model, and a mover that records whether it may move.
  player::Player* MakePlayer(int capacity = 5) {
    engine::GameObject* go = engine.CreateObject("Player");
    // Kept inactive while it is put together, so the player component wakes with its model, stack
    // and mover already there.
    go->SetActive(false);
    go->SetTag("Player");
    go->transform()->SetPosition(kOutside);
    go->AddComponent<engine::KinematicBody>();
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    engine::GameObject* model = engine.CreateObject("Model");
    model->transform()->SetParent(go->transform(), false);
    animator = model->AddComponent<engine::animation::Animator>(player::testing::CharacterAnimatorAsset(engine));
    model->AddComponent<player::CharacterAnimatorController>();
    // Stack, animator and mover are also kept in the fixture, where the tests read them; a second
    // call would make those pointers follow the newer player.
    playerStack = MakeStack(go, capacity);
    mover = go->AddComponent<world::testing::RecordingMover>();
    auto* p = go->AddComponent<player::Player>();
    go->SetActive(true);
    p->Init(true);
    return p;
  }

  FakeAssistant* MakeAssistant(int capacity = 5) {
    engine::GameObject* go = engine.CreateObject("Assistant");
    go->SetTag("Assistant");
    // Three metres beside the player's waiting spot, so the two do not stand in each other.
    go->transform()->SetPosition(kOutside + engine::Vector3(0, 0, 3));
    go->AddComponent<engine::KinematicBody>();
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* a = go->AddComponent<FakeAssistant>();
    a->SetItemStack(MakeStack(go, capacity));
    return a;
  }

  // Only sets the position. The zone learns of an enter or exit from a later physics step, so
  // frames must run before its state is read.
  static void MoveTo(engine::Component* c, const engine::Vector3& at) { c->transform()->SetPosition(at); }

  // ---- zones

  // A zone of kind Z on a 2 m trigger box at the origin, with a ring, a bar
  // and a hint; `configure` sets its fields before it wakes.
  template <class Z>
  Z* MakeZone(const std::function<void(Z&)>& configure = {}) {
    engine::GameObject* go = engine.CreateObject("Zone");
    // The zone must not wake before its ring, bar, hint and the fields from `configure` are set.
    go->SetActive(false);
    world::testing::AddTriggerBox(go, {2, 2, 2});
    auto* z = go->AddComponent<Z>();
    ring = engine.CreateObject("Ring")->AddComponent<InteractionZone>();
    // The ring grows to 2 when a hold begins and shrinks to 1 when it ends, each in 0.05 s. Tests
    // that run 0.1 s before reading the scale therefore see the finished size.
    ring->_increasePreset = {2.0f, 0.05f, engine::tween::Ease::Linear};
    ring->_decreasePreset = {1.0f, 0.05f, engine::tween::Ease::Linear};
    z->_interactionZone = ring;
    z->_holdTime = kHold;
    z->_progressBar = MakeBar();
    hint = engine.CreateObject("Hint")->AddComponent<frame::TargetMarker>();
    // Starts off, so a hint found enabled later was switched on by the zone.
    hint->SetEnabled(false);
    z->_target = hint;
    // Runs after the defaults above, so a test can override any of them as well as add the fields
    // of its own kind.
    if (configure) configure(*z);
    go->SetActive(true);
    // Each completion adds its time to `filled`; its size is the number of completions so far.
    z->OnFilled.Subscribe([this] { filled.push_back(Now()); });
    return z;
  }

  soldiers::ActionBar* MakeBar() {
    engine::GameObject* go = engine.CreateObject("Bar");
    go->SetActive(false);
    auto* b = go->AddComponent<soldiers::ActionBar>();
    barGroup = go->AddComponent<engine::ui::CanvasGroup>();
    b->_canvasGroup = barGroup;
    barFill = engine.CreateObject("Fill")->AddComponent<engine::ui::Image>();
    b->_fill = barFill;
    barRestriction = engine.CreateObject("Restriction")->AddComponent<engine::ui::Image>();
    b->_restriction = barRestriction;
    // Shorter than one frame of about 0.017 s, so alpha values are settled by the time most tests
    // read them.
    b->_fadeTime = 0.01f;
    go->SetActive(true);
    return b;
  }

  soldiers::BarracksActionPlace* MakeBarracks(int beds) {
    engine::GameObject* go = engine.CreateObject("Barracks");
    go->SetActive(false);
    auto* place = go->AddComponent<soldiers::BarracksActionPlace>();
    engine::GameObject* building = engine.CreateObject("Barracks building");
    engine::GameObject* group = engine.CreateObject("Beds");
    group->transform()->SetParent(building->transform(), false);
    for (int i = 0; i < beds; ++i) {
      engine::GameObject* bed = engine.CreateObject("Bed " + std::to_string(i));
      bed->transform()->SetParent(group->transform(), false);
      // The beds are listed before the place is activated; a test then marks one busy through
      // StayPoints() without needing a soldier in it.
      place->_stays.emplace_back(bed->AddComponent<soldiers::StayPoint>());
    }
    place->openParts.emplace_back(building->transform());
    go->SetActive(true);
    // Logs when the barracks is told of the ring, which comes later than the completion that set
    // the bell swinging.
    place->OnRingBell.Subscribe([this] { woken.push_back(Now()); });
    return place;
  }

  // `swing` is not the length of the whole ring: the 0.2 used in the bell tests makes a ring of
  // 1.2 s.
  Bell* MakeBell(float swing) {
    engine::GameObject* go = engine.CreateObject("Bell");
    go->SetActive(false);
    auto* b = go->AddComponent<Bell>();
    b->_bell = engine.CreateObject("Bell model")->transform();
    b->_fullAmplitudeDuration = swing;
    go->SetActive(true);
    return b;
  }

  soldiers::Soldier* Recruit(const std::string& name) {
    engine::GameObject* go = engine.CreateObject(name);
    go->transform()->SetPosition({0, 0, 5});
    return go->AddComponent<soldiers::Soldier>();
  }
  // Queues `n` recruits standing on their slots.
  void Fill(soldiers::WaitingQueue* queue, int n, bool ready = true) {
    for (int i = 0; i < n; ++i) {
      // The name is built before Add runs, so numbering continues from the present count: a call
      // for one recruit after a call for three makes "Recruit 3".
      QueuePoint* slot = queue->Add(Recruit("Recruit " + std::to_string(queue->Count())));
      // With `ready` false the slot keeps the state Add gave it, which stands for a recruit still
      // on its way.
      if (ready) slot->State = QueuePoint::PointState::Ready;
    }
  }

  // ---- time

  double Now() const { return engine::Time::time(); }
  // Runs frames until `done` holds or `seconds` have passed; the time waited.
  double RunUntil(const std::function<bool()>& done, double seconds) {
    // Measures engine time, not wall time. `done` is asked before each frame, so a condition that
    // already holds returns 0 without running one. Running out of time is not reported: the result
    // is then about `seconds`, and the caller has to check what happened.
    const double start = Now();
    while (!done() && Now() - start < seconds) engine.Frame();
    return Now() - start;
  }
  // A running total of requests, so tests compare it with a count taken earlier rather than with
  // zero.
  std::size_t Pulses() const { return engine::input::Vibration::Get().requests().size(); }
  // Needs a zone built by MakeZone first, since `ring` is null until then.
  float RingScale() const { return ring->transform()->localScale().x; }

  // Filled in by the helpers above. Base members are initialised before those of a derived
  // fixture, so derived initialisers may call the helpers and the pointers last; a call from an
  // initialiser placed above this line would have its pointers reset to null here.
  InteractionZone* ring = nullptr;
  frame::TargetMarker* hint = nullptr;
  engine::ui::CanvasGroup* barGroup = nullptr;
  engine::ui::Image* barFill = nullptr;
  engine::ui::Image* barRestriction = nullptr;
  engine::animation::Animator* animator = nullptr;
  items::ItemStack* playerStack = nullptr;
  world::testing::RecordingMover* mover = nullptr;
  std::vector<double> filled;
  std::vector<double> woken;
};

// ---------------------------------------------------------------- every kind

// One kind of zone, set up so that holding is allowed once the player is in.
struct Kind {
  const char* name;
  // Called when the player already exists, which the exit's builder depends on.
  std::function<HoldZone*(HoldZoneTest&)> build;
};

class EveryKind : public HoldZoneTest, public ::testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override {
    // The player comes before the zone because BuildExit looks it up in the scene and puts a
    // document on its stack.
    player = MakePlayer();
    zone = GetParam().build(*this);
    // A queue reports a join one frame late, so two frames let the zone hear of the recruits its
    // builder added.
    engine.RunFrames(2);
  }
  // In, until the zone completes; the time it took.
  double HoldToCompletion(double limit = 3 * kHold) {
    // Counts from the present size, so it can be used again after earlier completions. If none
    // comes it returns about `limit`, three holds by default, which fails a comparison with one
    // hold.
    const std::size_t before = filled.size();
    return RunUntil([&] { return filled.size() > before; }, limit);
  }

  player::Player* player = nullptr;
  HoldZone* zone = nullptr;
  soldiers::MilitaryTruck* truck = nullptr;
  soldiers::WaitingQueue* queue = nullptr;
};

HoldZone* BuildBell(HoldZoneTest& t) {
  soldiers::BarracksActionPlace* barracks = t.MakeBarracks(2);
  // A busy bed is what permits ringing. Marking the second of two means that a check of the first
  // bed alone would not pass.
  barracks->StayPoints()[1]->IsBusy = true;
  Bell* bell = t.MakeBell(0.1f);
  return t.MakeZone<BellHoldZone>([&](BellHoldZone& z) {
    z._connectedPlace = barracks;
    z._bell = bell;
  });
}

HoldZone* BuildDocuments(HoldZoneTest& t) {
  soldiers::WaitingQueue* queue = t.f.MakeQueue("Documents queue", {0, 0, 8});
  // A completion admits one recruit, so with three there is still someone queued when the next
  // hold begins. Three is also one short of the four that bring the hint on.
  t.Fill(queue, 3);
  return t.MakeZone<DocumentsHoldZone>([&](DocumentsHoldZone& z) {
    z._queue = queue;
    z._itemPrefab = t.docTemplate;
  });
}

HoldZone* BuildExit(HoldZoneTest& t) {
  auto* queue = t.f.MakeQueueOf<soldiers::ExitWaitingQueue>("Exit queue", {0, 0, -8}, [](soldiers::ExitWaitingQueue& q) {
    // Matches the five recruits queued below: with four the exit would not permit a hold.
    q._autoPopAmount = 5;
    q._autoPopDelay = 1;
  });
  t.Fill(queue, 5);
  auto* truck = t.engine.CreateObject("Truck")->AddComponent<soldiers::MilitaryTruck>();
  truck->BusOnStation = true;
  // The fixture type passed in has no player member of its own, so the player is found in the
  // scene; it must have been made before this runs.
  auto* player = t.engine.FindObjectOfType<player::Player>();
  auto* zone = t.MakeZone<ExitHoldZone>([&](ExitHoldZone& z) { z._queue = queue; });
  zone->Construct(truck, player);
  // With something in hand the exit completes without sending anyone, so
  // the same holding can be watched again and again.
  t.Carry(t.playerStack, 1);
  return zone;
}

TEST_P(EveryKind, HoldingFillsInTheHoldTimeThenCompletesWithAPulseAndStartsOver) {
  MoveTo(player, kInside);
  const std::size_t pulses = Pulses();
  // Measured from the move, so it includes the wait for the physics step and for the permission
  // check, which kSlack allows for.
  EXPECT_NEAR(HoldToCompletion(), kHold, kSlack);
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_EQ(Pulses(), pulses + 1);
  // Permission is not carried into the next round. RunUntil stops on the very frame of the
  // completion, so this sees the zone before its next check grants it again.
  EXPECT_FALSE(zone->ContinueCheckAllowed());
  EXPECT_FLOAT_EQ(zone->CurrentProgress(), 0);
  EXPECT_TRUE(zone->IsHolding()) << "a new hold starts at once";
  EXPECT_FLOAT_EQ(barFill->fillAmount(), 0);
  engine.RunSeconds(0.1);
  EXPECT_FLOAT_EQ(RingScale(), 2) << "the ring stays up while the player stands in";
}

TEST_P(EveryKind, LeavingAtHalfKeepsTheHeldTimeAndComingBackFinishesTheRest) {
  MoveTo(player, kInside);
  RunUntil([&] { return zone->CurrentProgress() >= 0.5f; }, 2 * kHold);
  MoveTo(player, kOutside);
  engine.RunSeconds(0.1);
  EXPECT_FALSE(zone->IsHolding());
  EXPECT_FLOAT_EQ(RingScale(), 1);
  const float kept = zone->CurrentProgress();
  EXPECT_GE(kept, 0.5f);
  // The loop overshoots 0.5 by at most about a frame and the exit takes a few more: four frames
  // would make about 0.567, still under 0.6.
  EXPECT_LT(kept, 0.6f);
  // Two full holds outside show that the kept time neither grows nor decays while nobody is in.
  engine.RunSeconds(2 * kHold);
  EXPECT_TRUE(filled.empty());
  EXPECT_FLOAT_EQ(zone->CurrentProgress(), kept);

  MoveTo(player, kInside);
  // With 0.55 kept, for example, the rest takes about 0.45 s; a zone that had dropped the time
  // would need a whole second.
  EXPECT_NEAR(HoldToCompletion(), (1 - kept) * kHold, kSlack);
}

// A switched-off trigger raises no exit: the zone runs the leave itself, and
// the physics world's enter at its next step (the trigger on again) is the
// only enter, so the player is counted once.
TEST_P(EveryKind, SwitchedOffWithThePlayerInsideItNeverCompletesUntilReentry) {
  MoveTo(player, kInside);
  RunUntil([&] { return zone->CurrentProgress() >= 0.5f; }, 2 * kHold);
  const float kept = zone->CurrentProgress();
  zone->SetActiveHoldZone(false);
  // Read without running a frame: the hold has to end within the call itself.
  EXPECT_FALSE(zone->IsHolding());
  engine.RunSeconds(0.1);
  EXPECT_FLOAT_EQ(RingScale(), 1);
  engine.RunSeconds(5 * kHold);
  EXPECT_TRUE(filled.empty());

  zone->SetActiveHoldZone(true);
  EXPECT_FALSE(zone->IsHolding()) << "the enter comes with the next physics step";
  RunUntil([&] { return zone->IsHolding(); }, 0.1);
  EXPECT_TRUE(zone->IsHolding());
  // Only the documents zone tells holder and waiting character apart, so a double enter can be
  // seen directly there.
  if (auto* documents = dynamic_cast<DocumentsHoldZone*>(zone)) {
    EXPECT_EQ(documents->Holder(), player);
    EXPECT_EQ(documents->WaitingCharacter(), nullptr) << "one enter, not two";
  }
  // The loop above stopped as soon as the hold was back, so the whole remainder is still to come,
  // and the time held before the switch still counts.
  EXPECT_NEAR(HoldToCompletion(), (1 - kept) * kHold, kSlack);

  // Off again, the player walks away meanwhile: on again, nothing holds.
  zone->Disable();
  MoveTo(player, kOutside);
  engine.RunSeconds(0.1);
  zone->Enable();
  engine.RunSeconds(3 * kHold);
  // The one completion is from before the zone went off; three more holds have added none.
  EXPECT_EQ(filled.size(), 1u);
  EXPECT_FALSE(zone->IsHolding());
  EXPECT_FLOAT_EQ(RingScale(), 1);
}

TEST_P(EveryKind, SwitchedOffAndOnInOneFrameTheStandingPlayerHoldsOnFromTheHeldTime) {
  MoveTo(player, kInside);
  RunUntil([&] { return zone->CurrentProgress() >= 0.5f; }, 2 * kHold);
  const float kept = zone->CurrentProgress();
  zone->SetActiveHoldZone(false);
  zone->SetActiveHoldZone(true);
  // The wait includes the time the zone takes to get its player back, hence the doubled slack of
  // about 0.13 s. Starting from zero would take about half a second longer and still fail.
  EXPECT_NEAR(HoldToCompletion(), (1 - kept) * kHold, 2 * kSlack);
  EXPECT_EQ(filled.size(), 1u);
}

// The check runs every frame; once the bar shows what it should, the zone
// leaves it alone rather than starting fresh fades of it frame after frame.
TEST_P(EveryKind, ABarThatShowsWhatItShouldIsNotFadedAgainEveryFrame) {
  // At 0.2 s a fade lasts about twelve frames, so one started in any frame is still running when
  // IsTweening is asked. With the fixture's 0.01 s it could be over unseen.
  zone->_progressBar->_fadeTime = 0.2f;  // as the level's bars fade
  engine.RunSeconds(0.5);                // nobody inside: the check goes on, nothing fills
  auto& tweens = engine::tween::Manager();
  for (int i = 0; i < 10; ++i) {
    engine.Frame();
    EXPECT_FALSE(tweens.IsTweening(barGroup)) << "frame " << i;
    EXPECT_FALSE(tweens.IsTweening(barRestriction)) << "frame " << i;
  }
  // The checks below read the bar's alpha, which the exit leaves alone; the loop above still
  // applied to it.
  if (dynamic_cast<ExitHoldZone*>(zone)) return;  // the exit drives no bar
  EXPECT_FLOAT_EQ(barGroup->alpha(), 1);
  // The restriction covers the bar while permission is refused: alpha 1 when refused, 0 when
  // granted.
  EXPECT_FLOAT_EQ(barRestriction->color().a, zone->ContinueCheckAllowed() ? 0 : 1);

  // Completing hides the bar; the next check shows it again.
  MoveTo(player, kInside);
  HoldToCompletion();
  // Longer than the 0.2 s fade and well short of the next completion, so the bar is seen settled
  // in the middle of a new hold.
  engine.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(barGroup->alpha(), 1);
}

// Five tests by three kinds make fifteen runs. A further kind needs a builder that returns a zone
// ready to fill once the player steps in.
INSTANTIATE_TEST_SUITE_P(Zones, EveryKind,
                         ::testing::Values(Kind{"Bell", BuildBell}, Kind{"Documents", BuildDocuments},
                                           Kind{"Exit", BuildExit}),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- bell

struct BellZoneTest : HoldZoneTest {
  player::Player* player = MakePlayer();
  soldiers::BarracksActionPlace* barracks = MakeBarracks(2);
  Bell* bell = MakeBell(0.2f);  // a ring takes 1.2 s
  // Declared after `barracks` and `bell` because its configuration reads both while the fixture is
  // being constructed.
  BellHoldZone* zone = MakeZone<BellHoldZone>([this](BellHoldZone& z) {
    z._connectedPlace = barracks;
    z._bell = bell;
  });
};

TEST_F(BellZoneTest, NoBusyBedDoesNothingThenItRingsEveryHoldTimeWhileABedIsBusy) {
  MoveTo(player, kInside);
  engine.RunSeconds(3 * kHold);
  EXPECT_TRUE(filled.empty());
  EXPECT_TRUE(zone->IsHolding()) << "waiting for permission";
  EXPECT_FLOAT_EQ(barGroup->alpha(), 1) << "the bell's bar always shows";
  EXPECT_FLOAT_EQ(barRestriction->color().a, 1);
  EXPECT_FALSE(hint->enabled());

  barracks->StayPoints()[0]->IsBusy = true;
  engine.RunSeconds(0.1);
  EXPECT_TRUE(hint->enabled()) << "the hint follows the permission";
  EXPECT_FLOAT_EQ(barRestriction->color().a, 0);
  // Steps back over the 0.1 s just run, to the moment the bed became busy.
  const double busy = Now() - 0.1;
  engine.RunSeconds(3 * kHold + 0.3);
  ASSERT_EQ(filled.size(), 3u);
  // Each round waits anew for permission, so the delay adds up: the third ring is due at 3 s with
  // three slacks, about 0.2 s, allowed.
  for (std::size_t i = 0; i < filled.size(); ++i)
    EXPECT_NEAR(filled[i] - busy, (i + 1) * kHold, (i + 1) * kSlack) << "ring " << i;
  // Each ring wakes the sleepers once its swing is over, not at the completion.
  ASSERT_EQ(woken.size(), 2u);
  // The rings at about 1, 2 and 3 s end their swings at about 2.2, 3.2 and 4.2 s. The run stops
  // near 3.4 s, so the third has not reached the sleepers yet.
  for (std::size_t i = 0; i < woken.size(); ++i) EXPECT_NEAR(woken[i] - filled[i], 1.2, kSlack);
}

TEST_F(BellZoneTest, LeavingDropsThePermissionAndTheBarComesBackRestricted) {
  barracks->StayPoints()[0]->IsBusy = true;
  MoveTo(player, kInside);
  engine.RunSeconds(0.5);
  MoveTo(player, kOutside);
  // Freed before the next frame runs. While filling the zone does not ask for permission again, so
  // it is the leaving that makes it notice.
  barracks->StayPoints()[0]->IsBusy = false;  // the sleeper woke meanwhile
  engine.RunSeconds(0.1);
  EXPECT_FALSE(zone->ContinueCheckAllowed());
  EXPECT_FALSE(hint->enabled());
  EXPECT_FLOAT_EQ(barRestriction->color().a, 1);
  MoveTo(player, kInside);
  // About half the hold is still kept from the first visit, yet without permission the other half
  // does not fill either.
  engine.RunSeconds(3 * kHold);
  EXPECT_TRUE(filled.empty());
}

TEST_F(BellZoneTest, AnAssistantRingsAndAStrangerDoesNot) {
  barracks->StayPoints()[0]->IsBusy = true;
  // Left at the origin, so it stands inside the box from the start. It has a body and collider
  // like the assistant's, but neither tag nor stack.
  engine::GameObject* stranger = engine.CreateObject("Recruit");
  stranger->AddComponent<engine::KinematicBody>();
  stranger->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
  engine.RunSeconds(3 * kHold);
  EXPECT_TRUE(filled.empty());
  EXPECT_FALSE(zone->IsHolding());

  FakeAssistant* assistant = MakeAssistant();
  MoveTo(assistant, kInside);
  engine.RunSeconds(kHold + 0.1);
  EXPECT_EQ(filled.size(), 1u);
}

// ---------------------------------------------------------------- documents

struct DocumentsZoneTest : HoldZoneTest {
  // A capacity of three lets the full-stack test fill it with three documents.
  player::Player* player = MakePlayer(3);
  soldiers::WaitingQueue* queue = f.MakeQueue("Documents queue", {0, 0, 8});
  MoneyZone* pile = f.MakePile("Documents pile", {4, 0, 0});
  // Reads `queue` and `pile`, so it has to stay below them.
  DocumentsHoldZone* zone = MakeZone<DocumentsHoldZone>([this](DocumentsHoldZone& z) {
    z._queue = queue;
    z._itemPrefab = docTemplate;
    z._incomeZone = pile;
    z._income = 2;
  });
};

TEST_F(DocumentsZoneTest, ACompletionAdmitsTheHeadPaysAndHandsTheHolderADocument) {
  Fill(queue, 2);
  // Taken now because the admission removes the head and the remaining nodes move up.
  soldiers::Soldier* second = queue->nodes()[1].Soldier.get();
  MoveTo(player, kInside);
  RunUntil([&] { return !filled.empty(); }, 3 * kHold);
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_EQ(playerStack->Count(), 1) << "appended at once";
  EXPECT_EQ(playerStack->GetItems().back()->ReferenceType(), docType.get());
  EXPECT_EQ(queue->Count(), 1);
  EXPECT_EQ(queue->Peek().Soldier.get(), second);
  // The document is there at once but the income is counted a second later: one admission at an
  // income of 2 leaves 2 on the pile.
  engine.RunSeconds(1);
  EXPECT_EQ(pile->Count(), 2);
}

TEST_F(DocumentsZoneTest, NothingHoldsWhileTheHeadIsStillWalkingToItsSlot) {
  Fill(queue, 1, false);
  MoveTo(player, kInside);
  engine.RunSeconds(3 * kHold);
  EXPECT_TRUE(filled.empty());
  EXPECT_FLOAT_EQ(barGroup->alpha(), 0) << "the bar shows only while the queue is ready";
  // Stands in for the recruit's arrival. The zone has to pick this up by itself, with the player
  // already inside.
  queue->nodes()[0].Point->State = QueuePoint::PointState::Ready;
  engine.RunSeconds(0.1);
  EXPECT_FLOAT_EQ(barGroup->alpha(), 1);
  engine.RunSeconds(kHold);
  EXPECT_EQ(filled.size(), 1u);
}

TEST_F(DocumentsZoneTest, AHolderWithAFullStackCannotStartUntilThereIsRoom) {
  Fill(queue, 2);
  Carry(playerStack, 3);
  MoveTo(player, kInside);
  engine.RunSeconds(3 * kHold);
  EXPECT_TRUE(filled.empty());
  EXPECT_FLOAT_EQ(zone->CurrentProgress(), 0);
  EXPECT_FLOAT_EQ(barRestriction->color().a, 1);
  EXPECT_EQ(queue->Count(), 2);

  // Makes room for one: three carried, less this one, plus the document from the completion, is
  // three again.
  engine::pool::Despawn(playerStack->Pop()->Transform()->gameObject());
  engine.RunSeconds(kHold + 0.1);
  EXPECT_EQ(filled.size(), 1u);
  EXPECT_EQ(playerStack->Count(), 3);
  EXPECT_EQ(queue->Count(), 1);
}

TEST_F(DocumentsZoneTest, TheAssistantTakesOverWhenThePlayerLeavesWithoutLosingTime) {
  Fill(queue, 2);
  FakeAssistant* assistant = MakeAssistant();
  MoveTo(player, kInside);
  // Order of entry decides the roles: the first in holds, the second waits. The pause makes sure
  // the player's enter is handled first.
  engine.RunSeconds(0.1);
  MoveTo(assistant, kInside);
  engine.RunSeconds(0.1);
  EXPECT_EQ(zone->Holder(), player);
  EXPECT_EQ(zone->WaitingCharacter(), assistant);

  RunUntil([&] { return zone->CurrentProgress() >= 0.5f; }, 2 * kHold);
  const float kept = zone->CurrentProgress();
  MoveTo(player, kOutside);
  const double left = Now();
  RunUntil([&] { return !filled.empty(); }, 2 * kHold);
  ASSERT_EQ(filled.size(), 1u);
  // The assistant continues from the player's progress without a new enter, so only the remainder
  // is left; the document then goes to whoever holds at the completion.
  EXPECT_NEAR(filled[0] - left, (1 - kept) * kHold, kSlack);
  EXPECT_EQ(zone->Holder(), assistant);
  EXPECT_EQ(assistant->GetItemStack()->Count(), 1);
  EXPECT_EQ(playerStack->Count(), 0);
  EXPECT_FLOAT_EQ(RingScale(), 2) << "someone still holds";
}

TEST_F(DocumentsZoneTest, TheWaitingCharacterLeavingChangesNothing) {
  Fill(queue, 1);
  FakeAssistant* assistant = MakeAssistant();
  MoveTo(player, kInside);
  MoveTo(assistant, kInside);
  engine.RunSeconds(0.3);
  MoveTo(assistant, kOutside);
  engine.RunSeconds(0.1);
  EXPECT_EQ(zone->Holder(), player);
  EXPECT_EQ(zone->WaitingCharacter(), nullptr);
  // The 0.3 s and 0.1 s already run count as held, so about 0.6 s should remain.
  EXPECT_NEAR(RunUntil([&] { return !filled.empty(); }, kHold) + 0.4, kHold, kSlack);
}

// Taking the player's control away (a camera tour, a salute) switches its
// collider off and on; the second enter must not make the holder its own
// waiting character, or leaving would never let go of the hold.
TEST_F(DocumentsZoneTest, AHolderWhoseColliderIsSwitchedOffAndOnStillLetsGoWhenItLeaves) {
  // The head is not ready, so no completion can come in between and the test sees holder and ring
  // alone.
  Fill(queue, 1, false);
  MoveTo(player, kInside);
  engine.RunSeconds(0.1);
  ASSERT_EQ(zone->Holder(), player);
  auto* body = player->GetComponent<engine::SphereCollider>();
  body->SetEnabled(false);
  engine.RunSeconds(0.1);
  // The collider comes back with the player still in the box, which brings the second enter.
  body->SetEnabled(true);
  engine.RunSeconds(0.1);
  EXPECT_EQ(zone->Holder(), player);
  EXPECT_EQ(zone->WaitingCharacter(), nullptr);

  MoveTo(player, kOutside);
  engine.RunSeconds(0.2);
  EXPECT_EQ(zone->Holder(), nullptr);
  EXPECT_FALSE(zone->IsHolding());
  EXPECT_FLOAT_EQ(RingScale(), 1) << "one grow, one shrink";
}

TEST_F(DocumentsZoneTest, TheHintComesOnWithTheFourthRecruitAndGoesOffAtThree) {
  Fill(queue, 3);
  engine.RunFrames(2);
  EXPECT_FALSE(hint->enabled());
  Fill(queue, 1);
  EXPECT_FALSE(hint->enabled()) << "the queue tells of a join one frame later";
  engine.RunFrames(2);
  EXPECT_TRUE(hint->enabled());
  // A removal reaches the hint within the call, unlike a join, so no frame is run before the
  // check.
  queue->Pop(true);
  EXPECT_FALSE(hint->enabled());
}

TEST_F(DocumentsZoneTest, ACompletionThatFindsTheQueueEmptyAdmitsNobody) {
  Fill(queue, 1);
  MoveTo(player, kInside);
  // Stops at the first sign of filling, which is when the zone has stopped asking for permission.
  RunUntil([&] { return zone->CurrentProgress() > 0; }, kHold);
  queue->Pop(true);  // permission is not looked at again once filling began
  RunUntil([&] { return !filled.empty(); }, 2 * kHold);
  // The hold still completes and is reported, but with nobody to admit there is no document and no
  // income.
  EXPECT_EQ(filled.size(), 1u);
  EXPECT_EQ(playerStack->Count(), 0);
  engine.RunSeconds(1);
  EXPECT_EQ(pile->Count(), 0);
}

// ---------------------------------------------------------------- exit

struct ExitZoneTest : HoldZoneTest {
  player::Player* player = MakePlayer();
  soldiers::ExitWaitingQueue* queue =
      f.MakeQueueOf<soldiers::ExitWaitingQueue>("Exit queue", {0, 0, -8}, [](soldiers::ExitWaitingQueue& q) {
        // Five is both the queue length that permits the exit and the number each test sends off.
        q._autoPopAmount = 5;
        q._autoPopDelay = 1;
      });
  soldiers::MilitaryTruck* truck = engine.CreateObject("Truck")->AddComponent<soldiers::MilitaryTruck>();
  // Construct needs the truck and the player, so both are declared above; it is called on a zone
  // that is already awake.
  ExitHoldZone* zone = [this] {
    auto* z = MakeZone<ExitHoldZone>([this](ExitHoldZone& e) { e._queue = queue; });
    z->Construct(truck, player);
    return z;
  }();
  std::vector<double> departures;

  void SetUp() override {
    // Logs each recruit's leaving from the queue, which is earlier than its arrival at the
    // checkout.
    queue->OnRemoved.Subscribe([this](QueuePoint*) { departures.push_back(Now()); });
  }
  bool Saluting() const { return animator->GetBool("IsSalute"); }
};

TEST_F(ExitZoneTest, EmptyHandedTheFiveDepartHalfASecondApartWhileThePlayerSalutesUntilTheLastArrival) {
  Fill(queue, 5);
  truck->BusOnStation = true;
  MoveTo(player, kInside);
  RunUntil([&] { return !filled.empty(); }, 3 * kHold);
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_TRUE(Saluting());
  EXPECT_FALSE(mover->enabled);

  // The departures fall at 0, 0.5, 1, 1.5 and 2 s after the completion, so three seconds cover the
  // last one with room to spare.
  engine.RunSeconds(3);
  ASSERT_EQ(departures.size(), 5u);
  for (std::size_t i = 0; i < departures.size(); ++i)
    EXPECT_NEAR(departures[i] - filled[0], 0.5 * i, kSlack) << "departure " << i;
  EXPECT_EQ(queue->Count(), 0);
  EXPECT_TRUE(Saluting()) << "until the checkout reports the last arrival";
  EXPECT_FALSE(mover->enabled);
  // Three more seconds inside have not completed a second hold, since the queue has emptied.
  EXPECT_EQ(filled.size(), 1u);

  // The test plays the checkout here. This call is what ends the salute and gives the player its
  // control back.
  zone->SoldierSendComplete();
  EXPECT_FALSE(Saluting());
  EXPECT_TRUE(mover->enabled);
}

TEST_F(ExitZoneTest, WithSomethingInHandItCompletesPulsesAndStartsOverSendingNobody) {
  Fill(queue, 5);
  truck->BusOnStation = true;
  Carry(playerStack, 1);
  MoveTo(player, kInside);
  const std::size_t pulses = Pulses();
  // Room for two completions but not a third, which would need another second.
  engine.RunSeconds(2 * kHold + 0.1);
  EXPECT_EQ(filled.size(), 2u);
  EXPECT_EQ(Pulses(), pulses + 2);
  EXPECT_TRUE(zone->IsHolding());
  EXPECT_TRUE(departures.empty());
  EXPECT_EQ(queue->Count(), 5);
  EXPECT_FALSE(Saluting());
  EXPECT_TRUE(mover->enabled);
}

TEST_F(ExitZoneTest, ItHoldsOnlyWithTheTruckAtItsStopAndTheQueueFullEnough) {
  // One short of the five the exit asks for, with the truck in place, so the queue alone holds it
  // back.
  Fill(queue, 4);
  truck->BusOnStation = true;
  MoveTo(player, kInside);
  engine.RunSeconds(0.1);
  EXPECT_TRUE(zone->IsHolding()) << "someone is queued, so the player counts";
  engine.RunSeconds(3 * kHold);
  EXPECT_TRUE(filled.empty());
  EXPECT_FALSE(hint->enabled());

  Fill(queue, 1);
  // Now the queue is long enough and the truck is away, the other half of the condition.
  truck->BusOnStation = false;
  engine.RunSeconds(0.1);
  EXPECT_TRUE(hint->enabled()) << "the hint follows the queue alone";
  engine.RunSeconds(3 * kHold);
  EXPECT_TRUE(filled.empty());

  truck->BusOnStation = true;
  // The player has stood inside throughout; the hold starts once both conditions are met, with no
  // new enter.
  engine.RunSeconds(kHold + 0.1);
  EXPECT_EQ(filled.size(), 1u);
}

TEST_F(ExitZoneTest, APlayerWhoCameInToAnEmptyQueueIsNotCounted) {
  truck->BusOnStation = true;
  MoveTo(player, kInside);
  engine.RunSeconds(0.1);
  EXPECT_FALSE(zone->IsHolding());
  EXPECT_FLOAT_EQ(RingScale(), 1);
  // Whether the player counts is decided when it enters. A queue filled afterwards does not change
  // that, even with the truck at its stop.
  Fill(queue, 5);
  engine.RunSeconds(3 * kHold);
  EXPECT_TRUE(filled.empty());
}

// The checkout switches the exit off at an order's end while the saluting
// player stands in it. With the next order gathered and the truck at its
// stop, the zone must wait for the player to step in again.
TEST_F(ExitZoneTest, SwitchedOffAfterAnOrderTheNextOrderWaitsForTheNextEnter) {
  Fill(queue, 5);
  truck->BusOnStation = true;
  MoveTo(player, kInside);
  RunUntil([&] { return !filled.empty(); }, 3 * kHold);
  // The last of the five leaves 2 s after the completion, so the queue is empty by now.
  engine.RunSeconds(2.5);
  ASSERT_EQ(queue->Count(), 0);
  // Switched off before the salute is ended, with the player still inside: ending it must give
  // control back without starting a new hold.
  zone->SetActiveHoldZone(false);
  zone->SoldierSendComplete();
  EXPECT_FALSE(zone->IsHolding());

  Fill(queue, 5);
  engine.RunSeconds(3 * kHold);
  EXPECT_EQ(filled.size(), 1u) << "nobody holds a switched-off zone";
  EXPECT_TRUE(mover->enabled);
  EXPECT_FALSE(Saluting());

  // Leaves while the zone is off, so switching it on finds nobody inside and the later step in is
  // a fresh enter.
  MoveTo(player, kOutside);
  engine.RunSeconds(0.1);
  zone->SetActiveHoldZone(true);
  engine.RunSeconds(3 * kHold);
  EXPECT_EQ(filled.size(), 1u) << "the player is not in it";
  MoveTo(player, kInside);
  engine.RunSeconds(kHold + 0.1);
  EXPECT_EQ(filled.size(), 2u);
}

// ---------------------------------------------------------------- scene data

TEST(HoldZoneDataTest, AZoneWhoseChecksFailedLeavesThePlayerAndItsColliderAlone) {
  engine::LogCapture log;
  soldiers::testing::SoldiersFixture f;
  engine::GameObject* body = f.engine.CreateObject("Player");
  auto* mover = body->AddComponent<world::testing::RecordingMover>();
  auto* player = body->AddComponent<player::Player>();
  player->Init(true);
  // Control is taken away first so that a zone that wrongly acted on the player would show: on a
  // working exit SoldierSendComplete switches the mover back on.
  player->DisableControl();

  engine::GameObject* go = f.engine.CreateObject("Exit zone");
  world::testing::AddTriggerBox(go, {2, 2, 2});
  // Leaves _queue unset on purpose. The expected error names the data file and the object, so
  // whoever edits the level can find the zone.
  auto* zone = engine::testing::AddFromData<ExitHoldZone>(
      *go,
      [&](ExitHoldZone& z) {
        z._holdTime = 1;
        z.Construct(nullptr, player);
      },
      "scenes/level.json");

  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "scenes/level.json: /Exit zone: _queue is not set"));
  // On a working zone this would switch the trigger off; after failed checks the collider has to
  // stay as it was.
  zone->SetActiveHoldZone(false);
  EXPECT_TRUE(go->GetComponent<engine::Collider>()->enabled());
  zone->SoldierSendComplete();
  EXPECT_FALSE(mover->enabled);
  // Called directly, since a zone that failed its checks must refuse a hold however it is asked
  // for.
  zone->StartHoldCoroutine();
  EXPECT_FALSE(zone->IsHolding());
  f.engine.RunFrames(3);
  // Three frames with a null truck and no queue would bring out an exception if the zone's
  // per-frame check still ran.
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
}

}  // namespace
}  // namespace garrison::world
