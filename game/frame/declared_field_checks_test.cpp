// One table over every registered component type: each declared field
// check, broken on a component built as from scene data, is reported when it
// wakes with the file, the object and the field, and the component gets no
// hooks.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflect.h"

namespace garrison::frame {
namespace {

struct DeclaredCheck {
  const engine::TypeInfo* type;
  const engine::FieldInfo* field;
  const engine::FieldCheck* check;
};

std::vector<DeclaredCheck> AllDeclaredChecks() {
  std::vector<DeclaredCheck> out;
  for (const engine::TypeInfo* type : engine::TypeRegistry::Get().All()) {
    if (!type->isComponent || !type->createComponent) continue;
    for (const engine::FieldInfo* field : type->AllFields())
      for (const engine::FieldCheck& check : field->checks) out.push_back({type, field, &check});
  }
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<DeclaredCheck>& info) {
  static const char* kinds[] = {"Required", "Positive", "AtLeast", "NotEmpty"};
  std::string name = info.param.type->name + "_" + info.param.field->name + "_" +
                     kinds[static_cast<int>(info.param.check->kind)];
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

struct DeclaredFieldChecks : ::testing::TestWithParam<DeclaredCheck> {};

TEST_P(DeclaredFieldChecks, ABrokenFieldIsReportedWhenTheComponentWakes) {
  const DeclaredCheck& p = GetParam();
  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* g = engine.CreateObject("Probe");
  engine.BeginBatch();
  engine::Component* c = g->AttachComponent(p.type->createComponent(), false);
  c->SetDataFile(std::make_shared<const std::string>("scenes/table.json"));
  p.check->violate(static_cast<void*>(c));
  engine.EndBatch({g});

  const std::string expected = "scenes/table.json: /Probe: " + p.field->name + " " + p.check->Problem();
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, expected)) << expected;
  EXPECT_TRUE(c->fieldChecksFailed());
  EXPECT_FALSE(c->FieldsValid());
  engine.Frame();  // no hook runs, so nothing it would do can throw
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(Registered, DeclaredFieldChecks, ::testing::ValuesIn(AllDeclaredChecks()), CaseName);

}  // namespace
}  // namespace garrison::frame
