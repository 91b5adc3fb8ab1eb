#pragma once
// The sun and the look of the sky, fog and ambient light.
//
// DirectionalLight: light shines along the object's forward axis. The first
// enabled one in the loaded scenes (hierarchy order) lights the scene; with
// none, a fixed default sun without shadows does.
//
// RenderSettings: the first enabled one in the loaded scenes is in force;
// with none, the defaults below are. The sky is a vertical gradient (bottom,
// horizon, top) seen in the view direction, or the `skybox` material's
// "_TopColor", "_HorizonColor" and "_BottomColor" when it is set (any of
// them missing keeps the gradient's own). Fog blends towards `fogColor` by
// view depth: linear between the start and end distances, or exponential
// (squared) with `fogDensity`. Shadowed surfaces lose the sun's light by the
// light's `shadowStrength` and are tinted by `subtractiveShadowColor`
// (components clamped to 0..1, so a colour at or above 1 in every component
// is no tint).
#include "platform/engine/reflect.h"
#include "platform/render/material.h"

namespace engine::render {

enum class LightShadows { None, Hard, Soft };
enum class FogMode { Linear, Exponential, ExponentialSquared };

}  // namespace engine::render

GARRISON_ENUM_NAMES(engine::render::LightShadows, {"None", engine::render::LightShadows::None},
                    {"Hard", engine::render::LightShadows::Hard}, {"Soft", engine::render::LightShadows::Soft});
GARRISON_ENUM_NAMES(engine::render::FogMode, {"Linear", engine::render::FogMode::Linear},
                    {"Exponential", engine::render::FogMode::Exponential},
                    {"ExponentialSquared", engine::render::FogMode::ExponentialSquared});

namespace engine::render {

class DirectionalLight final : public Behaviour {
 public:
  static void Reflect(TypeBuilder<DirectionalLight>& t) {
    t.Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("shadows", &DirectionalLight::shadows)
        .Field("shadowStrength", &DirectionalLight::shadowStrength);
  }
  GARRISON_TYPE_NAME(DirectionalLight)

  Color color = Color::White();
  float intensity = 1;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.8f;
};

// The values of the render settings, with their defaults.
struct Environment {
  Color skyTopColor{0.36f, 0.58f, 0.86f, 1};
  Color skyHorizonColor{0.78f, 0.86f, 0.93f, 1};
  Color skyBottomColor{0.52f, 0.52f, 0.48f, 1};
  AssetRef<Material> skybox;
  Color ambientColor{0.46f, 0.48f, 0.54f, 1};
  Color subtractiveShadowColor{0.42f, 0.48f, 0.63f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 200;
};

class RenderSettings final : public Behaviour, public Environment {
 public:
  static void Reflect(TypeBuilder<RenderSettings>& t) {
    t.Field<Color>("skyTopColor", &RenderSettings::skyTopColor)
        .Field<Color>("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .Field<Color>("skyBottomColor", &RenderSettings::skyBottomColor)
        .Field<AssetRef<Material>>("skybox", &RenderSettings::skybox)
        .Field<Color>("ambientColor", &RenderSettings::ambientColor)
        .Field<Color>("subtractiveShadowColor", &RenderSettings::subtractiveShadowColor)
        .Field<bool>("fog", &RenderSettings::fog)
        .Field<Color>("fogColor", &RenderSettings::fogColor)
        .Field<FogMode>("fogMode", &RenderSettings::fogMode)
        .Field<float>("fogDensity", &RenderSettings::fogDensity)
        .Field<float>("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field<float>("fogEndDistance", &RenderSettings::fogEndDistance);
  }
  GARRISON_TYPE_NAME(RenderSettings)

  // The settings in force for the running engine, or null (defaults apply).
  static RenderSettings* Active();
};

// What the renderer uses, after the rules above.
struct SkyColors {
  Color top, horizon, bottom;
};
SkyColors SkyOf(const Environment& s);
// The fog factor (1 = no fog, 0 = all fog) at a view depth.
float FogFactor(const Environment& s, float depth);

}  // namespace engine::render
