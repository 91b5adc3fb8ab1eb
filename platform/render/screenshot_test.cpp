// The real renderer, off-screen (SDL's offscreen driver, EGL, Mesa's
// software rasteriser on CI). Skipped when no OpenGL 3.3 context can be had.
//
// Game pictures are compared with the stored ones in testdata/ by their
// mean absolute difference; each picture is also written to the build
// folder (screenshots/) to look at. After a change of the scenes' look, run
// with GARRISON_UPDATE_SCREENSHOTS=1 to store the new pictures.
#include <gtest/gtest.h>

#include <fstream>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "game/frame/bootstrap.h"
#include "platform/input/scripted_input.h"
#include "platform/cameras/camera.h"
#include "platform/engine/transform.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_loop.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_testing.h"

// Mesa and SDL keep a few allocations of their own until the process ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libSDL2\nleak:libglapi\n"
         "leak:libdbus\n";
}

namespace engine::render {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Mean absolute difference allowed, in 0..255 per channel: room for small
// rounding differences between rasteriser versions, far below any change
// of what is on screen.
constexpr double kTolerance = 2.0;

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Shared().window) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here (" << Shared().error << ")";
    window_ = Shared().window;
    window_->UpdateSize();  // the interface's screen is the window again
    std::filesystem::create_directories(GARRISON_RENDER_ARTEFACTS);
  }

  // One off-screen window for the whole program, never closed: closing
  // unloads the GL driver, whose last allocations would then show as leaks
  // of an unknown module under the leak checker.
  struct SharedWindow {
    Window* window = nullptr;
    std::string error;
  };
  static SharedWindow& Shared() {
    static SharedWindow* s = [] {
      auto* sw = new SharedWindow;
      sw->window = Window::Open({.width = kWidth, .height = kHeight, .headless = true}, &sw->error).release();
      return sw;
    }();
    return *s;
  }
  void TearDown() override { ui::Screen::Reset(); }

  static std::string Artefact(const std::string& name) { return std::string(GARRISON_RENDER_ARTEFACTS) + "/" + name; }

  // Writes the artefact, then compares with (or, when asked, stores) the reference.
  void Compare(const Image& picture, const std::string& name) {
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    std::string error;
    ASSERT_TRUE(WritePng(Artefact(name), picture, &error)) << error;
    const std::string reference = std::string(GARRISON_RENDER_TESTDATA) + "/" + name;
    if (const char* u = std::getenv("GARRISON_UPDATE_SCREENSHOTS"); u && *u == '1') {
      ASSERT_TRUE(WritePng(reference, picture, &error)) << error;
      return;
    }
    auto stored = ReadPng(reference, &error);
    ASSERT_TRUE(stored) << error << " (run with GARRISON_UPDATE_SCREENSHOTS=1 to store it)";
    const double diff = MeanAbsoluteDifference(picture, *stored);
    EXPECT_LE(diff, kTolerance) << name << " differs from the stored picture by " << diff << "; see "
                                << Artefact(name);
  }

  Image GamePicture(long frames, const std::string& script = "") {
    storage::TempFolder data;
    Engine engine(std::make_unique<FixedStepClock>(1.0 / 60.0));
    garrison::frame::StartGame(engine, {.assetsDir = "", .dataDir = data.path(), .seed = 1});
    if (!script.empty()) {
      const std::string path = data.path() + "/script.jsonl";
      std::ofstream(path) << script;
      auto timeline = input::LoadTimeline(path);
      EXPECT_TRUE(timeline.ok());
      engine.Service<input::ScriptedInput>().Play(std::move(timeline));
    }
    Image picture = CaptureFrame(engine, *window_, frames);
    engine.SendApplicationQuit();
    return picture;
  }

  static Vector3 Pixel(const Image& img, int x, int yFromBottom) {
    const std::size_t i = (static_cast<std::size_t>(img.height - 1 - yFromBottom) * img.width + x) * 4;
    return {img.rgba[i] / 255.0f, img.rgba[i + 1] / 255.0f, img.rgba[i + 2] / 255.0f};
  }

  Window* window_ = nullptr;
};

// The cover the boot shows while the first level loads.
TEST_F(ScreenshotTest, BootCover) { Compare(GamePicture(2), "boot_cover.png"); }

// The level once the cover has gone.
TEST_F(ScreenshotTest, LevelAfterLoad) { Compare(GamePicture(120), "level_after_load.png"); }

// The player carrying a stack of uniforms from the storage.
TEST_F(ScreenshotTest, PlayerCarryingAStack) {
  Compare(GamePicture(540, R"({"t": 1.0, "walk_to": "UniformStorage", "radius": 0.4})" "\n"
                           R"({"t": 6.5, "walk_to": [0, 0, -4], "radius": 0.3})" "\n"),
          "player_carrying.png");
}

