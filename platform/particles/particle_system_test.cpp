/*
 * Drives ParticleSystem both through whole engine frames and by direct Emit and Simulate calls,
 * checking emission counts, lifetimes, curves, motion and control of child systems. The fixture
 * hands out systems that are stopped, empty and motionless, so each test switches on only what it
 * measures.
 */
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace engine::particles {
namespace {

struct ParticlesTest : ::testing::Test {
  // A stopped system (set up before it may play).
  ParticleSystem* Make(const std::string& name = "Puff", GameObject* parent = nullptr) {
    GameObject* go = engine.CreateObject(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* ps = go->AddComponent<ParticleSystem>();
    // playOnAwake is true by default, so anything started while the component was being added is
    // undone before the flag is turned off.
    ps->Stop(false, true);
    ps->playOnAwake = false;
    ps->startSpeed = 0;
    return ps;
  }
  Engine engine;  // 1/60 s frames
};

TEST_F(ParticlesTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
  ParticleSystem* ps = Make();
  ps->rateOverTime = 10;
  ps->startLifetime = 0.5f;
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  engine.RunFrames(30);  // 0.5 s: 5 emitted, the first ones about to die
  EXPECT_EQ(ps->particleCount(), 5);
  // One particle every sixth frame, each living about thirty frames, leaves five alive at a time.
  engine.RunFrames(60);  // steady state: half a second's worth alive
  EXPECT_EQ(ps->particleCount(), 5);
  for (const Particle& p : ps->particles()) EXPECT_LT(p.age, 0.5f);
}

TEST_F(ParticlesTest, OneShotStopsEmittingAfterItsDurationAndEndsWithItsLastParticle) {
  ParticleSystem* ps = Make();
  ps->looping = false;
  ps->duration = 1;
  ps->rateOverTime = 10;
  ps->startLifetime = 0.5f;
  ps->Play();
  engine.RunFrames(60);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // particles still alive
  EXPECT_TRUE(ps->IsAlive());
  // The last particle can appear as late as frame 60 and lives 30 frames; the extra frame absorbs
  // rounding in the summed ages.
  engine.RunFrames(31);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  ps->Play();  // and again from the start
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST_F(ParticlesTest, EmitStopAndClear) {
  ParticleSystem* ps = Make();
  ps->maxParticles = 8;
  ps->startLifetime = 1;
  ps->Emit(5);  // works while stopped
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_FALSE(ps->isPlaying());
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 8);  // capped

  ps->Play();
  // No frame runs between Play and Stop, so nothing new is emitted and the count stays at 8.
  ps->Stop();  // particles live on
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 8);
  EXPECT_TRUE(ps->IsAlive());
  // A stopped system still ages its particles, which is why they run out here.
  engine.RunFrames(61);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Emit(3);
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleSystem* ps = Make();
  ps->startLifetime = 2;
  ps->startSize = 2;
  ps->startColor = Color(1, 0.5f, 1, 1);
  ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  ps->colorOverLifetime.colorKeys = {{0, Color(1, 1, 1)}, {1, Color(0, 0, 0)}};
  ps->colorOverLifetime.alphaKeys = {{0, 1}, {1, 0}};
  ps->Emit(1);
  // The system is not playing, so this step emits nothing and the one particle stays at index 0.
  // At age 1 of 2 the fraction is 0.5: size 2 * 0.5 = 1, green 0.5 * 0.5 = 0.25.
  ps->Simulate(1);  // half its life
  const Particle& p = ps->particles().at(0);
  EXPECT_NEAR(p.size, 1, 1e-4);
  EXPECT_NEAR(p.color.r, 0.5f, 1e-4);
  EXPECT_NEAR(p.color.g, 0.25f, 1e-4);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
}

TEST_F(ParticlesTest, ParticlesMoveAtTheirSpeedAndFallWithGravity) {
  ParticleSystem* ps = Make();
  ps->shape = EmitterShape::Cone;
  // With no angle and no radius the random draws cancel out, and the particle leaves the centre
  // straight along +Z.
  ps->shapeAngle = 0;
  ps->shapeRadius = 0;
  ps->startSpeed = 3;
  ps->startLifetime = 5;
  ps->gravityModifier = 1;
  ps->transform()->SetPosition({10, 0, 0});
  ps->Emit(1);
  ps->Simulate(1);
  const Vector3 w = ps->WorldPosition(ps->particles().at(0));
  EXPECT_NEAR(w.x, 10, 1e-4);
  // One step applies the whole second of gravity to the velocity before moving, hence 9.81 and not
  // half of it.
  EXPECT_NEAR(w.y, -9.81f, 1e-3);
  EXPECT_NEAR(w.z, 3, 1e-4);
}

TEST_F(ParticlesTest, RootDrivesTheSystemsOfItsChildren) {
  ParticleSystem* root = Make("Effect");
  ParticleSystem* smoke = Make("Smoke", root->gameObject());
  root->Play();
  EXPECT_TRUE(smoke->isPlaying());
  EXPECT_EQ(root->GetComponentInChildren<ParticleSystem>(), root);
  // Root is already playing, so this changes nothing; the next call then stops root but not its
  // child.
  root->Play(false);
  root->Stop(false);
  EXPECT_TRUE(smoke->isPlaying());
  EXPECT_TRUE(root->IsAlive());
  // No frame has run, so root holds no particles of its own and counted as alive above only
  // through its child.
  EXPECT_FALSE(root->IsAlive(false));
  root->Stop();
  EXPECT_FALSE(smoke->isPlaying());

  // Play on enable: a pooled effect plays each time it comes back.
  smoke->playOnAwake = true;
  // The Stop above ended smoke, so only being enabled again can set it playing.
  smoke->gameObject()->SetActive(false);
  smoke->gameObject()->SetActive(true);
  EXPECT_TRUE(smoke->isPlaying());
}

}  // namespace
}  // namespace engine::particles
