#pragma once
// Test helpers for code that walks agents: a flat baked area with boxes.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"

namespace engine::navigation::testing {

// Builds static boxes first, then bakes a surface over them (the bake reads
// the scene's colliders when the surface wakes).
struct NavigationScene {
  Engine& engine;
  explicit NavigationScene(Engine& e) : engine(e) {}

  GameObject* Object(const std::string& name, const Vector3& at = vec::zero) {
    GameObject* g = engine.CreateObject(name);
    g->transform()->SetPosition(at);
    return g;
  }
  BoxCollider* Wall(const std::string& name, const Vector3& centre, const Vector3& size) {
    auto* c = Object(name, centre)->AddComponent<BoxCollider>();
    c->SetSize(size);
    return c;
  }
  // A square surface of edge `size` around `centre`, baked for `agentRadius`.
  NavMeshSurface* Surface(float size = 20, const Vector3& centre = vec::zero, float agentRadius = 0.5f) {
    GameObject* g = engine.CreateObject("Surface");
    g->SetActive(false);
    g->transform()->SetPosition(centre);
    auto* s = g->AddComponent<NavMeshSurface>();
    s->SetSize({size, 4, size});
    s->SetAgentRadius(agentRadius);
    g->SetActive(true);
    return s;
  }
  NavMeshAgent* Agent(const std::string& name, const Vector3& at, int priority = 50) {
    auto* a = Object(name, at)->AddComponent<NavMeshAgent>();
    a->SetAvoidancePriority(priority);
    return a;
  }
};

}  // namespace engine::navigation::testing
