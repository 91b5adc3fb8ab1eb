#pragma once
// Game files for tests: records with a given number of unlock nodes, and a
// game file built record by record the way another writer could lay it out,
// with switches that each break one rule.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/persistence/save_data.h"
#include "game/persistence/save_format.h"
#include "platform/nrbf/encoder.h"
#include "platform/nrbf/type_name.h"

namespace garrison::persistence::testing {

// A game with `nodes` unlock nodes "pad_0", "pad_1", ...; every other one
// unlocked, each with some coins paid.
inline std::unique_ptr<SaveData> MakeSave(int nodes) {
  auto d = std::make_unique<SaveData>();
  d->Resources = {1234, 56, 7, 3};
  d->Progress = {2, 9, -1};
  for (int i = 0; i < nodes; ++i) {
    auto n = std::make_shared<UnlockNode>(i * 25);
    n->IsUnlocked.SetValue(i % 2 == 1);
    d->Unlocks.Nodes.Add("pad_" + std::to_string(i), n);
  }
  return d;
}

// What the tests compare: every saved value, in order.
inline std::string Describe(const SaveData& d) {
  std::string s = std::to_string(d.Resources.Coins) + "," + std::to_string(d.Resources.GoldCoins) + "," +
                  std::to_string(d.Resources.fixStateLeftMoney) + "," + std::to_string(d.Resources.currentFixedIndex) +
                  "|" + std::to_string(d.Progress.SceneLevel) + "," + std::to_string(d.Progress.PlayerProgressLevel) +
                  "," + std::to_string(d.Progress.TutorialStage) + "|";
  for (const auto& r : d.Unlocks.Nodes.Records())
    s += r.Key + "=" + (r.Value->IsUnlocked.Value() ? "open:" : "shut:") + std::to_string(r.Value->Money.Value()) + ";";
  return s;
}

inline const LibraryNames kOtherLibraries{"Field.Build, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null",
                                          "Runtime2, Version=2.0.0.0, Culture=en-GB, PublicKeyToken=00112233aabbccdd"};

// Each switch breaks one rule of the game file.
struct HandBuiltOptions {
  std::int32_t size = 3;         // the list's _size (the array holds 4)
  bool duplicateKey = false;     // the third key repeats the first
  bool nullKey = false;          // the second key is null
  bool nullPair = false;         // the second array slot is null
  bool nullStoredValue = false;  // the first node's IsUnlocked is null
  bool nullNodes = false;        // UnlockData.Nodes is null
  bool nullResources = false;    // SaveData.Resources is null
  bool callbackSet = false;      // a StoredValue's OnValueChanged holds a record
  std::string nodeClass = stream_names::kUnlockNode;
};

// Three nodes "gate", "" and a Unicode key, written under other library
// names, with an inline record, references to records that come later,
// reused layouts, a member declared as a system class where our writer
// declares a class, and the list as a system class holding a binary array.
inline std::vector<std::uint8_t> HandBuiltGameFile(const HandBuiltOptions& o = {}) {
  using namespace engine::nrbf;
  const std::string& game = kOtherLibraries.game;
  const std::string& core = kOtherLibraries.core;
  const std::string str = QualifiedName("System.String", core);
  const std::string node = QualifiedName(o.nodeClass, game);
  const std::string dict = GenericName("StoredDictionary`2", {str, node});
  const std::string pair = GenericName("StoredDictionary`2+KeyValuePair", {str, node});
  const std::string list = GenericName("System.Collections.Generic.List`1", {QualifiedName(pair, game)});
  const std::string callback = GenericName(
      "System.Action`1", {QualifiedName(GenericName("System.Collections.Generic.Dictionary`2", {str, node}), core)});
  const std::string boolValue = GenericName("StoredValue`1", {QualifiedName("System.Boolean", core)});
  const std::string intValue = GenericName("StoredValue`1", {QualifiedName("System.Int32", core)});
  auto i32 = [](const char* name) { return MemberDecl{name, BinaryType::Primitive, PrimitiveType::Int32, {}, 0}; };
  const std::int32_t L = 2;

  Encoder e;
  e.Header(1).Library(L, game);
  std::vector<MemberDecl> saveData = {{"Resources", BinaryType::Class, {}, stream_names::kResourcesData, L},
                                      {"Progress", BinaryType::SystemClass, {}, stream_names::kProgressData, 0},
                                      {"Unlocks", BinaryType::Class, {}, stream_names::kUnlockData, L}};
  e.ClassWithMembersAndTypes(1, stream_names::kSaveData, saveData, L);
  if (o.nullResources) {
    e.Null();
  } else {
    std::vector<MemberDecl> res = {i32("Coins"), i32("GoldCoins"), i32("fixStateLeftMoney"), i32("currentFixedIndex")};
    e.ClassWithMembersAndTypes(3, stream_names::kResourcesData, res, L).I32(120).I32(7).I32(30).I32(2);
  }
  e.Reference(4).Reference(5);
  std::vector<MemberDecl> progress = {i32("SceneLevel"), i32("PlayerProgressLevel"), i32("TutorialStage")};
  e.ClassWithMembersAndTypes(4, stream_names::kProgressData, progress, L).I32(3).I32(12).I32(-1);
  std::vector<MemberDecl> unlockData = {{"Nodes", BinaryType::Class, {}, dict, L}};
  e.ClassWithMembersAndTypes(5, stream_names::kUnlockData, unlockData, L);
  if (o.nullNodes)
    e.Null();
  else
    e.Reference(6);
  std::vector<MemberDecl> dictionary = {{"items", BinaryType::SystemClass, {}, list, 0},
                                        {"OnCollectionChanged", BinaryType::SystemClass, {}, callback, 0}};
  e.ClassWithMembersAndTypes(6, dict, dictionary, L).Reference(7).Null();
  std::vector<MemberDecl> listDecl = {{"_items", BinaryType::Class, {}, pair + "[]", L}, i32("_size"), i32("_version")};
  e.SystemClassWithMembersAndTypes(7, list, listDecl).Reference(8).I32(o.size).I32(11);
  e.Array(8, 4, BinaryType::Class, pair, L).Reference(9);
  if (o.nullPair)
    e.Null();
  else
    e.Reference(10);
  e.Reference(11).Null();
  std::vector<MemberDecl> pairDecl = {{"Key", BinaryType::String, {}, {}, 0},
                                      {"Value", BinaryType::Class, {}, node, L}};
  e.ClassWithMembersAndTypes(9, pair, pairDecl, L).String(12, "gate").Reference(13);
  e.ClassWithId(10, 9);
  if (o.nullKey)
    e.Null();
  else
    e.String(14, "");
  e.Reference(15);
  e.ClassWithId(11, 9);
  if (o.duplicateKey)
    e.Reference(12);
  else
    e.String(16, "\xC3\xA9t\xC3\xA9-\xE9\x96\x80");
  e.Reference(17);
  std::vector<MemberDecl> nodeDecl = {{"IsUnlocked", BinaryType::Class, {}, boolValue, L},
                                      {"Money", BinaryType::SystemClass, {}, intValue, 0}};
  e.ClassWithMembersAndTypes(13, o.nodeClass, nodeDecl, L);
  if (o.nullStoredValue)
    e.Null();
  else
    e.Reference(18);
  e.Reference(19);
  e.ClassWithId(15, 13).Reference(20).Reference(21);
  e.ClassWithId(17, 13).Reference(22).Reference(23);
  std::vector<MemberDecl> boolDecl = {{"value", BinaryType::Primitive, PrimitiveType::Boolean, {}, 0},
                                      {"OnValueChanged",
                                       BinaryType::SystemClass,
                                       {},
                                       GenericName("System.Action`1", {QualifiedName("System.Boolean", core)}),
                                       0}};
  std::vector<MemberDecl> intDecl = {{"value", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
                                     {"OnValueChanged",
                                      BinaryType::SystemClass,
                                      {},
                                      GenericName("System.Action`1", {QualifiedName("System.Int32", core)}),
                                      0}};
  e.ClassWithMembersAndTypes(18, boolValue, boolDecl, L).U8(1);
  if (o.callbackSet)
    e.Reference(19);
  else
    e.Null();
  e.ClassWithMembersAndTypes(19, intValue, intDecl, L).I32(500).Null();
  e.ClassWithId(20, 18).U8(0).Null();
  e.ClassWithId(21, 19).I32(0).Null();
  e.ClassWithId(22, 18).U8(1).Null();
  e.ClassWithId(23, 19).I32(75).Null();
  return e.End().Take();
}

// How HandBuiltGameFile() reads, in Describe's form.
inline const char* kHandBuiltDescription =
    "120,7,30,2|3,12,-1|gate=open:500;=shut:0;\xC3\xA9t\xC3\xA9-\xE9\x96\x80=open:75;";

}  // namespace garrison::persistence::testing
