#pragma once
// A small schema and graph of the same shape as the game's save files
// (classes of a game library, a core-library list holding an array of
// records, strings, shared instances, a callback member that is always
// null), for the codec's own tests.
#include <string>

#include "platform/nrbf/graph.h"
#include "platform/nrbf/schema.h"
#include "platform/nrbf/type_name.h"

namespace engine::nrbf::testing {

inline const std::string kDemoLibrary = "DemoGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string kDemoCore = "DemoCore, Version=4.0.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef";

inline std::string SlotListName(const std::string& game = kDemoLibrary) {
  return GenericName("System.Collections.Generic.List`1", {QualifiedName("Demo.Slot", game)});
}

// `game` and `core` name the libraries, so tests can write the same graph
// under other names.
inline Schema MakeDemoSchema(const std::string& game = kDemoLibrary, const std::string& core = kDemoCore) {
  Schema s;
  const auto i32 = MemberType::Primitive(PrimitiveType::Int32);
  s.Add("Demo.Inventory", game,
        {{"Owner", MemberType::Class("Demo.Person", game), Presence::Required},
         {"Count", i32},
         {"Slots", MemberType::Class(SlotListName(game)), Presence::Required},
         {"Tag", MemberType::String(), Presence::Optional},
         {"Flag", MemberType::Primitive(PrimitiveType::Boolean)},
         {"Weight", MemberType::Primitive(PrimitiveType::Double)},
         {"OnChanged", MemberType::Class(GenericName("System.Action`1", {QualifiedName("System.Int32", core)})),
          Presence::AlwaysNull}});
  s.Add("Demo.Person", game,
        {{"Name", MemberType::String(), Presence::Required},
         {"Age", MemberType::Primitive(PrimitiveType::Int64)},
         {"Retired", MemberType::Primitive(PrimitiveType::Boolean)},
         {"OnRenamed", MemberType::Class("System.Action"), Presence::AlwaysNull}});
  s.Add(SlotListName(game), {},
        {{"_items", MemberType::Class("Demo.Slot[]", game), Presence::Required}, {"_size", i32}, {"_version", i32}});
  s.Add("Demo.Slot", game,
        {{"Label", MemberType::String()},
         {"Holder", MemberType::Class("Demo.Person", game)},
         {"Amount", MemberType::Primitive(PrimitiveType::Int16)}});
  s.Add("Demo.Link", game, {{"Next", MemberType::Class("Demo.Link", game)}});
  return s;
}

// An inventory with `slots` slots in an array of `capacity` (>= slots);
// every third slot is held by the owner (a shared instance), the others by
// nobody.
inline Graph MakeDemoGraph(const Schema& schema, int slots, int capacity) {
  Graph g(schema);
  Node* inv = g.NewObject("Demo.Inventory");
  Node* owner = g.NewObject("Demo.Person");
  (*owner)["Name"] = g.NewString("Ada \xC3\xA9\xE2\x82\xAC");
  (*owner)["Age"] = std::int64_t{36};
  Node* list = g.NewObject(*schema.Find(SlotListName()));
  Node* items = g.NewArray(*schema.Find("Demo.Slot"), static_cast<std::size_t>(capacity));
  for (int i = 0; i < slots; ++i) {
    Node* slot = g.NewObject("Demo.Slot");
    (*slot)["Label"] = g.NewString(i % 5 == 4 ? std::string() : "slot " + std::to_string(i));
    if (i % 3 == 0) (*slot)["Holder"] = owner;
    (*slot)["Amount"] = static_cast<std::int16_t>(i * 7 - 20);
    items->values()[static_cast<std::size_t>(i)] = slot;
  }
  (*list)["_items"] = items;
  (*list)["_size"] = slots;
  (*list)["_version"] = slots * 2;
  (*inv)["Owner"] = owner;
  (*inv)["Count"] = -12345;
  (*inv)["Slots"] = list;
  (*inv)["Tag"] = g.NewString("tag");
  (*inv)["Flag"] = true;
  (*inv)["Weight"] = 2.5;
  g.SetRoot(inv);
  return g;
}

}  // namespace engine::nrbf::testing

#include <sstream>
#include <unordered_map>

