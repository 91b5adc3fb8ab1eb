/*
 * Builds small scenes in a live engine, calls GatherScene and checks the draw list that comes
 * back: which batches exist, in what order, and with what vertices and colours. GatherScene is
 * called afresh after each change to a scene, so one test can follow several states. The remaining
 * tests need no scene walk: they pose figures from a FigureState, read that state from an
 * animator, and check material instances, fog factors and sprite fills. Expected numbers follow
 * from the layout of the data: six vertices to a quad, and figure parts in the order body, head,
 * left arm, right arm, left leg, right leg.
 */
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/animation/animator.h"
#include "platform/cameras/camera.h"
#include "platform/engine/gizmos.h"
#include "platform/engine/transform.h"
#include "platform/render/figure.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_testing.h"

namespace engine::render {
namespace {

// The screen size is set through static calls and outlives a test, so the destructor resets it;
// otherwise the next test would inherit 800 x 600.
class GatherTest : public ::testing::Test {
 protected:
  GatherTest() { ui::Screen::SetSize(800, 600); }
  ~GatherTest() override { ui::Screen::Reset(); }

  // A canvas with one 10 x 10 image in a colour of its own, to tell batches apart.
  GameObject* CanvasWithImage(const std::string& name, int order, float red, GameObject* parent = nullptr) {
    GameObject* c = ui::testing::MakeCanvas(name, order);
    if (parent) c->transform()->SetParent(parent->transform(), false);
    ui::testing::MakeImage(name + "/img", c, {0, 0}, {10, 10})->GetComponent<ui::Image>()->SetColor({red, 0, 0, 1});
    return c;
  }
  // Reads the red of the first vertex as the name of a batch, so each batch must hold at least one
  // vertex. A batch made of several canvases shows the colour of the graphic that comes first in
  // the hierarchy.
  static std::vector<float> Reds(const std::vector<CanvasDraw>& batches) {
    std::vector<float> out;
    for (const auto& b : batches) out.push_back(b.vertices.front().color.r);
    return out;
  }
  Engine engine;
};

// Lowest order first; at equal order the later one in the hierarchy is on
// top; a nested canvas that overrides the sorting is a batch of its own.
TEST_F(GatherTest, ScreenCanvasesInSortOrder) {
  CanvasWithImage("a", 5, 0.1f);
  CanvasWithImage("b", -2, 0.2f);
  GameObject* c = CanvasWithImage("c", 5, 0.3f);
  GameObject* nested = CanvasWithImage("nested", 1, 0.4f, c);
  nested->GetComponent<ui::Canvas>()->SetOverrideSorting(true);
  // Its order of 100 must have no effect. If it were sorted by itself, a fifth batch with red 0.5
  // would end the list.
  CanvasWithImage("inner", 100, 0.5f, c);  // not overriding: draws with c

  const DrawList d = GatherScene(engine, {});
  // By order: b at -2, nested at 1, then a and c, both at 5, in the order they were created. The
  // last batch reads 0.3 and not 0.5 because c's own image comes before inner's.
  EXPECT_EQ(Reds(d.screenCanvases), (std::vector<float>{0.2f, 0.4f, 0.1f, 0.3f}));
  // Two quads of two triangles, three vertices each: 2 x 6 = 12. The image of nested is not among
  // them, since that canvas overrides the sorting.
  EXPECT_EQ(d.screenCanvases.back().vertices.size(), 12u);  // c's image and inner's
  EXPECT_TRUE(d.worldCanvases.empty());
}

TEST_F(GatherTest, CanvasGroupsAndHiddenGraphics) {
  GameObject* c = CanvasWithImage("c", 0, 0.1f);
  // The group's alpha multiplies that of the graphics under it: 0.5 x 1 gives the 0.5 expected
  // below.
  c->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  GameObject* hidden = ui::testing::MakeImage("hidden", c, {0, 0}, {5, 5});
  hidden->GetComponent<ui::Image>()->SetColor({1, 1, 1, 0});
  GameObject* off = ui::testing::MakeImage("off", c, {0, 0}, {5, 5});
  off->SetActive(false);
  GameObject* world = CanvasWithImage("world", 0, 0.9f);
  world->GetComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::WorldSpace);

