// Declared field checks: reported when a component built from data wakes,
// which then gets no hooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/scene_testing.h"

namespace engine::scene_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A recorder (every hook noted in the journal) with one declared check of
// each kind.
class Checked : public Recorder {
 public:
  static void Reflect(TypeBuilder<Checked>& t) {
    // The order of these declarations is the order in which broken checks are reported, and the
    // tests below compare it exactly.
    t.Base<Recorder>()
        .Field("capacity", &Checked::capacity).Positive()
        .Field("item", &Checked::item).Required()
        .Field("minCount", &Checked::minCount).AtLeast(0)
        .Field("speed", &Checked::speed).AtLeast(0.5)
        .Field("points", &Checked::points).NotEmpty()
        .Field("title", &Checked::title).NotEmpty()
        .Field("target", &Checked::target).Required();
  }
  GARRISON_TYPE_NAME(Checked)
  int capacity = 1;
  // Item, points and target start out unset or empty, so a Checked made by code breaks three
  // checks until they are filled in.
  AssetRef<TestItemSO> item;
  int minCount = 0;
  float speed = 1;
  std::vector<Vector3> points;
  std::string title = "t";
  Ref<GameObject> target;

 protected:
  // Gives the pause hook a journal entry, so a pause that wrongly reached a failed component would
  // show up.
  void OnApplicationPause(bool) override { Note("OnApplicationPause"); }
};
GARRISON_REGISTER_COMPONENT(Checked);

// Every field right, apart from those the case overrides.
Json CheckedFields(Json overrides = Json::object()) {
  // minCount and speed sit exactly on their limits, 0 and 0.5, so the valid case also shows that
  // AtLeast includes the limit.
  Json f = {{"capacity", 3}, {"item", "items/apple"}, {"minCount", 0}, {"speed", 0.5},
            {"points", Json::array({Json::array({0, 0, 0})})}, {"title", "Crate"}, {"target", "@/Level"}};
  // Replaces by key and may add keys that are not listed above, such as Recorder's "label". A null
  // value clears a reference.
  for (auto it = overrides.begin(); it != overrides.end(); ++it) f[it.key()] = it.value();
  return f;
}

std::vector<std::string> Errors(const LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& e : log.entries())
    if (e.kind == LogKind::Error) out.push_back(e.message);
  return out;
}

struct FieldChecksTest : SceneFixture {
  // Written for each test, so that "items/apple" resolves wherever the default fields are used.
  FieldChecksTest() { Write("items/apple.json", R"({"type": "TestItemSO", "fields": {"title": "Apple"}})"); }

  // A scene of "Level" holding "Crate" with one Checked (label "crate") and
  // a Recorder (label "rec") beside it.
  void LoadLevel(const Json& crateFields, bool crateActive = true) {
    // The Recorder is the control: its entries show that the object itself woke and ran, even when
    // Checked was held back.
    Json crate = {{"name", "Crate"},
                  {"active", crateActive},
                  {"components",
                   Json::array({{{"type", "Checked"}, {"fields", crateFields}},
                                {{"type", "Recorder"}, {"fields", {{"label", "rec"}}}}})}};
    WriteJson("scenes/main.json", Json{{"objects", Json::array({{{"name", "Level"}, {"children", Json::array({crate})}}})}});
    Build({"scenes/main"});
    scenes().LoadSceneNow(0);
  }
  // Looks the object up afresh through the first root, so it fits only scenes written by
  // LoadLevel, and only until the crate is destroyed.
  GameObject* Crate() { return engine.activeScene()->roots().at(0)->transform()->Find("Crate")->gameObject(); }
};

TEST_F(FieldChecksTest, EachBrokenCheckIsReportedOnceAndTheComponentGetsNoHooks) {
  // Breaks all seven checks at once. The numbers lie at or just past their limits: 0 is not above
  // 0, -1 is below 0 and 0.25 is below 0.5.
  Json broken = CheckedFields({{"label", "crate"},
                               {"capacity", 0},
                               {"item", nullptr},
                               {"minCount", -1},
                               {"speed", 0.25},
                               {"points", Json::array()},
                               {"title", ""},
                               {"target", nullptr}});
  LoadLevel(broken);
  EXPECT_THAT(Errors(log), ElementsAre("scenes/main.json: /Level/Crate: capacity must be above 0",
                                       "scenes/main.json: /Level/Crate: item is not set",
                                       "scenes/main.json: /Level/Crate: minCount must be at least 0",
                                       "scenes/main.json: /Level/Crate: speed must be at least 0.5",
                                       "scenes/main.json: /Level/Crate: points is empty",
                                       "scenes/main.json: /Level/Crate: title is empty",
                                       "scenes/main.json: /Level/Crate: target is not set"));
  // From here to the second frame, each step would call some hook on a working component: start
  // and update, pause, disable and enable by object and by component, then destruction.
  engine.Frame();
  engine.SendApplicationPause(true);
  Crate()->SetActive(false);
  Crate()->SetActive(true);
  Crate()->GetComponent<Checked>()->SetEnabled(false);
  Crate()->GetComponent<Checked>()->SetEnabled(true);
  EXPECT_FALSE(Crate()->GetComponent<Checked>()->FieldsValid());
  EXPECT_TRUE(Crate()->GetComponent<Checked>()->fieldChecksFailed());
  // A failed check leaves the component's own enabled flag alone; only isActiveAndEnabled shows
  // that it is out of action.
  EXPECT_TRUE(Crate()->GetComponent<Checked>()->enabled());
  EXPECT_FALSE(Crate()->GetComponent<Checked>()->isActiveAndEnabled());
  engine.Destroy(Crate());
  engine.Frame();
  // Only the component beside it ran; the checks were reported once.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"rec.Awake", "rec.OnEnable", "rec.Start", "rec.Update",
                                                     "rec.OnDisable", "rec.OnEnable", "rec.OnDisable",
                                                     "rec.OnDestroy"}));
  // Still seven: switching the object and the component off and on did not run the checks again.
  EXPECT_EQ(Errors(log).size(), 7u);
}

