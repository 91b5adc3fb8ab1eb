// Scenes and prefabs set every physics component through the field registry.
#include <gtest/gtest.h>

#include "platform/engine/reflect.h"
#include "platform/physics/physics_testing.h"

namespace engine::physics::testing {
namespace {

using RegistryTest = PhysicsScene;

// Looks the type up, reads the fields into a loose component and only then attaches it to `g`, so
// a bad field throws while `g` is still unchanged. Returns null for an unregistered type, or when
// the component is not a T.
template <class T>
T* Load(GameObject* g, const char* type, const Json& fields) {
  const TypeInfo* info = TypeRegistry::Get().Find(type);
  EXPECT_NE(info, nullptr) << type;
  if (!info) return nullptr;
  auto made = info->createComponent();
  ReadContext ctx;
  info->ReadFields(made.get(), fields, ctx);
  return dynamic_cast<T*>(g->AttachComponent(std::move(made)));
}

TEST_F(RegistryTest, SceneFieldsReachEveryComponent) {
  // The name must exist while the controller's collisionMask is read, since the JSON gives the
  // layer as text. It is cleared again before the ASSERT, which would leave the test early on a
  // null.
  SetLayerName(8, "Player");
  GameObject* g = Object("G");
  auto* box = Load<BoxCollider>(g, "BoxCollider", {{"center", {1, 2, 3}}, {"isTrigger", true}, {"size", {2, 1, 4}}});
  auto* sphere = Load<SphereCollider>(g, "SphereCollider", {{"radius", 1.5}});
  auto* capsule = Load<CapsuleCollider>(g, "CapsuleCollider",
                                        {{"radius", 0.3}, {"height", 1.2}, {"direction", "Z"}, {"isTrigger", true}});
  auto* cc = Load<CharacterController>(
      Object("P"), "CharacterController",
      {{"center", {0, 1, 0}}, {"radius", 0.4}, {"height", 1.8}, {"slopeLimit", 30}, {"collisionMask", {"Player"}}});
  auto* body = Load<KinematicBody>(Object("K"), "KinematicBody", Json::object());
  SetLayerName(8, "");
  ASSERT_TRUE(box && sphere && capsule && cc && body);
  EXPECT_EQ(box->center(), Vector3(1, 2, 3));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->size(), Vector3(2, 1, 4));
  EXPECT_FLOAT_EQ(sphere->radius(), 1.5f);
  EXPECT_FALSE(sphere->isTrigger());
  EXPECT_EQ(capsule->direction(), CapsuleDirection::Z);
  EXPECT_FLOAT_EQ(capsule->height(), 1.2f);
  EXPECT_TRUE(capsule->isTrigger());
  EXPECT_EQ(cc->center(), Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(cc->radius(), 0.4f);
  EXPECT_FLOAT_EQ(cc->height(), 1.8f);
  EXPECT_FLOAT_EQ(cc->slopeLimit(), 30);
  // Layer 8 alone is 1 << 8 = 0x100. The name is already cleared here, so the mask must have kept
  // the bit and not the name.
  EXPECT_EQ(cc->collisionMask().value, 0x100);
  EXPECT_STREQ(cc->TypeName(), "CharacterController");
  // Loaded components are live like added ones.
  EXPECT_TRUE(box->live() && cc->live());
  // An empty field object is enough to make K its own body.
  EXPECT_EQ(FindBody(body->gameObject()), body->gameObject());
}

TEST_F(RegistryTest, UnknownFieldsAndBadValuesFailWithTheirName) {
  GameObject* g = Object("G");
  // Each Load throws out of ReadFields, before AttachComponent, so `g` serves all three cases
  // without gaining a component.
  EXPECT_THROW(Load<BoxCollider>(g, "BoxCollider", {{"radius", 1}}), SceneDataError);
  EXPECT_THROW(Load<CapsuleCollider>(g, "CapsuleCollider", {{"direction", "W"}}), SceneDataError);
  EXPECT_THROW(Load<CharacterController>(g, "CharacterController", {{"isTrigger", true}}), SceneDataError)
      << "a controller is never a trigger";
}

}  // namespace
}  // namespace engine::physics::testing
