#pragma once
// Particle effects: the simulation only (the renderer reads `particles()`).
//
// While playing, a system emits `rateOverTime` particles per second for
// `duration` seconds, then starts over when `looping`, or stops emitting
// when not (it stays playing until its last particle has died). Each
// particle starts at the emitter's shape with `startSpeed` along its
// direction, `startSize` and `startColor`, and lives `startLifetime`
// seconds; its size is `startSize` times `sizeOverLifetime` and its colour
// `startColor` times `colorOverLifetime`, both taken at its age as a
// fraction of its life (an empty curve or gradient changes nothing).
// Simulation runs in the per-frame hook on game time (real time with
// `useUnscaledTime`), so it rests while the object is inactive.
//
// Play, Stop, Clear and IsAlive act on the systems of the children too
// unless told otherwise, so an effect made of several systems is driven
// through its root.
#include <vector>

#include "platform/engine/curve.h"
#include "platform/engine/random.h"
#include "platform/engine/reflect.h"

namespace engine::particles {

struct ColorKey {
  float time = 0;
  Color color = Color::White();
  static void Reflect(TypeBuilder<ColorKey>& t) { t.Field("time", &ColorKey::time).Field("color", &ColorKey::color); }
};

struct AlphaKey {
  float time = 0;
  float alpha = 1;
  static void Reflect(TypeBuilder<AlphaKey>& t) { t.Field("time", &AlphaKey::time).Field("alpha", &AlphaKey::alpha); }
};

// Colour keys and alpha keys over 0..1, blended linearly and held outside
// the keys; no keys: white, opaque.
struct Gradient {
  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;
  Color Evaluate(float t) const;
  static void Reflect(TypeBuilder<Gradient>& t) {
    t.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
  }
};

// Where particles start: inside a sphere moving outwards, or on a disc
// (in the local X-Y plane) moving within `shapeAngle` degrees of local +Z.
// A radius of 0 emits from the centre.
enum class EmitterShape { Sphere, Cone };
// Local: particles move with the system's object. World: they stay where
// they were emitted.
enum class SimulationSpace { Local, World };

struct Particle {
  Vector3 position{0, 0, 0};  // in the simulation space
  Vector3 velocity{0, 0, 0};
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  float size = 1;
  Color startColor = Color::White();
  Color color = Color::White();
};

class ParticleSystem final : public Behaviour {
 public:
  static void Reflect(TypeBuilder<ParticleSystem>& t);
  GARRISON_TYPE_NAME(ParticleSystem)

  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the object is enabled
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  float gravityModifier = 0;  // times (0, -9.81, 0)
  int maxParticles = 1000;
  float rateOverTime = 10;
  EmitterShape shape = EmitterShape::Cone;
  float shapeAngle = 25;
  float shapeRadius = 1;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;
  AnimationCurve sizeOverLifetime;
  Gradient colorOverLifetime;
  int randomSeed = 0;  // 0: a seed of its own per system

  void Play(bool withChildren = true);
  // Stops emitting; the particles alive live on, or go at once with `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  // Removes every particle (the system goes on playing if it was).
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not (within maxParticles).
  void Emit(int count);
  // Moves the simulation on by `seconds` (the per-frame hook does this).
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Playing or holding live particles (itself and, when asked, its children).
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current cycle.
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // A particle's position in world space.
  Vector3 WorldPosition(const Particle& p) const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<ParticleSystem*> Systems(bool withChildren) const;
  RandomStream& Rng();
  void EmitOne();

  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  std::vector<Particle> particles_;
  RandomStream rng_;
  bool seeded_ = false;
};

}  // namespace engine::particles

GARRISON_ENUM_NAMES(engine::particles::EmitterShape, {"Sphere", engine::particles::EmitterShape::Sphere},
                    {"Cone", engine::particles::EmitterShape::Cone});
GARRISON_ENUM_NAMES(engine::particles::SimulationSpace, {"Local", engine::particles::SimulationSpace::Local},
                    {"World", engine::particles::SimulationSpace::World});