namespace engine::nrbf::testing {

// A text form of the graph reached from the root: each node numbered where
// first met, later meetings print only its number, so sharing shows.
inline std::string Dump(const Graph& g) {
  std::unordered_map<const Node*, int> seen;
  std::ostringstream out;
  auto value = [&](auto& self, const Value& v) -> void {
    std::visit(
        [&](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            out << "null";
          } else if constexpr (std::is_same_v<T, Node*>) {
            if (!x) {
              out << "null";
              return;
            }
            auto [it, added] = seen.emplace(x, static_cast<int>(seen.size()) + 1);
            out << '#' << it->second;
            if (!added) return;
            if (x->IsString()) {
              out << '"' << x->text() << '"';
              return;
            }
            out << (x->IsArray() ? " array of " : " ") << x->cls().canonicalName << '{';
            for (std::size_t i = 0; i < x->values().size(); ++i) {
              if (i) out << ',';
              if (x->IsObject()) out << x->cls().members[i].name << '=';
              self(self, x->values()[i]);
            }
            out << '}';
          } else if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::uint8_t>) {
            out << static_cast<int>(x);
          } else {
            out << x;
          }
        },
        v);
  };
  value(value, Value{g.root()});
  return out.str();
}

}  // namespace engine::nrbf::testing

#include "platform/nrbf/encoder.h"

namespace engine::nrbf::testing {

// The declarations of the demo classes as a stream states them.
inline std::vector<MemberDecl> PersonDecl() {
  return {{"Name", BinaryType::String, {}, {}, 0},
          {"Age", BinaryType::Primitive, PrimitiveType::Int64, {}, 0},
          {"Retired", BinaryType::Primitive, PrimitiveType::Boolean, {}, 0},
          {"OnRenamed", BinaryType::SystemClass, {}, "System.Action", 0}};
}

inline Encoder& PersonValues(Encoder& e, std::int32_t nameId, std::string_view name, std::int64_t age) {
  return e.String(nameId, name).Primitive(PrimitiveType::Int64, age).U8(0).Null();
}

// A stream as another writer might lay it out: references to records that
// come later, records nested inline, a library record between records and
// inside a member value, a class member declared as a system class, runs of
// nulls of both lengths, a string shared by reference and a reused layout.
inline std::vector<std::uint8_t> HandBuiltDemoStream() {
  Encoder e;
  const std::int32_t L = 2;
  e.Header(1).Library(L, kDemoLibrary);
  std::vector<MemberDecl> inventory = {{"Owner", BinaryType::Class, {}, "Demo.Person", L},
                                       {"Count", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
                                       {"Slots", BinaryType::SystemClass, {}, SlotListName(), 0},
                                       {"Tag", BinaryType::String, {}, {}, 0},
                                       {"Flag", BinaryType::Primitive, PrimitiveType::Boolean, {}, 0},
                                       {"Weight", BinaryType::Primitive, PrimitiveType::Double, {}, 0},
                                       {"OnChanged",
                                        BinaryType::SystemClass,
                                        {},
                                        GenericName("System.Action`1", {QualifiedName("System.Int32", kDemoCore)}),
                                        0}};
  e.ClassWithMembersAndTypes(1, "Demo.Inventory", inventory, L);
  e.Reference(5).I32(3).Reference(3).String(4, "t").U8(1).Primitive(PrimitiveType::Double, 0.25).Null();
  std::vector<MemberDecl> list = {{"_items", BinaryType::Class, {}, "Demo.Slot[]", L},
                                  {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
                                  {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, 0}};
  e.SystemClassWithMembersAndTypes(3, SlotListName(), list).Reference(6).I32(2).I32(9);
  e.ClassWithMembersAndTypes(5, "Demo.Person", PersonDecl(), L);
  PersonValues(e, 7, "P\xE2\x82\xAC", 70);
  e.Array(6, 300, BinaryType::Class, "Demo.Slot", L);
  std::vector<MemberDecl> slot = {{"Label", BinaryType::String, {}, {}, 0},
                                  {"Holder", BinaryType::SystemClass, {}, "Demo.Person", 0},
                                  {"Amount", BinaryType::Primitive, PrimitiveType::Int16, {}, 0}};
  // First element inline, after a library record that only this value uses.
  e.Library(14, "Unused, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  e.ClassWithMembersAndTypes(10, "Demo.Slot", slot, L)
      .String(11, "a")
      .Reference(5)
      .Primitive(PrimitiveType::Int16, std::int16_t{5});
  e.Reference(12).Nulls(200).Nulls(97).Null();
  e.Library(13, "Another, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
  e.ClassWithId(12, 10).Reference(11).Null().Primitive(PrimitiveType::Int16, std::int16_t{6});
  e.End();
  return e.Take();
}

}  // namespace engine::nrbf::testing