// The first building, opened in play: its parts pop in to their full size,
// as they stand after a restart.
TEST_F(ScreenshotTest, BuildingOpenedInPlay) {
  Compare(GamePicture(1260, R"({"t": 1.0, "walk_to": "StartMoneyPile", "radius": 0.3})" "\n"
                            R"({"t": 6.0, "walk_to": "UnlockerZone_Barracks", "radius": 0.3})" "\n"
                            R"({"t": 17.0, "walk_to": [-5, 0, -8], "radius": 0.3})" "\n"),
          "building_opened_in_play.png");
}

// A scene of our own, checked where things must be rather than against a
// stored picture: a lit red box in the middle, the sky around it, a green
// interface square at the bottom left, and fog that turns far things grey.
TEST_F(ScreenshotTest, DrawsShapesSkyFogAndInterfaceWhereTheyBelong) {
  Engine engine(std::make_unique<FixedStepClock>(1.0 / 60.0));
  GameObject* cam = engine.CreateObject("cam");
  cam->SetTag(cameras::kMainCameraTag);
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<cameras::Camera>();
  engine.CreateObject("sun")->AddComponent<DirectionalLight>()->transform()->SetEulerAngles({30, 20, 0});
  auto* box = engine.CreateObject("box")->AddComponent<MeshRenderer>(PrimitiveType::Box);
  box->SetColor({1, 0, 0, 1});
  box->transform()->SetLocalScale({3, 3, 3});
  auto* far = engine.CreateObject("far")->AddComponent<MeshRenderer>(PrimitiveType::Sphere);
  far->SetColor({0, 0, 1, 1});
  far->transform()->SetPosition({30, 0, 150});
  far->transform()->SetLocalScale({40, 40, 40});
  auto* look = engine.CreateObject("look")->AddComponent<RenderSettings>();
  look->fog = true;
  look->fogColor = {0.5f, 0.5f, 0.5f, 1};
  look->fogStartDistance = 20;
  look->fogEndDistance = 100;
  GameObject* canvas = ui::testing::MakeCanvas("hud", 0);
  ui::testing::MakeImage("square", canvas, {20, 20}, {100, 100})->GetComponent<ui::Image>()->SetColor({0, 1, 0, 1});

  const Image img = CaptureFrame(engine, *window_, 1);
  ASSERT_EQ(img.width, kWidth);
  WritePng(Artefact("own_scene.png"), img);
  const Vector3 centre = Pixel(img, kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.x, 0.3f);
  EXPECT_LT(centre.y, 0.1f);
  EXPECT_LT(centre.z, 0.1f);
  const Vector3 sky = Pixel(img, 10, kHeight - 10);
  EXPECT_GT(sky.z, sky.x);  // blue above
  const Vector3 square = Pixel(img, 70, 70);
  EXPECT_GT(square.y, 0.9f);
  EXPECT_LT(square.x, 0.1f);
  // The far sphere (x = 30, 160 away: about 117 pixels right of the
  // centre) lies beyond the fog's end: fog grey, not blue.
  const Vector3 fogged = Pixel(img, kWidth / 2 + 117, kHeight / 2);
  EXPECT_NEAR(fogged.x, 0.5f, 0.03f);
  EXPECT_NEAR(fogged.z, 0.5f, 0.03f);
}

// Sprites in the 3D scene: a disc sprite fills its disc and leaves its
// quad's corners; a renderer without a sprite draws nothing.
TEST_F(ScreenshotTest, SpritesDrawTheirShapeAndNothingWithoutAName) {
  Engine engine(std::make_unique<FixedStepClock>(1.0 / 60.0));
  GameObject* cam = engine.CreateObject("cam");
  cam->SetTag(cameras::kMainCameraTag);
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<cameras::Camera>();
  auto* disc = engine.CreateObject("disc")->AddComponent<SpriteRenderer>();
  disc->SetSprite("joystick_handle");  // a disc in render/sprites
  disc->SetColor({0, 1, 0, 1});
  disc->SetSize({3, 3});
  disc->transform()->SetPosition({-3, 0, 0});
  auto* none = engine.CreateObject("none")->AddComponent<SpriteRenderer>();
  none->SetColor({1, 0, 0, 1});
  none->SetSize({3, 3});
  none->transform()->SetPosition({3, 0, 0});

  const Image img = CaptureFrame(engine, *window_, 1);
  WritePng(Artefact("sprites.png"), img);
  EXPECT_EQ(window_->renderer().stats().sprites, 1);
  // About 62 pixels to the unit at the sprites' distance.
  const float unit = kHeight / 2 / (10 * std::tan(glm::radians(30.0f)));
  auto at = [&](float x, float y) {
    return Pixel(img, static_cast<int>(kWidth / 2 + x * unit), static_cast<int>(kHeight / 2 + y * unit));
  };
  const Vector3 centre = at(-3, 0);
  EXPECT_GT(centre.y, 0.9f);
  EXPECT_LT(centre.x, 0.1f);
  const Vector3 corner = at(-3 + 1.4f, 1.4f), sky = at(0, 1.4f);
  EXPECT_NEAR(corner.x, sky.x, 0.02f);
  EXPECT_NEAR(corner.y, sky.y, 0.02f);
  const Vector3 nothing = at(3, 0), skyThere = at(0, 0);
  EXPECT_NEAR(nothing.x, skyThere.x, 0.02f);
  EXPECT_NEAR(nothing.z, skyThere.z, 0.02f);
}

