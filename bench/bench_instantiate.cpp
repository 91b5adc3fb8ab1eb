// Cost of instantiating a 50-object prefab (a root with 7 branches of 7
// objects, each with a behaviour holding numbers, a list and references into
// the tree), and destroying the copy again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"

namespace {

// Holds one field of each kind to be copied: a number, a string, a vector, a list, and references
// to an object and to a component.
class BenchPart : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<BenchPart>& t) {
    t.Field("speed", &BenchPart::speed).Field("label", &BenchPart::label).Field("offset", &BenchPart::offset);
    t.Field("root", &BenchPart::root).Field("next", &BenchPart::next).Field("path", &BenchPart::path);
  }
  GARRISON_TYPE_NAME(BenchPart)
  float speed = 1;
  std::string label;
  engine::Vector3 offset{0, 0, 0};
  engine::Ref<engine::GameObject> root;
  engine::Ref<BenchPart> next;
  std::vector<engine::Vector3> path;
};
GARRISON_REGISTER_COMPONENT(BenchPart);

// Builds the root and 7 x 7 parts, 50 objects in all, each with a BenchPart.
engine::GameObject* BuildPrefab(engine::Engine& e) {
  engine::GameObject* root = e.CreateObject("Root");
  std::vector<BenchPart*> parts{root->AddComponent<BenchPart>()};
  for (int b = 0; b < 7; ++b) {
    engine::Transform* parent = root->transform();
    for (int d = 0; d < 7; ++d) {
      engine::GameObject* g = e.CreateObject("Part" + std::to_string(b) + "_" + std::to_string(d));
      g->transform()->SetParent(parent, false);
      g->transform()->SetLocalPosition({0, 0, 1});
      parts.push_back(g->AddComponent<BenchPart>());
      // The next part hangs under this one, so a branch is a chain seven deep, not seven siblings.
      // With one unit of z per step, its tip lies 7 units from the root.
      parent = g->transform();
    }
  }
  // A second pass, because next may point to a part created later. The links form a ring: part 0
  // points to part 1, and part 49 to (49 + 1) % 50, the root's own part.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parts[i]->root = root;
    parts[i]->next = parts[(i + 1) % parts.size()];
    parts[i]->label = "part";
    parts[i]->path = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  }
  root->SetActive(false);  // a template: the copies are activated, not it
  return root;
}

// The template and the parent are made once, outside the timed loop.
void BM_Instantiate50ObjectPrefab(benchmark::State& state) {
  engine::Engine e;
  engine::GameObject* prefab = BuildPrefab(e);
  engine::Transform* parent = e.CreateObject("Parent")->transform();
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(prefab, engine::Vector3(1, 2, 3), engine::IdentityQuaternion(), parent);
    copy->SetActive(true);  // creation and enable hooks
    benchmark::DoNotOptimize(copy);
    // Destroying within the iteration keeps copies from piling up under the parent, and makes the
    // removal part of the measured time.
    e.DestroyImmediate(copy);
  }
  // Counts objects, not copies, so the rate is per object. The 50 must follow the loop bounds in
  // BuildPrefab.
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Instantiate50ObjectPrefab);

}  // namespace
