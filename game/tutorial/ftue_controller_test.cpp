/*
 * Plays the tutorial controller with real progress, resource and unlock controllers over saves
 * held in memory, while the tests raise the events of the pile, pads and station by hand. A test
 * first adds its stages, whose call order becomes the stage order, then calls Play and advances
 * time. Results are read from the saved indices, the listener counts and the text panel.
 */
#include "game/tutorial/ftue_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/persistence/memory_save_load_system.h"

#include "game/items/interaction_stack.h"
#include "game/items/item_so.h"
#include "game/items/item_stack.h"
#include "game/items/money.h"
#include "game/items/stack_mode.h"
#include "game/persistence/game_progress_controller.h"
#include "game/persistence/game_resources_controller.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/persistence/save_load_system.h"
#include "game/tutorial/tutorial_stages.h"
#include "game/ui/menu_ui.h"
#include "game/ui/tutorial_panel.h"
#include "game/world/money_zone.h"
#include "game/world/object_identifier_so.h"
#include "game/world/unlocker_zone.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace garrison::tutorial {
namespace {

// The records in memory; every game save records the saved stage index.
struct MemorySaves : persistence::MemorySaveLoadSystem {
  MemorySaves() {
    // The index is copied at the moment of saving, so the list shows the order of saves, and an
    // empty list means that nothing was saved. The hook captures `this`, so the object has to stay
    // where it was built.
    onSaveGame = [this] { savedStages.push_back(data.Progress.TutorialStage); };
  }
  std::vector<int> savedStages;
};

// A station that only reports the items it moves.
struct Station : items::InteractionStack {
  // co_return makes this a coroutine without any steps, so no item moves by itself and a test
  // reports one with InvokeTaken.
  engine::Routine TransferItems(engine::Ref<items::ItemStack>) override { co_return; }
  bool CheckDenyCondition(items::IStackableCharacter*) override { return true; }
  void LayTaken(items::ItemStack&, items::IStackItem*) override {}
};

// A level with a working start pile, two unlock pads (stand-ins: only their
// events and ids matter here), a station, the menu with its tutorial panel,
// and the tutorial controller over stages that each test picks.
struct TutorialFixture : ::testing::Test {
  TutorialFixture() {
    menu = engine.CreateObject("Menu")->AddComponent<ui::MenuUI>();
    engine::GameObject* panelObject = Inactive("TutorialPanel");
    // Stages are handed the menu and not the panel, so the panel is placed under the menu.
    panelObject->transform()->SetParent(menu->transform(), false);
    panel = panelObject->AddComponent<ui::TutorialPanel>();
    panel->_tutorialTextGroup = panelObject->AddComponent<engine::ui::CanvasGroup>();
    panel->_tutorialText = panelObject->AddComponent<engine::ui::Text>();
    panel->_tutorialTextFadeTime = 0.25f;
    panelObject->SetActive(true);

    // MakePile uses billType and resources. Both are declared further down, but all members are
    // initialised before this constructor body runs.
    pile = MakePile();
    padA = MakePad("padA");
    padB = MakePad("padB");
    station = Inactive("Station")->AddComponent<Station>();
    giftSpot = engine.CreateObject("GiftSpot")->transform();
  }

  // Callers activate the object once its fields are set. The pads and the station are left
  // inactive throughout, and their events can still be subscribed to and raised.
  engine::GameObject* Inactive(const std::string& name) {
    engine::GameObject* go = engine.CreateObject(name);
    go->SetActive(false);
    return go;
  }

  world::MoneyZone* MakePile() {
    engine::GameObject* templates = Inactive("Templates");
    engine::GameObject* noteObject = engine.CreateObject("Note");
    // The note itself is active, but its inactive parent keeps the template out of play.
    noteObject->transform()->SetParent(templates->transform(), false);
    noteObject->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* note = noteObject->AddComponent<items::Money>();
    note->SetReferenceType(billType);

    engine::GameObject* pileObject = Inactive("StartPile");
    engine::GameObject* stackObject = engine.CreateObject("Stack");
    stackObject->transform()->SetParent(pileObject->transform(), false);
    auto* stack = stackObject->AddComponent<items::ItemStack>();
    stack->SetStackMode(std::make_shared<items::Stack1DModeSO>(0.1f));
    stack->SetStackAnimationPreset(std::make_shared<items::StackAnimationSO>(1.0f, 0.5f));
    // Room for well over the three bills that Play gives, so capacity never limits the gift.
    stack->SetCapacity(20);
    auto* zone = pileObject->AddComponent<world::MoneyZone>();
    zone->_itemPrefab = note;
    zone->_itemStack = stack;
    zone->_itemReference = billType;
    zone->_animationTime = 0.5f;
    // The pile needs its resources controller before it is activated on the next line.
    zone->Construct(resources, nullptr);
    pileObject->SetActive(true);
    return zone;
  }