  const DrawList d = GatherScene(engine, {});
  ASSERT_EQ(d.screenCanvases.size(), 1u);
  // One quad. The transparent image and the inactive one would each add six more vertices if they
  // were gathered.
  ASSERT_EQ(d.screenCanvases[0].vertices.size(), 6u);  // only the visible image
  EXPECT_FLOAT_EQ(d.screenCanvases[0].vertices[0].color.a, 0.5f);
  ASSERT_EQ(d.worldCanvases.size(), 1u);
  EXPECT_TRUE(d.worldCanvases[0].worldSpace);

  // A group at alpha 0 hides its canvas altogether.
  c->GetComponent<ui::CanvasGroup>()->SetAlpha(0);
  // The batch itself must go, not just its vertices: a canvas with nothing visible leaves no empty
  // entry in the list.
  EXPECT_TRUE(GatherScene(engine, {}).screenCanvases.empty());
}

TEST_F(GatherTest, ShapesLightAndSettings) {
  auto* box = engine.CreateObject("box")->AddComponent<MeshRenderer>(PrimitiveType::Cylinder);
  box->transform()->SetPosition({1, 2, 3});
  box->SetColor({0, 1, 0, 1});
  auto* off = engine.CreateObject("off")->AddComponent<MeshRenderer>();
  // The object stays active and only the component is off, which must be enough to keep its mesh
  // out of the list.
  off->SetEnabled(false);
  auto* sun = engine.CreateObject("sun")->AddComponent<DirectionalLight>();
  sun->transform()->SetEulerAngles({90, 0, 0});
  sun->intensity = 2;
  auto* rs = engine.CreateObject("look")->AddComponent<RenderSettings>();
  rs->fog = true;
  rs->fogColor = {1, 0, 1, 1};

  DrawList d = GatherScene(engine, {});
  // No camera exists yet, but the checks below still expect the mesh, the light and the fog to be
  // gathered.
  EXPECT_FALSE(d.hasCamera);
  ASSERT_EQ(d.meshes.size(), 1u);
  EXPECT_EQ(d.meshes[0].mesh, PrimitiveType::Cylinder);
  // GLM matrices are stored by column, so model[3] is the translation.
  EXPECT_EQ(Vector3(d.meshes[0].model[3]), Vector3(1, 2, 3));
  EXPECT_EQ(d.meshes[0].color, Color(0, 1, 0, 1));
  EXPECT_NEAR(d.light.direction.y, -1, 1e-5f);  // pitched 90: straight down
  EXPECT_FLOAT_EQ(d.light.intensity, 2);
  EXPECT_TRUE(d.environment.fog);
  EXPECT_EQ(d.environment.fogColor, Color(1, 0, 1, 1));

  auto* cam = engine.CreateObject("cam");
  // The tag marks this as the main camera, the one the scene is gathered for.
  cam->SetTag(cameras::kMainCameraTag);
  cam->AddComponent<cameras::Camera>();
  EXPECT_TRUE(GatherScene(engine, {}).hasCamera);
}

TEST_F(GatherTest, AnimatedObjectsAreFiguresColouredByTheirRenderer) {
  GameObject* go = engine.CreateObject("recruit");
  go->AddComponent<animation::Animator>();
  go->AddComponent<MeshRenderer>()->SetColor({0.2f, 0.6f, 0.2f, 1});
  const DrawList d = GatherScene(engine, {});
  // A count of seven would mean the renderer's own shape was drawn on top of the figure.
  ASSERT_EQ(d.meshes.size(), 6u);  // the figure's parts, not the renderer's box
  EXPECT_EQ(d.meshes[0].color, Color(0.2f, 0.6f, 0.2f, 1));  // body

  // A look above the object wins.
  GameObject* parent = engine.CreateObject("soldier");
  auto* look = parent->AddComponent<CharacterLook>();
  look->bodyColor = {0.1f, 0.2f, 0.3f, 1};
  // The look is searched for from the animator's object upwards, so it takes effect only once the
  // object hangs under the soldier. It then beats the MeshRenderer, which is still there with its
  // green.
  go->transform()->SetParent(parent->transform());
  EXPECT_EQ(GatherScene(engine, {}).meshes[0].color, Color(0.1f, 0.2f, 0.3f, 1));
}

float TopOfHead(const std::vector<FigurePart>& parts) { return Vector3(parts[1].local[3]).y + 0.16f; }
// The head's centre sits at z = 0 when upright, so its z shows how far the upper body tips
// forward.
float Lean(const std::vector<FigurePart>& parts) { return Vector3(parts[1].local[3]).z; }

TEST_F(GatherTest, TheFramesDebugLinesAreTwoPointsEach) {
  Gizmos::SetColor({1, 0, 0, 1});
  Gizmos::DrawLine({0, 0, 0}, {1, 2, 3});
  // The colour applies to lines drawn after it is set, so the first line must stay red.
  Gizmos::SetColor({0, 1, 0, 1});
  Gizmos::DrawLine({4, 5, 6}, {7, 8, 9});
  const DrawList d = GatherScene(engine, {});
  // Points 0 and 1 belong to the first line, 2 and 3 to the second; the checks below rely on that
  // order.
  ASSERT_EQ(d.lines.size(), 4u);
  EXPECT_EQ(d.lines[1].position, Vector3(1, 2, 3));
  EXPECT_EQ(d.lines[2].position, Vector3(4, 5, 6));
  EXPECT_EQ(d.lines[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(d.lines[3].color, Color(0, 1, 0, 1));
  EXPECT_EQ(d.lines[3].fill, static_cast<float>(UiFill::Solid));
  // Lines last for one frame. Running a frame that draws none must leave the list empty, or old
  // lines would pile up.
  engine.Frame();
  EXPECT_TRUE(GatherScene(engine, {}).lines.empty());
}

TEST(Figure, PosesFollowTheState) {
  const auto standing = PoseFigure({});
  EXPECT_NEAR(TopOfHead(standing), 1.92f, 0.05f);
  EXPECT_NEAR(Lean(standing), 0, 1e-5f);

  FigureState walk;
  walk.moving = true;
  // A quarter of the cycle puts the sine at 1, so the legs are at their full 28 degrees, one
  // forward and one back.
  walk.phase = 0.25f;  // legs furthest apart
  const auto walking = PoseFigure(walk);
  EXPECT_GT(Lean(walking), 0.05f);  // the head leans forward (+z)
  // A capsule's lower end is at y = -1 in its own space, so this point is the foot. With legs 0.9
  // long the feet end at about z = 0.42 and z = -0.42, well over the 0.4 asked for.
  const float leftFoot = (walking[4].local * Vector4(0, -1, 0, 1)).z, rightFoot = (walking[5].local * Vector4(0, -1, 0, 1)).z;
  EXPECT_GT(std::abs(leftFoot - rightFoot), 0.4f);

  FigureState sit;
  sit.sitting = true;
  // Sitting lowers the hips from 0.9 to 0.5, and the head by the same 0.4.
  EXPECT_LT(TopOfHead(PoseFigure(sit)), TopOfHead(standing) - 0.3f);

  FigureState sleep;
  sleep.sleeping = true;
  // The lying head's centre is at height 0.22, so its top is at 0.38.
  EXPECT_LT(TopOfHead(PoseFigure(sleep)), 0.6f);  // lying down

  FigureState salute;
  salute.saluting = true;
  const auto s = PoseFigure(salute);
  // The shoulder is at 1.52. An arm hanging down would end at 0.86, while the raised one ends at
  // about 2.06.
  const float hand = (s[3].local * Vector4(0, -1, 0, 1)).y;  // right arm's end
  EXPECT_GT(hand, 1.5f);
}

TEST(Figure, StateFromTheAnimatorBools) {
  Engine engine;
  auto controller = std::make_shared<animation::AnimatorController>();
  controller->AddParameter("IsMoving", animation::AnimatorParameterType::Bool)
      .AddParameter("SleepAction", animation::AnimatorParameterType::Bool);
  auto* a = engine.CreateObject("a")->AddComponent<animation::Animator>(controller);
  // The parameter exists, so its value alone decides; the state name is used only for parameters
  // the controller lacks.
  EXPECT_FALSE(FigureStateOf(*a).moving);
  a->SetBool("IsMoving", true);
  a->SetBool("SleepAction", true);
  const FigureState s = FigureStateOf(*a);
  EXPECT_TRUE(s.moving);
  EXPECT_TRUE(s.sleeping);
  EXPECT_FALSE(s.saluting);  // no such bool and no such state
}

TEST(Materials, InstancesLeaveTheSharedAssetAlone) {
  Engine engine;
  auto shared = std::make_shared<Material>(Color(1, 0, 0, 1));
  auto* r = engine.CreateObject("r")->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(shared);
  EXPECT_EQ(r->color(), Color(1, 0, 0, 1));
  // material() gives the renderer an instance of its own, and the second call must return that
  // same instance: both colours are read back below, while the shared asset keeps its red and its
  // black emission.
  r->material().SetColor(kEmissionProperty, {0, 0, 1, 1});
  r->material().SetColor("_Color", {0, 1, 0, 1});
  EXPECT_EQ(r->emissionColor(), Color(0, 0, 1, 1));
  EXPECT_EQ(r->color(), Color(0, 1, 0, 1));
  EXPECT_EQ(shared->color, Color(1, 0, 0, 1));
  EXPECT_EQ(shared->emissionColor, Color::Black());

  Material m;
  m.SetColor("_TopColor", {0, 0, 1, 1});
  EXPECT_TRUE(m.HasColor("_TopColor"));
  EXPECT_EQ(m.GetColor("_TopColor"), Color(0, 0, 1, 1));
  EXPECT_FALSE(m.HasColor("_Other"));
  // Asking for a colour that was never set yields white, so HasColor is the way to tell it from a
  // white that was set.
  EXPECT_EQ(m.GetColor("_Other"), Color::White());
}

TEST(Fog, FactorByMode) {
  Environment e;
  // The factor is the share of the scene's own colour that remains: 1 is clear, 0 is all fog.
  EXPECT_FLOAT_EQ(FogFactor(e, 100), 1);  // off
  e.fog = true;
  e.fogStartDistance = 10;
  e.fogEndDistance = 30;
  EXPECT_FLOAT_EQ(FogFactor(e, 5), 1);
  // Linear fog, which applies until a mode is set: (30 - 20) / (30 - 10) = 0.5.
  EXPECT_FLOAT_EQ(FogFactor(e, 20), 0.5f);
  EXPECT_FLOAT_EQ(FogFactor(e, 40), 0);
  // With start equal to end the linear formula would divide by zero, so this case needs an answer
  // of its own.
  e.fogStartDistance = e.fogEndDistance = 30;  // no span: a wall at the end distance
  EXPECT_FLOAT_EQ(FogFactor(e, 29), 1);
  EXPECT_FLOAT_EQ(FogFactor(e, 31), 0);
  e.fogMode = FogMode::Exponential;
  e.fogDensity = 0.1f;
  EXPECT_NEAR(FogFactor(e, 10), std::exp(-1.0f), 1e-6f);
  e.fogMode = FogMode::ExponentialSquared;
  // Density times distance is 1 here, and 1 squared is 1, so both exponential modes agree. The
  // check at 20 tells them apart: 2 squared gives exp(-4).
  EXPECT_NEAR(FogFactor(e, 10), std::exp(-1.0f), 1e-6f);
  EXPECT_NEAR(FogFactor(e, 20), std::exp(-4.0f), 1e-6f);
}

// A sprite renderer is a flat quad of its size in the object's XY plane,
// placed by the object, in the shape and tint its name has; without a name
// (or without alpha) it adds nothing.
TEST_F(GatherTest, SpritesAreQuadsOfTheirShape) {
  SpriteShapes shapes;
  shapes.sprites.push_back({"ranks/star", SpriteShape::Star, {1, 0.5f, 0, 1}});
  GameObject* g = engine.CreateObject("badge");
  g->transform()->SetPosition({1, 2, 3});
  g->transform()->SetLocalScale({2, 2, 2});
  auto* sprite = g->AddComponent<SpriteRenderer>();
  sprite->SetSize({0.5f, 0.25f});
  sprite->SetColor({0.5f, 1, 1, 0.8f});

  EXPECT_TRUE(GatherScene(engine, {.sprites = &shapes}).sprites.empty());  // no name, no sprite

  sprite->SetSprite("ranks/star");
  DrawList d = GatherScene(engine, {.sprites = &shapes});
  ASSERT_EQ(d.sprites.size(), 6u);
  // The one-value constructor fills x, y and z, so the first vertex replaces both starting bounds.
  Vector3 lo(1e9f), hi(-1e9f);
  for (const UiVertex& v : d.sprites) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_EQ(v.fill, static_cast<float>(UiFill::Star));
    // Multiplied channel by channel: (0.5 x 1, 1 x 0.5, 1 x 0, 0.8 x 1).
    EXPECT_EQ(v.color, Color(0.5f, 0.5f, 0, 0.8f));  // the renderer's colour, tinted
    EXPECT_GE(v.uv.x, 0);
    EXPECT_LE(v.uv.y, 1);
  }
  // The size 0.5 x 0.25 is doubled by the object's scale to 1 x 0.5 and centred on (1, 2), so x
  // runs from 0.5 to 1.5 and y from 1.75 to 2.25. The quad is flat, hence the same z in both
  // corners.
  EXPECT_EQ(lo, Vector3(0.5f, 1.75f, 3));
  EXPECT_EQ(hi, Vector3(1.5f, 2.25f, 3));
  EXPECT_TRUE(d.meshes.empty());
  EXPECT_TRUE(d.worldCanvases.empty());

  // A name without an entry is a plain rectangle in the renderer's colour.
  sprite->SetSprite("ranks/unknown");
  d = GatherScene(engine, {.sprites = &shapes});
  ASSERT_EQ(d.sprites.size(), 6u);
  EXPECT_EQ(d.sprites[0].fill, static_cast<float>(UiFill::Solid));
  EXPECT_EQ(d.sprites[0].color, Color(0.5f, 1, 1, 0.8f));

  sprite->SetColor({1, 1, 1, 0});
  EXPECT_TRUE(GatherScene(engine, {.sprites = &shapes}).sprites.empty());
  // Each cause of hiding is undone before the next is tried, so that an empty list can only come
  // from the one being tested.
  sprite->SetColor({1, 1, 1, 1});
  sprite->SetEnabled(false);
  EXPECT_TRUE(GatherScene(engine, {.sprites = &shapes}).sprites.empty());
  sprite->SetEnabled(true);
  g->SetActive(false);
  EXPECT_TRUE(GatherScene(engine, {.sprites = &shapes}).sprites.empty());
}

TEST(SpriteFills, EveryShapeHasItsOwnFill) {
  // Written out by hand: a shape added to the enum is not checked until it is added here too.
  const SpriteShape all[] = {SpriteShape::Rect,          SpriteShape::Disc,          SpriteShape::Ring,
                             SpriteShape::Chevron,       SpriteShape::DoubleChevron, SpriteShape::TripleChevron,
                             SpriteShape::Star};
  std::set<UiFill> fills;
  for (SpriteShape s : all) fills.insert(FillOf(s));
  // A set drops duplicates, so two shapes that share a fill would make it smaller than the array.
  EXPECT_EQ(fills.size(), std::size(all));
  EXPECT_EQ(fills.count(UiFill::Glyph), 0u);
}

}  // namespace
}  // namespace engine::render
