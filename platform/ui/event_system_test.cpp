/*
 * Plays scripted pointer, typing and editing input into an EventSystem and checks which objects
 * respond and in what order. The fixture gives each test its own engine and journal. Receiver
 * components write the events they get into that journal, and Take() hands the entries over and
 * empties it, so each check covers only what happened since the last one. The stacking cases share
 * one test body and differ only in how they arrange two overlapping targets. Button and InputField
 * are tested through their own callbacks and text instead of the journal.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_testing.h"

namespace engine::ui {
namespace {

using namespace engine::ui::testing;
using Journal = std::vector<std::string>;

// Notes every pointer event it receives as "<object>.<event>".
class Receiver : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  explicit Receiver(Journal* j) : journal(j) {}
  // Borrowed from the fixture, so several receivers write into one list and the order between
  // objects can be checked too.
  Journal* journal;
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  // Only the horizontal movement is noted, cut to a whole number, so drag checks say nothing about
  // y.
  void OnDrag(PointerEventData& e) override { Note("drag " + std::to_string(static_cast<int>(e.delta.x))); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }

 private:
  // Entries carry the object's name, so receivers within one test need different names to be told
  // apart.
  void Note(const std::string& what) { journal->push_back(name() + "." + what); }
};

struct EventSystemTest : ::testing::Test {
  // The screen size is set through a static call and is not part of the engine member, so the
  // destructor resets it to keep 800 x 600 from reaching other tests.
  EventSystemTest() { Screen::SetSize(800, 600); }
  ~EventSystemTest() override { Screen::Reset(); }

  GameObject* Target(const std::string& name, GameObject* parent, Vector2 pos = {100, 100}, Vector2 size = {200, 200}) {
    GameObject* go = MakeImage(name, parent, pos, size);
    go->AddComponent<Receiver>(&journal);
    return go;
  }
  // Press and release share pointer 0 and one position with no move between them, so a tap cannot
  // turn into a drag whatever the threshold is.
  void Tap(Vector2 at) {
    events().PointerDown(0, at);
    events().PointerUp(0, at);
  }
  EventSystem& events() { return engine.Service<EventSystem>(); }
  // Leaves the journal empty, which is why a later EXPECT_TRUE(journal.empty()) means that nothing
  // arrived since this call.
  Journal Take() { return std::exchange(journal, {}); }

  Engine engine;
  Journal journal;
};

// Two overlapping receivers, A and B; each case arranges them and names
// who must get the tap at the overlap.
struct StackCase {
  const char* name;
  std::function<void(GameObject* canvasA, GameObject* canvasB, GameObject* a, GameObject* b)> arrange;
  const char* expected;  // "" for nobody
};

class StackingTest : public EventSystemTest, public ::testing::WithParamInterface<StackCase> {};

// The two 200 x 200 targets, at (100, 100) and (150, 150), overlap at the tapped point (200, 200).
// Comparing the whole journal also proves that the losing target got nothing, not even a lone
// pointer-down.
TEST_P(StackingTest, TheTopmostReceiverGetsTheTap) {
  GameObject* canvasA = MakeCanvas("CanvasA", 0);
  GameObject* canvasB = MakeCanvas("CanvasB", 0);
  GameObject* a = Target("A", canvasA);
  GameObject* b = Target("B", canvasB, {150, 150});
  GetParam().arrange(canvasA, canvasB, a, b);
  Tap({200, 200});
  const std::string who = GetParam().expected;
  if (who.empty())
    EXPECT_TRUE(journal.empty());
  else
    EXPECT_EQ(Take(), (Journal{who + ".down", who + ".up", who + ".click"}));
}

// The first case changes nothing and shows that B wins by default. The cases expecting "A"
// therefore prove that their one change took the tap away from B. The last case keeps B's image
// but removes its receiver, and A must still get nothing through it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StackingTest,
    ::testing::Values(
        StackCase{"LaterCanvasWinsAtEqualOrder", [](auto*, auto*, auto*, auto*) {}, "B"},
        StackCase{"HigherSortOrderWins",
                  [](GameObject* ca, auto*, auto*, auto*) { ca->GetComponent<Canvas>()->SetSortingOrder(5); }, "A"},
        StackCase{"LaterSiblingWinsInOneCanvas",
                  [](GameObject* ca, auto*, auto*, GameObject* b) {
                    b->transform()->SetParent(ca->transform(), true);
                    // B was created after A, so without this step it could end up as the later
                    // sibling and win, which would not show that sibling order decides.
                    b->transform()->SetAsFirstSibling();
                  },
                  "A"},
        StackCase{"DisabledCanvasTakesNoHits",
                  [](auto*, GameObject* cb, auto*, auto*) { cb->GetComponent<Canvas>()->SetEnabled(false); }, "A"},
        StackCase{"NonTargetGraphicLetsThrough",
                  [](auto*, auto*, auto*, GameObject* b) { b->GetComponent<Image>()->SetRaycastTarget(false); }, "A"},
        StackCase{"GroupThatDoesNotBlockLetsThrough",
                  [](auto*, GameObject* cb, auto*, auto*) { cb->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
                  "A"},
        StackCase{"InactiveTargetTakesNoHits", [](auto*, auto*, auto*, GameObject* b) { b->SetActive(false); }, "A"},
        StackCase{"GraphicWithoutReceiverBlocks",
                  [](auto*, auto*, auto*, GameObject* b) { Destroy(b->GetComponent<Receiver>()); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, ReceiverOnAParentGetsTheEventsOfItsChildGraphic) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
  panel->AddComponent<Receiver>(&journal);
  MakeImage("Icon", panel, {100, 100}, {50, 50});
  // The point lies on the icon, which has no receiver, so the search goes up to the panel, and the
  // panel's name appears in the journal.
  Tap({120, 120});
  EXPECT_EQ(Take(), (Journal{"Panel.down", "Panel.up", "Panel.click"}));
  Tap({300, 300});  // the panel has no graphic of its own: nothing there
  EXPECT_TRUE(journal.empty());
}

// Uses the default threshold of 10 pixels. The move to x = 155 is 5 pixels from the press and
// stays silent; the move to 175 is 25 pixels away and starts the drag.
TEST_F(EventSystemTest, DragFollowsThePointerAndTakesTheClickAway) {
  GameObject* canvas = MakeCanvas("Canvas");
  Target("Stick", canvas);
  events().PointerDown(0, {150, 150});
  events().PointerMove(0, {155, 150});  // under the threshold: no drag yet
  events().PointerMove(0, {175, 150});
  events().PointerMove(0, {600, 150});  // far outside: still the stick's drag
  events().PointerUp(0, {600, 150});
  // Drag distances count from the previous event, not from the press: 175 - 155 = 20, then 600 -
  // 175 = 425. The silent move to 155 still counts as a previous event. At release, pointer-up
  // comes before end-drag, and no click follows.
  EXPECT_EQ(Take(), (Journal{"Stick.down", "Stick.begin", "Stick.drag 20", "Stick.drag 425", "Stick.up", "Stick.end"}));

  // A small wobble inside is still a click.
  events().PointerDown(0, {150, 150});
  // About 3.6 pixels from the press, so still below the threshold of 10.
  events().PointerMove(0, {153, 152});
  events().PointerUp(0, {153, 152});
  EXPECT_EQ(Take(), (Journal{"Stick.down", "Stick.up", "Stick.click"}));

  // Released over something else: up goes to the pressed object, no click.
  Target("Other", canvas, {500, 100});
  // The release is 400 pixels from the press. With the threshold far above that, a drag cannot be
  // the reason for the missing click; only the release over another receiver can.
  events().SetDragThreshold(1000);
  events().PointerDown(0, {150, 150});
  events().PointerUp(0, {550, 150});
  EXPECT_EQ(Take(), (Journal{"Stick.down", "Stick.up"}));
}

TEST_F(EventSystemTest, PointersAreTrackedOnTheirOwn) {
  GameObject* canvas = MakeCanvas("Canvas");
  Target("Left", canvas, {0, 0});
  Target("Right", canvas, {400, 0});
  // Both pointers are down before either is released. If they shared press state, the second press
  // would overwrite the first and Left would lose its up and click.
  events().PointerDown(1, {50, 50});
  events().PointerDown(2, {450, 50});
  events().PointerUp(1, {50, 50});
  events().PointerUp(2, {450, 50});
  EXPECT_EQ(Take(), (Journal{"Left.down", "Right.down", "Left.up", "Left.click", "Right.up", "Right.click"}));
}

TEST_F(EventSystemTest, CoveringGroupBlocksButtonsBelowAndGroupsGateInteraction) {
  GameObject* hud = MakeCanvas("Hud", 0);
  GameObject* buttonObject = MakeImage("Restart", hud, {100, 100}, {200, 100});
  auto* button = buttonObject->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });

  GameObject* popup = MakeCanvas("Popup", 10);
  auto* group = popup->AddComponent<CanvasGroup>();
  // The backdrop has no receiver, yet it takes the hit because its canvas has the higher sort
  // order.
  MakeImage("Backdrop", popup, {0, 0}, {800, 600});

  Tap({150, 150});
  EXPECT_EQ(clicks, 0);  // the popup's backdrop covers the button
  // Stays off for the rest of the test, so the later taps reach the button and only the
  // interactable flags decide the result.
  group->SetBlocksRaycasts(false);
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);

  // A group above the button that is not interactable: the tap is taken, nothing happens.
  auto* hudGroup = hud->AddComponent<CanvasGroup>();
  hudGroup->SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  hudGroup->SetInteractable(true);
  // The group is interactable again by now, so this tap tests the button's own flag alone. The
  // final tap, with both flags on, shows that the refused taps left the button usable.
  button->SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  Tap({150, 150});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, TextFieldTakesTypingWhileSelected) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* fieldObject = MakeImage("Level", canvas, {0, 0}, {300, 80});
  auto* field = fieldObject->AddComponent<InputField>();
  field->SetContentType(ContentType::IntegerNumber);
  field->SetCharacterLimit(3);
  std::vector<std::string> ended;
  field->onEndEdit.Subscribe([&](const std::string& s) { ended.push_back(s); });

  events().TextInput("1");  // not selected yet
  EXPECT_EQ(field->text(), "");
  // The tap is what selects the field; the same kind of input was ignored just before it.
  Tap({10, 10});
  EXPECT_TRUE(field->isFocused());
  // The letter is dropped by the integer content type and the remaining "425" exactly fills the
  // limit of 3, so the next digit has no room.
  events().TextInput("4x25");
  EXPECT_EQ(field->text(), "425");
  events().TextInput("9");  // over the limit
  EXPECT_EQ(field->text(), "425");
  events().EditKeyPressed(EditKey::Backspace);
  EXPECT_EQ(field->text(), "42");
  events().EditKeyPressed(EditKey::Enter);
  EXPECT_FALSE(field->isFocused());
  // Comparing the whole list checks that editing ended exactly once, with the text left after the
  // backspace. Enter also clears the event system's selection.
  EXPECT_EQ(ended, (std::vector<std::string>{"42"}));
  EXPECT_EQ(events().selected(), nullptr);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

TEST_F(EventSystemTest, WorldSpaceCanvasesTakeHitsThroughTheRayAndLieBelowScreenSpace) {
  // A world-space panel 10 units ahead, 4 x 4 units, centred on the view axis.
  GameObject* world = GameObject::Create("World");
  world->AddComponent<RectTransform>()->SetSizeDelta({4, 4});
  world->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  world->GetComponent<Canvas>()->SetSortingOrder(100);  // order does not lift it over the screen
  world->transform()->SetPosition({0, 0, 10});
  world->AddComponent<Image>();
  world->AddComponent<Receiver>(&journal);

  // Aimed at the panel's centre, so a missing ray is the only reason for no hit.
  Tap({400, 300});
  EXPECT_TRUE(journal.empty());  // no camera ray yet

  // A camera at the origin looking along +Z: 100 pixels per unit around the screen centre.
  events().SetRayProvider([](Vector2 s, Vector3& origin, Vector3& dir) {
    // The rays are parallel, so x and y at the panel equal those of the origin, whatever its
    // distance. Pixel 500 gives x = 1, inside the panel's -2..2, and pixel 700 gives x = 3,
    // outside it.
    origin = {(s.x - 400) / 100, (s.y - 300) / 100, 0};
    dir = {0, 0, 1};
    return true;
  });
  Tap({500, 300});
  EXPECT_EQ(Take(), (Journal{"World.down", "World.up", "World.click"}));
  Tap({700, 300});  // 3 units off the centre: beside the panel
  EXPECT_TRUE(journal.empty());

  // Covers the same point with order 0 against the world panel's 100, so a win here shows that
  // screen space is ranked before sort order.
  GameObject* hud = MakeCanvas("Hud", 0);
  Target("Hud", hud, {450, 250}, {100, 100});
  Tap({500, 300});
  EXPECT_EQ(Take(), (Journal{"Hud.down", "Hud.up", "Hud.click"}));
}

}  // namespace
}  // namespace engine::ui
