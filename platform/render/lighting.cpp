/*
 * Finds the render settings in force and turns an Environment into three sky colours and a fog
 * factor per depth. SkyOf and FogFactor read only the Environment passed in, so they also work on
 * plain defaults when Active returns null.
 */
#include "platform/render/lighting.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace engine::render {

GARRISON_REGISTER_COMPONENT(DirectionalLight);
GARRISON_REGISTER_COMPONENT(RenderSettings);

RenderSettings* RenderSettings::Active() {
  Engine* e = Engine::TryCurrent();
  if (!e) return nullptr;
  for (RenderSettings* s : e->FindObjectsOfType<RenderSettings>())
    if (s->enabled()) return s;
  return nullptr;
}

SkyColors SkyOf(const Environment& s) {
  SkyColors c{s.skyTopColor, s.skyHorizonColor, s.skyBottomColor};
  if (const Material* m = s.skybox.get()) {
    if (m->HasColor("_TopColor")) c.top = m->GetColor("_TopColor");
    if (m->HasColor("_HorizonColor")) c.horizon = m->GetColor("_HorizonColor");
    if (m->HasColor("_BottomColor")) c.bottom = m->GetColor("_BottomColor");
  }
  return c;
}

float FogFactor(const Environment& s, float depth) {
  if (!s.fog) return 1;
  depth = std::max(depth, 0.0f);
  switch (s.fogMode) {
    case FogMode::Linear: {
      const float span = s.fogEndDistance - s.fogStartDistance;
      // An empty or reversed range would divide by zero or flip the fog, so it becomes a hard edge
      // at the end distance.
      if (span <= 0) return depth < s.fogEndDistance ? 1.0f : 0.0f;
      // With start 0 and end 200, depth 50 gives 150 / 200 = 0.75.
      return std::clamp((s.fogEndDistance - depth) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential: return std::clamp(std::exp(-s.fogDensity * depth), 0.0f, 1.0f);
    case FogMode::ExponentialSquared: {
      const float d = s.fogDensity * depth;
      return std::clamp(std::exp(-d * d), 0.0f, 1.0f);
    }
  }
  return 1;
}

}  // namespace engine::render
