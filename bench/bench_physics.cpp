// One trigger step with 2,000 colliders of which 500 move (goal: under 0.5 ms
// per step). The scene looks like a busy base: 1,000 static trigger pads and
// bank notes, 500 static walls and props, and 500 characters on kinematic
// bodies walking about, half with a solid capsule and half with a large
// trigger sphere. The time includes moving the 500 objects.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace {

struct Counter : engine::Behaviour {
  int* count = nullptr;
  void OnTriggerEnter(engine::Collider*) override { ++*count; }
  void OnTriggerExit(engine::Collider*) override { ++*count; }
};

void BM_TriggerStep2000Colliders500Moving(benchmark::State& state) {
  engine::Engine e;
  auto& world = e.Service<engine::physics::PhysicsWorld>();
  std::mt19937 rng(42);
  constexpr float kHalf = 60;  // a 120 m square
  std::uniform_real_distribution<float> pos(-kHalf, kHalf), size(0.3f, 2.5f), speed(-3, 3), angle(0, 360);
  int events = 0;

  for (int i = 0; i < 1500; ++i) {
    auto* g = e.CreateObject("static");
    g->transform()->SetPosition({pos(rng), 0.5f, pos(rng)});
    g->transform()->SetEulerAngles({0, angle(rng), 0});
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetSize({size(rng), i < 1000 ? 0.5f : 3.0f, size(rng)});
    box->SetIsTrigger(i < 1000);
  }
  struct Walker {
    engine::Transform* t;
    engine::Vector3 v;
  };
  std::vector<Walker> walkers;
  for (int i = 0; i < 500; ++i) {
    auto* g = e.CreateObject("walker");
    g->transform()->SetPosition({pos(rng), 1, pos(rng)});
    g->AddComponent<engine::KinematicBody>();
    g->AddComponent<Counter>()->count = &events;
    if (i % 2 == 0) {
      g->AddComponent<engine::CapsuleCollider>()->SetRadius(0.4f);
    } else {
      auto* s = g->AddComponent<engine::SphereCollider>();
      s->SetRadius(1.5f);
      s->SetIsTrigger(true);
    }
    walkers.push_back({g->transform(), {speed(rng), 0, speed(rng)}});
  }

  const float dt = 0.02f;
  auto move = [&] {
    for (Walker& w : walkers) {
      engine::Vector3 p = w.t->localPosition() + w.v * dt;
      if (p.x < -kHalf || p.x > kHalf) w.v.x = -w.v.x;
      if (p.z < -kHalf || p.z > kHalf) w.v.z = -w.v.z;
      w.t->SetLocalPosition(p);
    }
  };
  for (int i = 0; i < 10; ++i) {  // settle the first enters
    move();
    world.Step();
  }
  events = 0;
  std::int64_t steps = 0;
  for (auto _ : state) {
    move();
    world.Step();
    ++steps;
  }
  state.counters["colliders"] = static_cast<double>(world.liveColliderCount());
  state.counters["contacts"] = static_cast<double>(world.Contacts().size());
  state.counters["events/step"] = steps ? static_cast<double>(events) / static_cast<double>(steps) : 0;
}
BENCHMARK(BM_TriggerStep2000Colliders500Moving)->Unit(benchmark::kMicrosecond);

}  // namespace