// The rank icons of render/sprites, each in its own shape: a chevron's band
// is filled and the notch under it is not, a star fills its middle and not
// the corners between its points.
TEST_F(ScreenshotTest, RankIconsDrawTheirShapes) {
  Engine engine(std::make_unique<FixedStepClock>(1.0 / 60.0));
  GameObject* cam = engine.CreateObject("cam");
  cam->SetTag(cameras::kMainCameraTag);
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<cameras::Camera>();
  const char* names[] = {"ranks/private", "ranks/corporal", "ranks/sergeant", "ranks/lieutenant"};
  constexpr float kSize = 2.5f;
  for (int i = 0; i < 4; ++i) {
    auto* s = engine.CreateObject(names[i])->AddComponent<SpriteRenderer>();
    s->SetSprite(names[i]);
    s->SetSize({kSize, kSize});
    s->transform()->SetPosition({-4.5f + 3 * i, 0, 0});
  }
  const Image img = CaptureFrame(engine, *window_, 1);
  WritePng(Artefact("rank_icons.png"), img);
  EXPECT_EQ(window_->renderer().stats().sprites, 4);
  const float unit = kHeight / 2 / (10 * std::tan(glm::radians(30.0f)));
  // A point of icon i by its fractions (0..1 from the bottom left).
  auto at = [&](int i, float u, float v) {
    const float x = -4.5f + 3 * i + (u - 0.5f) * kSize, y = (v - 0.5f) * kSize;
    return Pixel(img, static_cast<int>(kWidth / 2 + x * unit), static_cast<int>(kHeight / 2 + y * unit));
  };
  // The sky at the same height, right of the icons.
  auto sky = [&](float v) {
    return Pixel(img, static_cast<int>(kWidth / 2 + 8.5f * unit), static_cast<int>(kHeight / 2 + (v - 0.5f) * kSize * unit));
  };
  auto filled = [&](int i, float u, float v) { return glm::length(at(i, u, v) - sky(v)) > 0.2f; };
  EXPECT_TRUE(filled(0, 0.5f, 0.65f));   // the band
  EXPECT_FALSE(filled(0, 0.5f, 0.3f));   // the notch
  EXPECT_FALSE(filled(0, 0.5f, 0.9f));   // above the tip
  EXPECT_TRUE(filled(3, 0.5f, 0.5f));    // the star's middle
  EXPECT_TRUE(filled(3, 0.5f, 0.95f));   // its top point
  EXPECT_FALSE(filled(3, 0.15f, 0.9f));  // between two points
  EXPECT_FALSE(filled(3, 0.5f, 0.1f));   // under the middle, between the feet
}

// Every quality level renders, and the resolution scale shows in the 3D buffer.
TEST_F(ScreenshotTest, EveryQualityLevelRenders) {
  Engine engine(std::make_unique<FixedStepClock>(1.0 / 60.0));
  GameObject* cam = engine.CreateObject("cam");
  cam->SetTag(cameras::kMainCameraTag);
  cam->transform()->SetPosition({0, 5, -10});
  cam->transform()->SetEulerAngles({25, 0, 0});
  cam->AddComponent<cameras::Camera>();
  engine.CreateObject("sun")->AddComponent<DirectionalLight>()->transform()->SetEulerAngles({50, 30, 0});
  engine.CreateObject("ground")->AddComponent<MeshRenderer>(PrimitiveType::Plane);
  engine.CreateObject("box")->AddComponent<MeshRenderer>(PrimitiveType::Box)->transform()->SetPosition({0, 0.5f, 0});
  QualitySettings::Reset();
  for (int level = 0; level < static_cast<int>(QualitySettings::levels().size()); ++level) {
    QualitySettings::SetQualityLevel(level);
    const Image img = CaptureFrame(engine, *window_, 1);
    const auto& stats = window_->renderer().stats();
    const QualityLevel q = QualitySettings::current();
    EXPECT_EQ(stats.shadows, q.shadows) << q.name;
    EXPECT_EQ(stats.sceneWidth, static_cast<int>(std::lround(kWidth * q.resolutionScale))) << q.name;
    EXPECT_GE(stats.shapes, 2) << q.name;
    EXPECT_EQ(img.width, kWidth) << q.name;
  }
  QualitySettings::Reset();
}

}  // namespace
}  // namespace engine::render
