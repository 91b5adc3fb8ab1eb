/*
 * Checks that full names keep their namespaces while short names drop only those in front of the
 * type itself.
 */
#include "platform/engine/demangle.h"

#include <gtest/gtest.h>

#include <map>

namespace outer::inner {
struct Hud {};
template <class T>
struct Box {};
}  // namespace outer::inner
struct Plain {};

namespace engine {
namespace {

TEST(Demangle, QualifiedAndShortNames) {
  EXPECT_EQ(DemangledName(typeid(outer::inner::Hud)), "outer::inner::Hud");
  EXPECT_EQ(ShortTypeName(typeid(outer::inner::Hud)), "Hud");
  EXPECT_EQ(ShortTypeName(typeid(Plain)), "Plain");
  EXPECT_EQ(ShortTypeName(typeid(int)), "int");
  // A template keeps its arguments, namespaces and all.
  EXPECT_EQ(ShortTypeName(typeid(outer::inner::Box<outer::inner::Hud>)), "Box<outer::inner::Hud>");
  // Only the start of the name is compared, since the remaining template arguments of std::map are
  // spelled differently between standard libraries.
  EXPECT_EQ(ShortTypeName(typeid(std::map<int, int>)).rfind("map<int, int", 0), 0u);
}

}  // namespace
}  // namespace engine
