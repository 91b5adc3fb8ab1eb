/*
 * Advances particle emitters by time steps: Update hands each frame's delta to Simulate, which
 * ages, moves and recolours the living particles, drops the expired ones, and only then works out
 * how many new ones are due and passes that number to Emit. Two flags carry the state. A one-shot
 * drops emitting_ when its duration is over but keeps playing_ until its last particle is gone.
 * Fractions of a particle are carried between steps in emitDebt_, which keeps the rate independent
 * of the frame length.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace engine::particles {

GARRISON_REGISTER_COMPONENT(ParticleSystem);

namespace {
// The keys must not be empty, because front() is read unchecked; Evaluate tests for that first.
// Sorting pointers lets keys be stored in any order without copying or changing them. The sort is
// stable, so two keys at the same time make a hard step: t exactly there takes the first stored,
// anything just above starts from the second.
template <class Key, class Get, class Mix>
auto Blend(const std::vector<Key>& keys, float t, Get get, Mix mix) {
  std::vector<const Key*> sorted;
  for (auto& k : keys) sorted.push_back(&k);
  std::stable_sort(sorted.begin(), sorted.end(), [](const Key* a, const Key* b) { return a->time < b->time; });
  if (t <= sorted.front()->time) return get(*sorted.front());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const Key& a = *sorted[i - 1];
    const Key& b = *sorted[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      // With keys at 0.2 and 0.6, t = 0.3 gives (0.3 - 0.2) / 0.4 = 0.25 of the way from a to b.
      return mix(get(a), get(b), span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return get(*sorted.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  Color c = Color::White();
  if (!colorKeys.empty())
    c = Blend(colorKeys, t, [](const ColorKey& k) { return k.color; },
              [](const Color& a, const Color& b, float f) { return Lerp(a, b, f); });
  // Alpha comes from the alpha keys alone; whatever alpha the colour keys hold is overwritten
  // here.
  c.a = alphaKeys.empty() ? 1.0f
                          : Blend(alphaKeys, t, [](const AlphaKey& k) { return k.alpha; },
                                  [](float a, float b, float f) { return a + (b - a) * f; });
  return c;
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("randomSeed", &ParticleSystem::randomSeed);
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) const {
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  return GetComponentsInChildren<ParticleSystem>(true);
}

RandomStream& ParticleSystem::Rng() {
  if (!seeded_) {
    // Instance ids follow creation order, so runs with the same script repeat.
    const auto id = static_cast<std::uint32_t>(InstanceId() * 2654435761u);
    // Seeding happens once, at the first draw. A later change to randomSeed has no effect, and
    // playing again carries on with the same stream instead of repeating it.
    rng_.Seed(randomSeed != 0 ? static_cast<std::uint32_t>(randomSeed) : id);
    seeded_ = true;
  }
  return rng_;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Systems(withChildren)) {
    // A system that is still emitting keeps its place in the cycle. A one-shot that has finished
    // emitting but has particles left does restart, and those particles stay.
    if (s->playing_ && s->emitting_) continue;
    s->playing_ = s->emitting_ = true;
    s->time_ = 0;
    s->emitDebt_ = 0;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* s : Systems(withChildren)) {
    s->playing_ = s->emitting_ = false;
    s->emitDebt_ = 0;
    if (clear) s->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Systems(withChildren)) s->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (ParticleSystem* s : Systems(withChildren))
    if (s->playing_ || !s->particles_.empty()) return true;
  return false;
}

void ParticleSystem::OnEnable() {
  // Starts this system alone; each child follows its own playOnAwake.
  if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Emit(int count) {
  // Particles over the cap are dropped, not postponed. A count of zero or less does nothing.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  RandomStream& r = Rng();
  Vector3 pos{0, 0, 0}, dir{0, 0, 1};
  if (shape == EmitterShape::Sphere) {
    dir = r.OnUnitSphere();
    pos = dir * (shapeRadius * r.Value());
  } else {
    const Vector2 disc = r.InsideUnitCircle() * shapeRadius;
    pos = {disc.x, disc.y, 0};
    // A direction within the cone around +Z.
    const float spread = std::clamp(shapeAngle, 0.0f, 90.0f) * kDeg2Rad;
    // The square root keeps directions from crowding around the axis: a draw of 0.25 already tilts
    // by half the spread, 12.5 of 25 degrees.
    const float tilt = spread * std::sqrt(r.Value());
    const float turn = r.Range(0.0f, 360.0f) * kDeg2Rad;
    dir = {std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
  }
  Particle p;
  p.velocity = dir * startSpeed;
  p.position = pos;
  // Converted once, at birth, so later movement of the object no longer affects the particle.
  // Local particles are converted on reading, in WorldPosition.
  if (simulationSpace == SimulationSpace::World && transform()) {
    p.position = transform()->TransformPoint(pos);
    p.velocity = transform()->TransformDirection(p.velocity);
  }
  // The lower bound keeps the division by lifetime in Simulate away from zero.
  p.lifetime = std::max(startLifetime, 1e-4f);
  p.startSize = p.size = startSize;
  p.startColor = p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age, move and fade what is alive.
  const Vector3 gravity = Vector3{0, -9.81f, 0} * gravityModifier;
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the result depends on the step size: a single
    // one-second step at modifier 1 drops a resting particle by the full 9.81 units.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = p.startSize * (sizeOverLifetime.length() > 0 ? sizeOverLifetime.Evaluate(f) : 1.0f);
    const Color g = colorOverLifetime.Evaluate(f);
    p.color = Color(p.startColor.r * g.r, p.startColor.g * g.g, p.startColor.b * g.b, p.startColor.a * g.a);
  }
  // Removal comes before emission so that the freed places count towards maxParticles in this same
  // step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // Emit for the part of the step that lies within the duration.
  if (emitting_) {
    float emitTime = dt;
    if (!looping && time_ + dt >= duration - 1e-5f) {  // float sums of frame steps fall just short
      // At time 0.9 of a 1 second one-shot, a 0.2 step emits for the remaining 0.1 only.
      emitTime = std::max(0.0f, duration - time_);
      emitting_ = false;
    }
    time_ += dt;
    if (looping && duration > 0) time_ = std::fmod(time_, duration);
    emitDebt_ += std::max(0.0f, rateOverTime) * emitTime;
    // At 10 per second and 1/60 second frames the debt grows by about 0.167, so a particle is due
    // every sixth frame. The small addend accepts a sum that rounding left just under a whole
    // number.
    const int due = static_cast<int>(std::floor(emitDebt_ + 1e-4f));
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a one-shot has run out
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == SimulationSpace::Local && transform() ? transform()->TransformPoint(p.position)
                                                                  : p.position;
}

}  // namespace engine::particles
