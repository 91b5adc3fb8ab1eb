/*
 * Checks the bit arithmetic of layer masks, the name table and the reading of masks from scene
 * data. The name table is shared by the whole program, so the tests that need names use the
 * NamedLayers fixture, which sets two and clears them again.
 */
#include "platform/physics/layer_mask.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/physics/physics_testing.h"

namespace engine::physics::testing {
namespace {

// Names two layers for the test and clears them again.
struct NamedLayers : ::testing::Test {
  NamedLayers() {
    SetLayerName(8, "Player");
    SetLayerName(31, "Top");
  }
  // Without this the names would remain in the table for every test that runs later in the same
  // program.
  ~NamedLayers() override {
    SetLayerName(8, "");
    SetLayerName(31, "");
  }
};

struct MaskCase {
  std::int32_t mask;
  int layer;
  bool in;
};

TEST(LayerMaskTest, LayerTestTakesTheShiftModulo32) {
  // Only the low five bits of the layer count: 33 becomes 1 and reads the bit set in 0x2, 32
  // becomes 0, and -1 becomes 31.
  const MaskCase cases[] = {
      {1, 0, true},                   {1, 1, false},     {0x100, 8, true},  {0x100, 9, false},
      {INT32_MIN, 31, true},          {-1, 31, true},    {0x2, 33, true},   {INT32_MIN, -1, true},
      {0x1, 32, true},                {0, 5, false},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(LayerInMask(c.mask, c.layer), c.in) << "mask " << c.mask << " layer " << c.layer;
    EXPECT_EQ(LayerMask(c.mask).Contains(c.layer), c.in);
  }
  // Bit 31 is the sign bit, so the mask of the top layer is the most negative value.
  EXPECT_EQ(LayerMask::Of(31).value, INT32_MIN);
  EXPECT_EQ(LayerMask::Of(3).With(5).Without(3), LayerMask::Of(5));
}

TEST_F(NamedLayers, NameTableAndMasksFromNames) {
  EXPECT_EQ(NameToLayer("Default"), 0);
  EXPECT_EQ(NameToLayer("Player"), 8);
  EXPECT_EQ(NameToLayer("Nobody"), -1);
  EXPECT_EQ(NameToLayer(""), -1);
  EXPECT_EQ(LayerToName(8), "Player");
  EXPECT_EQ(LayerToName(3), "");
  EXPECT_EQ(LayerToName(32), "");
  EXPECT_EQ(LayerToName(-1), "");

  LogCapture log;
  // Bit 8 for Player and bit 0 for Default give 0x101; the unknown name adds nothing but the
  // warning.
  EXPECT_EQ(LayerMask::FromNames({"Player", "Default", "Nobody"}).value, 0x101);
  EXPECT_TRUE(log.Contains(LogKind::Warning, "Nobody"));
  EXPECT_FALSE(SetLayerName(0, "Ground")) << "Default stays";
  EXPECT_FALSE(SetLayerName(32, "Far"));
  EXPECT_FALSE(SetLayerName(9, "Player")) << "one name, one layer";
  EXPECT_EQ(NameToLayer("Player"), 8);
  // One error for each of the three refused names above. The unknown name in FromNames counts as a
  // warning.
  EXPECT_EQ(log.Count(LogKind::Error), 3u);
}

TEST_F(NamedLayers, SceneDataReadsNumbersOrNames) {
  ReadContext ctx;
  auto read = [&](const Json& j) {
    LayerMask m;
    FieldCodec<LayerMask>::Read(m, j, ctx);
    return m.value;
  };
  EXPECT_EQ(read(256), 256);
  EXPECT_EQ(read(-1), -1);
  EXPECT_EQ(read(4294967295u), -1) << "the unsigned spelling of every layer";
  // Top is layer 31 and Player is layer 8, hence 0x80000000 + 0x100.
  EXPECT_EQ(read(Json::array({"Player", "Top"})), static_cast<std::int32_t>(0x80000100u));
  EXPECT_EQ(read(Json::array()), 0);
  EXPECT_EQ(FieldCodec<LayerMask>::Write(LayerMask(256)), Json(256));

  auto fails = [&](const Json& j, const std::string& reason) {
    try {
      read(j);
      // Reached only if the read returns, so input that is wrongly accepted fails the test too.
      ADD_FAILURE() << "read " << j.dump();
    } catch (const SceneDataError& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  };
  fails(Json::array({"Player", "Nobody"}), "no layer is named \"Nobody\"");
  // A list takes names only, so the number 8 is refused there although a bare number is a valid
  // mask.
  fails(Json::array({8}), "expected a layer name");
  fails("Player", "expected a layer mask");
  fails(1.5, "expected a layer mask");
  fails(5000000000ll, "out of the 32-bit range");
}

}  // namespace
}  // namespace engine::physics::testing