TEST_F(FieldChecksTest, ValidDataWakesAsUsual) {
  LoadLevel(CheckedFields({{"label", "crate"}}));
  engine.Frame();
  EXPECT_THAT(Errors(log), IsEmpty());
  // Each component gets Awake and OnEnable together, in component order. Start for both comes in
  // the first frame, before either Update.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"crate.Awake", "crate.OnEnable", "rec.Awake", "rec.OnEnable",
                                                     "crate.Start", "rec.Start", "crate.Update", "rec.Update"}));
  EXPECT_TRUE(Crate()->GetComponent<Checked>()->FieldsValid());
}

TEST_F(FieldChecksTest, AnInactiveObjectIsCheckedWhenItFirstWakes) {
  LoadLevel(CheckedFields({{"label", "crate"}, {"item", nullptr}}), false);
  // Nothing is reported at load, although item is already null: the checks wait for the first
  // wake.
  EXPECT_THAT(Errors(log), IsEmpty());
  Crate()->SetActive(true);
  EXPECT_THAT(Errors(log), ElementsAre("scenes/main.json: /Level/Crate: item is not set"));
  // The failed check stops only its own component; the Recorder on the same object wakes normally.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"rec.Awake", "rec.OnEnable"}));
}

TEST_F(FieldChecksTest, InstancesNameTheFileThatGaveTheComponentItsData) {
  // The prefab leaves the item out; one instance in the scene sets it, one
  // does not, and one is made at run time.
  WriteJson("prefabs/crate.json", Json{{"name", "Crate"},
                                       {"components", Json::array({{{"type", "Checked"},
                                                                    {"fields", CheckedFields({{"label", "crate"},
                                                                                              {"item", nullptr},
                                                                                              {"target", "@/Crate"}})}}})}});
  WriteJson("scenes/main.json",
            Json{{"objects", Json::array({{{"prefab", "prefabs/crate"}, {"overrides", {{"name", "Plain crate"}}}},
                                          {{"prefab", "prefabs/crate"},
                                           {"overrides",
                                            {{"name", "Mended crate"},
                                             {"components", {{"Checked", {{"fields", {{"item", "items/apple"}}}}}}}}}},
                                          {{"prefab", "prefabs/crate"},
                                           {"overrides",
                                            {{"name", "Broken crate"},
                                             {"components", {{"Checked", {{"fields", {{"capacity", -2}}}}}}}}}}})}});
  Build({"scenes/main"});
  scenes().LoadSceneNow(0);
  // The file is remembered per component, not per field. The plain crate's component has no
  // overrides, so the prefab is named. The broken crate's component has one for capacity, so the
  // scene is named for item too, though it was the prefab that left it out. The mended crate
  // reports nothing.
  EXPECT_THAT(Errors(log), ElementsAre("prefabs/crate.json: /Plain crate: item is not set",
                                       "scenes/main.json: /Broken crate: capacity must be above 0",
                                       "scenes/main.json: /Broken crate: item is not set"));
  log.Clear();
  // A copy made at run time takes the template's data file with it, so the message names the
  // prefab.
  Instantiate(db().LoadPrefab("prefabs/crate"));
  EXPECT_THAT(Errors(log), ElementsAre("prefabs/crate.json: /Crate: item is not set"));
  // Only the mended crate got hooks. No frame has run, so there is no Start.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"crate.Awake", "crate.OnEnable"}));
}

TEST_F(FieldChecksTest, ComponentsBuiltByCodeAreNotReportedAndFieldsValidReadsTheirFields) {
  GameObject* g = engine.CreateObject("Made");
  auto* c = g->AddComponent<Checked>();  // wakes here, before any field is set
  c->label = "made";
  EXPECT_THAT(Errors(log), IsEmpty());
  // FieldsValid reads the fields as they are at the call: false here with item, points and target
  // unset, true once they are filled in below.
  EXPECT_FALSE(c->FieldsValid());
  c->item = db().Load<TestItemSO>("items/apple");
  c->points = {Vector3(1, 0, 0)};
  c->target = g;
  EXPECT_TRUE(c->FieldsValid());
  engine.Frame();
  // The first two entries have an empty label because AddComponent woke the component before the
  // label was set.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{".Awake", ".OnEnable", "made.Start", "made.Update"}));

  // A copy of a code-built component is not from data either.
  c->item.reset();
  // The copy has no item, which would be reported for a component built from data. Its source has
  // no data file to pass on, so nothing is logged.
  Instantiate(g);
  EXPECT_THAT(Errors(log), IsEmpty());
}

TEST_F(FieldChecksTest, CheckFieldsListsTheBrokenChecksInDeclarationOrder) {
  // Belongs to no object and never wakes, so CheckFields needs nothing but the component itself.
  Checked c;
  c.capacity = -1;
  c.title.clear();
  std::vector<std::string> texts;
  for (const FieldViolation& v : CheckFields(c)) texts.push_back(v.Text());
  // Capacity and title were broken above; item, points and target fail with their starting values.
  // minCount 0 and speed 1 pass and are left out.
  EXPECT_THAT(texts, ElementsAre("capacity must be above 0", "item is not set", "points is empty", "title is empty",
                                 "target is not set"));
}

}  // namespace
}  // namespace engine::scene_test
