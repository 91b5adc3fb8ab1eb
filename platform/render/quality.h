#pragma once
// Quality levels: how much the renderer does. Data, not code: the levels
// come from the asset "render/quality" (a QualityPresets) when the renderer
// starts, else the built-in Low, Medium, High; level 2 is in force at start.
//
// SetQualityLevel clamps the index into the list. Changing the
// anti-aliasing rebuilds the frame buffers, which counts as an expensive
// change: with applyExpensiveChanges false the anti-aliasing of the level
// before stays in force until a later change applies it. The renderer reads
// the level in force every frame.
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/reflect.h"

namespace engine {
class AssetDatabase;
}

namespace engine::render {

struct QualityLevel {
  std::string name;
  float resolutionScale = 1;  // of the window's size, 0.25..1
  bool shadows = true;
  int shadowResolution = 2048;  // texels along a side of the shadow map
  float shadowDistance = 40;    // how far from the camera shadows are drawn
  int antiAliasing = 0;         // samples per pixel: 0 (off), 2, 4 or 8
  static void Reflect(TypeBuilder<QualityLevel>& t) {
    t.Field("name", &QualityLevel::name)
        .Field("resolutionScale", &QualityLevel::resolutionScale)
        .Field("shadows", &QualityLevel::shadows)
        .Field("shadowResolution", &QualityLevel::shadowResolution)
        .Field("shadowDistance", &QualityLevel::shadowDistance)
        .Field("antiAliasing", &QualityLevel::antiAliasing);
  }
  friend bool operator==(const QualityLevel&, const QualityLevel&) = default;
};

class QualityPresets final : public Asset {
 public:
  static void Reflect(TypeBuilder<QualityPresets>& t) {
    t.Field("levels", &QualityPresets::levels).Field("defaultLevel", &QualityPresets::defaultLevel);
  }
  GARRISON_TYPE_NAME(QualityPresets)
  std::vector<QualityLevel> levels;
  int defaultLevel = 2;
};

class QualitySettings {
 public:
  static const std::vector<QualityLevel>& levels();
  static std::vector<std::string> names();
  static int GetQualityLevel();
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  // The level in force, with the anti-aliasing actually applied.
  static QualityLevel current();

  // Replaces the levels (values are clamped into their ranges; an empty
  // list keeps the built-in ones) and applies `defaultLevel`.
  static void SetLevels(std::vector<QualityLevel> levels, int defaultLevel);
  // Reads "render/quality" when it exists; a broken file is logged and the
  // levels stay as they were.
  static void LoadFrom(AssetDatabase& assets);
  // The built-in levels, level 2 in force.
  static void Reset();

  // Raised with the new index after every change.
  static Event<int>& changed();
};

}  // namespace engine::render
