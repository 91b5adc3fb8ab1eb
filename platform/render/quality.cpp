/*
 * Holds the process's one set of quality levels and the index in force. Every change ends in
 * SetQualityLevel, which clamps the index, applies or postpones the anti-aliasing and then raises
 * the event. Lists from callers and assets pass through Sanitised first, so readers see values in
 * range. Nothing here takes a lock.
 */
#include "platform/render/quality.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/scene/asset_database.h"

namespace engine::render {

GARRISON_REGISTER_ASSET(QualityPresets);

namespace {

std::vector<QualityLevel> BuiltIn() {
  return {{"Low", 0.75f, false, 1024, 30, 0}, {"Medium", 1, true, 1024, 35, 0}, {"High", 1, true, 2048, 40, 4}};
}

struct State {
  std::vector<QualityLevel> levels = BuiltIn();
  int index = 2;
  int antiAliasing = 4;  // in force
  Event<int> changed;
};

State& S() {
  static State s;
  return s;
}

QualityLevel Sanitised(QualityLevel l) {
  // std::clamp hands NaN back unchanged, so non-finite scales are replaced before clamping.
  l.resolutionScale = std::clamp(std::isfinite(l.resolutionScale) ? l.resolutionScale : 1.0f, 0.25f, 1.0f);
  l.shadowResolution = std::clamp(l.shadowResolution, 256, 4096);
  if (!std::isfinite(l.shadowDistance) || l.shadowDistance <= 0) l.shadowDistance = 40;
  // Only the sample counts the frame buffers take; anything else rounds down.
  const int aa = l.antiAliasing;
  // 3 becomes 2, 100 becomes 8, and 1 or a negative count becomes 0.
  l.antiAliasing = aa >= 8 ? 8 : aa >= 4 ? 4 : aa >= 2 ? 2 : 0;
  return l;
}

}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() { return S().levels; }

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> out;
  for (const auto& l : S().levels) out.push_back(l.name);
  return out;
}

int QualitySettings::GetQualityLevel() { return S().index; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  State& s = S();
  // With three levels, 7 becomes 2 and -3 becomes 0. The upper bound needs a list that is not
  // empty, which SetLevels ensures.
  s.index = std::clamp(index, 0, static_cast<int>(s.levels.size()) - 1);
  if (applyExpensiveChanges) s.antiAliasing = s.levels[s.index].antiAliasing;
  s.changed.Invoke(s.index);
}

QualityLevel QualitySettings::current() {
  QualityLevel l = S().levels[S().index];
  l.antiAliasing = S().antiAliasing;
  return l;
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels, int defaultLevel) {
  State& s = S();
  if (levels.empty()) levels = BuiltIn();
  s.levels.clear();
  for (auto& l : levels) s.levels.push_back(Sanitised(std::move(l)));
  // Runs after the list is replaced, so the index is clamped to the new size and listeners already
  // see the new levels.
  SetQualityLevel(defaultLevel, true);
}

void QualitySettings::LoadFrom(AssetDatabase& assets) {
  constexpr const char* kName = "render/quality";
  if (!assets.Exists(kName)) return;
  try {
    auto presets = assets.Load<QualityPresets>(kName);
    SetLevels(presets->levels, presets->defaultLevel);
  } catch (const std::exception& e) {
    Log::Error(std::string("quality levels: ") + e.what() + "; keeping the levels in use");
  }
}

void QualitySettings::Reset() { SetLevels(BuiltIn(), 2); }

Event<int>& QualitySettings::changed() { return S().changed; }

}  // namespace engine::render