  world::UnlockerZone* MakePad(const std::string& id) {
    auto* pad = Inactive(id)->AddComponent<world::UnlockerZone>();
    pad->_identifier = std::make_shared<world::ObjectIdentifierSO>(id);
    return pad;
  }

  // Returns the stage still inactive, so the caller can set what it watches and then activate it.
  // The stage is appended to `stages` at once, which fixes its index: the first call makes stage
  // 0.
  template <class S>
  S* Stage(const std::string& text, float delay = 1) {
    engine::GameObject* go = Inactive("Stage" + std::to_string(stages.size()));
    S* stage = go->AddComponent<S>();
    stage->tutorialText = text;
    stage->delay = delay;
    // The branch is chosen at compile time because the two Construct calls take different
    // arguments, and the one not taken would not have to fit S.
    if constexpr (std::is_same_v<S, UnlockStage>)
      stage->Construct(*menu, unlocks);
    else
      stage->Construct(*menu);
    stages.push_back(stage);
    return stage;
  }
  // The target is set before activation, as in the two helpers below. With the default empty text,
  // the stage runs without showing the panel.
  MoneyStage* OnPile(const std::string& text = "") {
    auto* s = Stage<MoneyStage>(text);
    s->zone = pile;
    s->gameObject()->SetActive(true);
    return s;
  }
  UnlockStage* OnPad(world::UnlockerZone* pad, const std::string& text = "") {
    auto* s = Stage<UnlockStage>(text);
    s->unlocker = pad;
    s->gameObject()->SetActive(true);
    return s;
  }
  CarryStage* OnStation(const std::string& text = "") {
    auto* s = Stage<CarryStage>(text);
    s->interactable = station;
    s->gameObject()->SetActive(true);
    return s;
  }

  // Loads the save with `savedStage` and starts the level (the controller's
  // first frame).
  void Play(int savedStage) {
    // The records are filled before the controllers initialise from them, so SavedAsUnlocked also
    // has to be called before Play.
    saves.data.Progress.TutorialStage = savedStage;
    progress = std::make_unique<persistence::GameProgressController>(saves, 2, [](int) {});
    progress->Initialize();
    resources.Initialize();
    unlocks.Initialize();
    engine::GameObject* go = Inactive("FTUE");
    controller = go->AddComponent<FTUEController>();
    // A null pointer becomes an empty entry here, which is how a test puts a gap in the array.
    for (TutorialStage* s : stages) controller->tutorialStages.emplace_back(s);
    controller->startMoneyZone = pile;
    controller->spawnPos = giftSpot;
    controller->moneyBillsCount = 3;
    // Has to come before the first frame: Start gives up when it finds no progress controller.
    controller->Construct(*progress);
    go->SetActive(true);
    engine.Frame();
  }

  // Which of the pile, pad A, pad B and the station the tutorial listens to.
  std::vector<int> Listeners() const {
    // One stage listens at a time, so at most one number is expected to be 1. For example, {0, 0,
    // 1, 0} means the tutorial is waiting for pad B.
    return {static_cast<int>(pile->OnTaken.SubscriberCount()), static_cast<int>(padA->OnUnlocked.SubscriberCount()),
            static_cast<int>(padB->OnUnlocked.SubscriberCount()), static_cast<int>(station->OnTaken.SubscriberCount())};
  }

  // A pad opened in an earlier run, as the save holds it.
  void SavedAsUnlocked(const std::string& id) {
    auto node = std::make_shared<persistence::UnlockNode>(0);
    node->IsUnlocked.SetValue(true);
    saves.data.Unlocks.Nodes.Add(id, node);
  }

