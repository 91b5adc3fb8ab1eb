/*
 * Tests the quality settings through their public interface: clamping, events, postponed
 * anti-aliasing and loading from an asset. The settings are static, so the fixture restores the
 * built-in levels around each test. The loading tests start an Engine for its AssetDatabase, and
 * one of them points it at a temporary folder to control what the asset holds.
 */
#include "platform/render/quality.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/scene/asset_database.h"
#include "platform/storage/temp_folder.h"

namespace engine::render {
namespace {

// Resetting on both sides keeps a test independent of what ran before it and leaves the built-in
// levels for tests outside this fixture.
class QualityTest : public ::testing::Test {
 protected:
  QualityTest() { QualitySettings::Reset(); }
  ~QualityTest() override { QualitySettings::Reset(); }
};

TEST_F(QualityTest, BuiltInLevelsStartAtHigh) {
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  const QualityLevel low = QualitySettings::levels()[0];
  EXPECT_FALSE(low.shadows);
  EXPECT_LT(low.resolutionScale, 1);
}

TEST_F(QualityTest, SetClampsAndTellsListeners) {
  std::vector<int> seen;
  auto id = QualitySettings::changed().Subscribe([&](int i) { seen.push_back(i); });
  QualitySettings::SetQualityLevel(7);
  QualitySettings::SetQualityLevel(-3);
  // The handler refers to the local list, and the fixture's closing Reset raises the event again,
  // so it must be gone by then.
  QualitySettings::changed().Unsubscribe(id);
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
  EXPECT_EQ(QualitySettings::current().name, "Low");
}

// Anti-aliasing is the expensive part: without expensive changes the level
// before keeps its samples until a later change applies them.
TEST_F(QualityTest, AntiAliasingWaitsForAnExpensiveChange) {
  ASSERT_EQ(QualitySettings::current().antiAliasing, 4);
  QualitySettings::SetQualityLevel(0, false);
  EXPECT_EQ(QualitySettings::current().name, "Low");
  EXPECT_FALSE(QualitySettings::current().shadows);
  EXPECT_EQ(QualitySettings::current().antiAliasing, 4);
  // The index is already 0; the repeated call still matters because it applies the postponed
  // sample count.
  QualitySettings::SetQualityLevel(0, true);
  EXPECT_EQ(QualitySettings::current().antiAliasing, 0);
}

TEST_F(QualityTest, LevelsFromDataAreKeptInRange) {
  // Default level 5 clamps to 1, the last of two. In the first level 0.01 rises to 0.25, 99999
  // falls to 4096, the negative distance becomes 40 and 3 samples become 2.
  QualitySettings::SetLevels({{"Tiny", 0.01f, true, 99999, -5, 3}, {"Odd", 7, false, 10, 10, 100}}, 5);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  const auto& l = QualitySettings::levels();
  EXPECT_FLOAT_EQ(l[0].resolutionScale, 0.25f);
  EXPECT_EQ(l[0].shadowResolution, 4096);
  EXPECT_FLOAT_EQ(l[0].shadowDistance, 40);
  EXPECT_EQ(l[0].antiAliasing, 2);
  EXPECT_FLOAT_EQ(l[1].resolutionScale, 1);
  EXPECT_EQ(l[1].shadowResolution, 256);
  EXPECT_EQ(l[1].antiAliasing, 8);
  QualitySettings::SetLevels({}, 0);  // an empty list keeps the built-in levels
  EXPECT_EQ(QualitySettings::levels().size(), 3u);
}

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// next line loads it.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

TEST_F(QualityTest, LoadsTheAssetAndSurvivesABrokenOne) {
  storage::TempFolder assets;
  Engine engine;
  auto& db = engine.Service<AssetDatabase>();
  db.SetRoot(assets.path());
  QualitySettings::LoadFrom(db);  // no file: nothing changes
  EXPECT_EQ(QualitySettings::levels().size(), 3u);

  std::filesystem::create_directories(assets.File("render"));
  Write(assets.File("render/quality.json"),
        R"({"type": "QualityPresets", "fields": {"levels": [{"name": "Only", "antiAliasing": 0}], "defaultLevel": 0}})");
  QualitySettings::LoadFrom(db);
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Only"}));

  db.Clear();
  // A number stands where the list of levels belongs, so the load has to fail and the level named
  // Only must remain.
  Write(assets.File("render/quality.json"), R"({"type": "QualityPresets", "fields": {"levels": 3}})");
  LogCapture log;
  QualitySettings::LoadFrom(db);
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Only"}));
  EXPECT_TRUE(log.Contains("quality levels"));
}

TEST_F(QualityTest, TheShippedLevelsRead) {
  Engine engine;
  QualitySettings::LoadFrom(engine.Service<AssetDatabase>());
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
}

}  // namespace
}  // namespace engine::render
