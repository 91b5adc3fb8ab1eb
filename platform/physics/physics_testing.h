#pragma once
// Shared pieces of the physics tests: a behaviour that writes every trigger
// hook into a journal, and a fixture that builds small scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/physics/physics.h"

namespace engine::physics::testing {

using Journal = std::vector<std::string>;

// Writes "<object>.Enter(<other object>)" / ".Exit(...)".
class TriggerRecorder : public Behaviour {
 public:
  explicit TriggerRecorder(Journal* journal) : journal_(journal) {}
  void OnTriggerEnter(Collider* other) override { Note("Enter", other); }
  void OnTriggerExit(Collider* other) override { Note("Exit", other); }

 private:
  void Note(const char* what, Collider* other) {
    journal_->push_back(gameObject()->name() + "." + what + "(" + other->gameObject()->name() + ")");
  }
  Journal* journal_;
};

// Reads field values the way scene loading does; fails with SceneDataError.
class ReadContext final : public LoadContext {
 public:
  GameObject* FindObjectById(const std::string&) override { return nullptr; }
  std::shared_ptr<const Asset> LoadAsset(const std::string&, const std::type_info&) override { return nullptr; }
  GameObject* LoadPrefab(const std::string&) override { return nullptr; }
  [[noreturn]] void Fail(const std::string& message) override { throw SceneDataError("test.json", path_, message); }
  void Push(const std::string& segment) override { path_ += "/" + segment; }
  void Pop() override { path_.erase(path_.rfind('/')); }

 private:
  std::string path_;
};

// A body kind of another module (like a navigation agent), here a disabled behaviour.
class FakeAgent : public Behaviour, public BodyMarker {};

struct PhysicsScene : ::testing::Test {
  Engine engine;
  PhysicsWorld& world = engine.Service<PhysicsWorld>();
  Journal journal;

  GameObject* Object(const std::string& name, const Vector3& at = vec::zero, GameObject* parent = nullptr) {
    GameObject* g = engine.CreateObject(name);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    g->transform()->SetLocalPosition(at);
    return g;
  }
  TriggerRecorder* Record(GameObject* g) { return g->AddComponent<TriggerRecorder>(&journal); }

  BoxCollider* Box(GameObject* g, const Vector3& size, bool trigger) {
    auto* c = g->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  SphereCollider* Sphere(GameObject* g, float radius, bool trigger) {
    auto* c = g->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return c;
  }
  // A recorded kinematic object with a sphere.
  SphereCollider* Mover(const std::string& name, const Vector3& at, float radius, bool trigger) {
    GameObject* g = Object(name, at);
    g->AddComponent<KinematicBody>();
    Record(g);
    return Sphere(g, radius, trigger);
  }
  Journal Take() { return std::exchange(journal, {}); }
};

}  // namespace engine::physics::testing