  // Declaration order matters here. The log capture is built before the engine and outlives it,
  // and `saves` is built before the controllers that refer to it and destroyed after them.
  engine::LogCapture log;
  engine::Engine engine;
  MemorySaves saves;
  persistence::GameResourcesController resources{saves};
  persistence::GameUnlocksController unlocks{saves};
  std::unique_ptr<persistence::GameProgressController> progress;
  engine::AssetRef<items::ItemSO> billType = std::make_shared<items::ItemSO>(10, 0.1f);
  ui::MenuUI* menu = nullptr;
  ui::TutorialPanel* panel = nullptr;
  world::MoneyZone* pile = nullptr;
  world::UnlockerZone* padA = nullptr;
  world::UnlockerZone* padB = nullptr;
  Station* station = nullptr;
  engine::Transform* giftSpot = nullptr;
  std::vector<TutorialStage*> stages;
  FTUEController* controller = nullptr;
};

TEST_F(TutorialFixture, NewGamePlaysTheStagesInOrderSavingEachNextIndexThenMinusOne) {
  OnPile("Collect the money");
  OnPad(padA, "Build the barracks");
  OnPad(padB);
  Play(0);
  // Long enough for the 0.5 s bill animation and the stage's 1 s text delay to finish.
  engine.RunSeconds(2);
  EXPECT_EQ(pile->Count(), 3);  // the opening gift, once
  EXPECT_EQ(Listeners(), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_TRUE(saves.savedStages.empty());

  // Each save happens before the next stage listens.
  std::vector<int> padAListenersAtSave;
  // The handler reads pad A's listener count while the save is being made. A 1 here would mean
  // that the next stage had started before its index was saved. The handler also runs on later
  // passes, so the vector must live until the end of the test.
  progress->OnTutorialStagePassed.Subscribe(
      [&] { padAListenersAtSave.push_back(static_cast<int>(padA->OnUnlocked.SubscriberCount())); });

  pile->OnTaken.Invoke();
  EXPECT_EQ(saves.savedStages, (std::vector<int>{1}));
  EXPECT_EQ(controller->CurrentTutorialStage(), 1);
  EXPECT_EQ(padAListenersAtSave, (std::vector<int>{0}));
  pile->OnTaken.Invoke();     // a stage completes once
  padB->OnUnlocked.Invoke();  // a pad whose stage is not current
  EXPECT_EQ(saves.savedStages, (std::vector<int>{1}));

  padA->OnUnlocked.Invoke();
  // Pad B's earlier event was not remembered, so its stage needs this new one to complete.
  padB->OnUnlocked.Invoke();
  // Three stages give indices 0 to 2. The first two completions save 1 and 2, and the last one
  // saves -1 where counting on would give 3.
  EXPECT_EQ(saves.savedStages, (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(controller->CurrentTutorialStage(), -1);
  for (TutorialStage* s : stages) EXPECT_TRUE(s->IsComplete());
  EXPECT_EQ(Listeners(), (std::vector<int>{0, 0, 0, 0}));
  // Raising OnTaken by hand takes no bill, so the pile still holds the gift, and no later stage
  // added another.
  EXPECT_EQ(pile->Count(), 3);
}

struct ResumeCase {
  const char* name;
  int savedStage;
  int gift;
  std::vector<int> listeners;  // pile, pad A, pad B, station
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ResumeAt : public TutorialFixture, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeAt, SavedIndexPicksTheStageAndOnlyANewGameGetsTheGift) {
  OnPile();
  OnPad(padA);
  OnPad(padB);
  Play(GetParam().savedStage);
  engine.RunSeconds(2);
  EXPECT_EQ(pile->Count(), GetParam().gift);
  EXPECT_EQ(Listeners(), GetParam().listeners);
  EXPECT_TRUE(saves.savedStages.empty());  // starting saves nothing
  // An index out of range is kept as it was saved: 3 stays 3 and is not turned into -1.
  EXPECT_EQ(controller->CurrentTutorialStage(), GetParam().savedStage);
}

// With three stages, 3 is the first index past the end. The -1 and both out-of-range cases expect
// the same idle result, no gift and no listener.
INSTANTIATE_TEST_SUITE_P(Tutorial, ResumeAt,
                         ::testing::Values(ResumeCase{"NewGame", 0, 3, {1, 0, 0, 0}},
                                           ResumeCase{"QuitDuringStage2", 2, 0, {0, 0, 1, 0}},
                                           ResumeCase{"Finished", -1, 0, {0, 0, 0, 0}},
                                           ResumeCase{"IndexPastTheLastStage", 3, 0, {0, 0, 0, 0}},
                                           ResumeCase{"IndexBelowMinusOne", -4, 0, {0, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

TEST_F(TutorialFixture, TextShowsAfterTheDelayAndHidesWhenTheStageCompletes) {
  OnPile("Collect the money");
  OnPad(padA);
  Play(0);
  engine.RunSeconds(0.9);
  EXPECT_FALSE(panel->IsShown());
  // The clock reaches 1.4 s: the 1 s delay plus the 0.25 s fade end at 1.25 s, so the text is
  // fully opaque by now.
  engine.RunSeconds(0.5);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->_tutorialText->text(), "Collect the money");
  EXPECT_NEAR(panel->_tutorialTextGroup->alpha(), 1, 1e-4f);

  pile->OnTaken.Invoke();
  // Covers the 0.25 s fade-out but stays within the next stage's 1 s delay, so the panel is seen
  // hidden between stages.
  engine.RunSeconds(0.5);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_NEAR(panel->_tutorialTextGroup->alpha(), 0, 1e-4f);

  // The next stage has no text: its guidance leaves the panel hidden.
  engine.RunSeconds(2);
  EXPECT_FALSE(panel->IsShown());
}

TEST_F(TutorialFixture, AStationThatMovesAnItemDuringTheDelayCompletesTheStageUnseen) {
  OnStation("Carry the guns");
  OnPad(padA, "Build the barracks");
  Play(0);
  engine.RunSeconds(0.5);
  station->InvokeTaken();
  EXPECT_EQ(saves.savedStages, (std::vector<int>{1}));
  engine.RunSeconds(0.8);  // past the carry stage's delay, short of the next one's
  // The clock is at 1.3 s. The carry text was due at 1 s and the barracks text is due at 1.5 s, so
  // an empty text shows that the finished stage dropped its own and never showed it.
  EXPECT_FALSE(panel->IsShown());
  EXPECT_TRUE(panel->_tutorialText->text().empty());
}

TEST_F(TutorialFixture, APadOpenedInAnEarlierRunCompletesItsStageAfterTheDelay) {
  OnPad(padA);
  OnPad(padB);
  OnPile();
  // Written into the save before Play, so the unlock controller loads the pad as already open and
  // no unlock event will come from it.
  SavedAsUnlocked("padA");
  Play(0);
  engine.RunSeconds(0.9);
  EXPECT_TRUE(saves.savedStages.empty());
  EXPECT_EQ(Listeners(), (std::vector<int>{0, 0, 0, 0}));  // waiting on its timer, not on the pad
  // At 1.1 s the stage's 1 s delay is over, and the stage completes by itself. The wait also means
  // that the controller has subscribed by then.
  engine.RunSeconds(0.2);
  EXPECT_EQ(saves.savedStages, (std::vector<int>{1}));
  // Pad B has no node yet: locked, its stage waits for the pad.
  engine.RunSeconds(3);
  EXPECT_EQ(saves.savedStages, (std::vector<int>{1}));
  EXPECT_EQ(Listeners(), (std::vector<int>{0, 0, 1, 0}));
}

TEST_F(TutorialFixture, AnEndlessStageKeepsItsTextAndEndsTheTutorialThere) {
  OnPile();
  // This kind of stage watches no object, so it needs no helper and is activated as soon as it is
  // made.
  Stage<EndlessStage>("Run your base")->gameObject()->SetActive(true);
  OnPad(padA);
  Play(1);
  engine.RunSeconds(30);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->_tutorialText->text(), "Run your base");
  // Pad A belongs to the stage after the endless one, which was never started, so nobody hears
  // this event.
  padA->OnUnlocked.Invoke();
  EXPECT_TRUE(saves.savedStages.empty());
  EXPECT_FALSE(stages[1]->IsComplete());
}

TEST_F(TutorialFixture, AnEmptyEntryHaltsTheTutorial) {
  OnPile();
  // Bypasses the Stage helper to leave entry 1 empty between two working stages.
  stages.push_back(nullptr);
  OnPad(padA);
  Play(0);
  pile->OnTaken.Invoke();
  padA->OnUnlocked.Invoke();
  // Index 1 is saved even though its entry is empty, because saving comes before StartStage, which
  // ignores null. Stage 2 is not reached, so pad A's event changes nothing.
  EXPECT_EQ(saves.savedStages, (std::vector<int>{1}));
  EXPECT_EQ(Listeners(), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace garrison::tutorial
