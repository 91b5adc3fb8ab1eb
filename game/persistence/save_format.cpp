/*
 * Converts the game and settings records to bytes and back by way of an object graph that the
 * codec writes and reads. The constructor describes each class of the graph once in schema_ and
 * keeps a pointer to each description, which the Write methods use to create objects. Reading
 * hands the same schema to the codec, then copies the members out by name, so a member's name must
 * match between the constructor, Write and the reading method. Unlock nodes shared between keys
 * stay shared in both directions.
 */
#include "game/persistence/save_format.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/nrbf/graph.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/type_name.h"
#include "platform/nrbf/writer.h"

namespace garrison::persistence {

namespace nrbf = engine::nrbf;
using nrbf::MemberType;
using nrbf::Presence;
using nrbf::PrimitiveType;

namespace {

MemberType Int32() { return MemberType::Primitive(PrimitiveType::Int32); }
MemberType Boolean() { return MemberType::Primitive(PrimitiveType::Boolean); }

// These three expect a graph the codec has already checked: std::get throws
// std::bad_variant_access, not FormatError, when the member holds another kind of value. Child
// also dereferences the pointer it finds, so it is used on required members only.
nrbf::Node& Child(const nrbf::Node& n, std::string_view member) { return *std::get<nrbf::Node*>(n[member]); }
std::int32_t Int(const nrbf::Node& n, std::string_view member) { return std::get<std::int32_t>(n[member]); }
bool Bool(const nrbf::Node& n, std::string_view member) { return std::get<bool>(n[member]); }

}  // namespace

// Names are built from the inside out, since a generic class name contains the library-qualified
// names of its arguments. The members of each class are listed in the order in which they are laid
// out in the file.
SaveFormat::SaveFormat(const LibraryNames& libraries) {
  using nrbf::GenericName;
  using nrbf::QualifiedName;
  const std::string& game = libraries.game;
  const std::string& core = libraries.core;
  const std::string string = QualifiedName("System.String", core);
  const std::string node = QualifiedName(stream_names::kUnlockNode, game);
  // Gives StoredDictionary`2[[System.String, core],[UnlockNode, game]], with the full library
  // names in place of core and game.
  const std::string dictionary = GenericName("StoredDictionary`2", {string, node});
  const std::string pair = GenericName("StoredDictionary`2+KeyValuePair", {string, node});
  const std::string list = GenericName("System.Collections.Generic.List`1", {QualifiedName(pair, game)});
  const std::string callback = GenericName(
      "System.Action`1", {QualifiedName(GenericName("System.Collections.Generic.Dictionary`2", {string, node}), core)});
  auto storedValue = [&](const char* type) { return GenericName("StoredValue`1", {QualifiedName(type, core)}); };
  auto valueCallback = [&](const char* type) {
    return MemberType::Class(GenericName("System.Action`1", {QualifiedName(type, core)}));
  };
  // Returns the address of the entry inside schema_, so entries have to stay where they are while
  // later classes are added.
  auto add = [&](std::string name, std::string library, std::vector<nrbf::MemberSchema> members) {
    return &schema_.Add(std::move(name), std::move(library), std::move(members));
  };

  saveData_ = add(stream_names::kSaveData, game,
                  {{"Resources", MemberType::Class(stream_names::kResourcesData, game), Presence::Required},
                   {"Progress", MemberType::Class(stream_names::kProgressData, game), Presence::Required},
                   {"Unlocks", MemberType::Class(stream_names::kUnlockData, game), Presence::Required}});
  resources_ =
      add(stream_names::kResourcesData, game,
          {{"Coins", Int32()}, {"GoldCoins", Int32()}, {"fixStateLeftMoney", Int32()}, {"currentFixedIndex", Int32()}});
  progress_ = add(stream_names::kProgressData, game,
                  {{"SceneLevel", Int32()}, {"PlayerProgressLevel", Int32()}, {"TutorialStage", Int32()}});
  unlockData_ =
      add(stream_names::kUnlockData, game, {{"Nodes", MemberType::Class(dictionary, game), Presence::Required}});
  // The callback member holds no saved data but is part of the class layout, so it is declared and
  // must be null; a file that sets it is refused.
  dictionary_ = add(dictionary, game,
                    {{"items", MemberType::Class(list), Presence::Required},
                     {"OnCollectionChanged", MemberType::Class(callback), Presence::AlwaysNull}});
  // The list is declared without a library, here and in the dictionary's items member. Only its
  // element type, the pair, is tied to the game library.
  list_ = add(list, {},
              {{"_items", MemberType::Class(pair + "[]", game), Presence::Required},
               {"_size", Int32()},
               {"_version", Int32()}});
  pair_ = add(pair, game,
              {{"Key", MemberType::String(), Presence::Required},
               {"Value", MemberType::Class(stream_names::kUnlockNode, game), Presence::Required}});
  unlockNode_ = add(stream_names::kUnlockNode, game,
                    {{"IsUnlocked", MemberType::Class(storedValue("System.Boolean"), game), Presence::Required},
                     {"Money", MemberType::Class(storedValue("System.Int32"), game), Presence::Required}});
  boolValue_ = add(storedValue("System.Boolean"), game,
                   {{"value", Boolean()}, {"OnValueChanged", valueCallback("System.Boolean"), Presence::AlwaysNull}});
  intValue_ = add(storedValue("System.Int32"), game,
                  {{"value", Int32()}, {"OnValueChanged", valueCallback("System.Int32"), Presence::AlwaysNull}});
  settings_ = add(stream_names::kSettingsData, game,
                  {{"SoundEnabled", Boolean()},
                   {"VibrationEnabled", Boolean()},
                   {"AutoQualitySettings", Boolean()},
                   {"QualitySettings", Int32()}});
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const SaveFormat& SaveFormat::Default() {
  static const SaveFormat format;
  return format;
}

// Builds the whole graph first and serializes it at the end. Each record becomes one object, and
// the unlock nodes are wrapped as they are in the file: unlock data, dictionary, list, then the
// array of pairs.
std::vector<std::uint8_t> SaveFormat::Write(const SaveData& data) const {
  nrbf::Graph g(schema_);
  nrbf::Node& root = *g.NewObject(*saveData_);

  nrbf::Node& res = *g.NewObject(*resources_);
  res["Coins"] = data.Resources.Coins;
  res["GoldCoins"] = data.Resources.GoldCoins;
  res["fixStateLeftMoney"] = data.Resources.fixStateLeftMoney;
  res["currentFixedIndex"] = data.Resources.currentFixedIndex;

  nrbf::Node& prog = *g.NewObject(*progress_);
  prog["SceneLevel"] = data.Progress.SceneLevel;
  prog["PlayerProgressLevel"] = data.Progress.PlayerProgressLevel;
  prog["TutorialStage"] = data.Progress.TutorialStage;

  const UnlockNodes& nodes = data.Unlocks.Nodes;
  // The array is as long as the dictionary's capacity, not its count: 5 nodes with a capacity of 8
  // fill slots 0 to 4 and leave 5 to 7 null.
  nrbf::Node& items = *g.NewArray(*pair_, nodes.Capacity());
  // A node held under two keys is one object in memory and in the file.
  std::unordered_map<const UnlockNode*, nrbf::Node*> written;
  written.reserve(nodes.Count());
  std::size_t i = 0;
  for (const auto& record : nodes.Records()) {
    nrbf::Node& pair = *g.NewObject(*pair_);
    pair["Key"] = g.NewString(record.Key);
    if (const UnlockNode* n = record.Value.get()) {
      // The first pair that holds a node creates its objects and fills in the map entry; a later
      // pair with the same node finds the entry and points to the same object. Nothing is inserted
      // into the map in between, so the iterator stays valid.
      auto [it, added] = written.try_emplace(n, nullptr);
      if (added) {
        nrbf::Node& out = *g.NewObject(*unlockNode_);
        nrbf::Node& unlocked = *g.NewObject(*boolValue_);
        unlocked["value"] = n->IsUnlocked.Value();
        nrbf::Node& money = *g.NewObject(*intValue_);
        money["value"] = static_cast<std::int32_t>(n->Money.Value());
        out["IsUnlocked"] = &unlocked;
        out["Money"] = &money;
        it->second = &out;
      }
      pair["Value"] = it->second;
    }  // a null node stays null, which the writer refuses
    items.values()[i++] = &pair;
  }
  nrbf::Node& list = *g.NewObject(*list_);
  list["_items"] = &items;
  list["_size"] = static_cast<std::int32_t>(nodes.Count());
  // The version is carried along with the capacity, so a save that is read and written again
  // unchanged gives the same bytes.
  list["_version"] = nodes.Version();
  nrbf::Node& dictionary = *g.NewObject(*dictionary_);
  dictionary["items"] = &list;
  nrbf::Node& unlocks = *g.NewObject(*unlockData_);
  unlocks["Nodes"] = &dictionary;

  root["Resources"] = &res;
  root["Progress"] = &prog;
  root["Unlocks"] = &unlocks;
  g.SetRoot(&root);
  return nrbf::Write(g);
}

std::vector<std::uint8_t> SaveFormat::Write(const SettingsData& data) const {
  nrbf::Graph g(schema_);
  nrbf::Node& root = *g.NewObject(*settings_);
  root["SoundEnabled"] = data.SoundEnabled;
  root["VibrationEnabled"] = data.VibrationEnabled;
  root["AutoQualitySettings"] = data.AutoQualitySettings;
  root["QualitySettings"] = data.QualitySettings;
  g.SetRoot(&root);
  return nrbf::Write(g);
}

// Fills a new record from the graph and checks what the schema cannot express: the pair count
// against the array length, null pairs within that count, and repeated keys. An exception leaves
// no partly read record with the caller.
std::unique_ptr<SaveData> SaveFormat::ReadSaveData(std::span<const std::uint8_t> bytes) const {
  // The codec has checked every class, member type and required record.
  nrbf::Graph g = nrbf::Read(bytes, schema_, saveData_->name);
  const nrbf::Node& root = *g.root();
  auto data = std::make_unique<SaveData>();

  const nrbf::Node& res = Child(root, "Resources");
  data->Resources.Coins = Int(res, "Coins");
  data->Resources.GoldCoins = Int(res, "GoldCoins");
  data->Resources.fixStateLeftMoney = Int(res, "fixStateLeftMoney");
  data->Resources.currentFixedIndex = Int(res, "currentFixedIndex");

  const nrbf::Node& prog = Child(root, "Progress");
  data->Progress.SceneLevel = Int(prog, "SceneLevel");
  data->Progress.PlayerProgressLevel = Int(prog, "PlayerProgressLevel");
  data->Progress.TutorialStage = Int(prog, "TutorialStage");

  const nrbf::Node& list = Child(Child(Child(root, "Unlocks"), "Nodes"), "items");
  const nrbf::Node& items = Child(list, "_items");
  const std::int32_t size = Int(list, "_size");
  const std::size_t capacity = items.values().size();
  // Has to come before the casts to size_t below, where a negative size would become a huge
  // reservation. An array of 4 slots allows 0 to 4; a size of 4 is a full list.
  if (size < 0 || static_cast<std::size_t>(size) > capacity)
    throw nrbf::FormatError("_size " + std::to_string(size) + " outside 0 ... " + std::to_string(capacity));

  std::vector<UnlockNodes::KeyValuePair> records;
  records.reserve(static_cast<std::size_t>(size));
  // The views point at key text owned by the graph, which outlives this set; the records take
  // their own copies of the keys.
  std::unordered_set<std::string_view> keys;
  std::unordered_map<const nrbf::Node*, std::shared_ptr<UnlockNode>> read;
  for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i) {
    // An empty slot holds no Node* at all, so get_if returns null for it; the second test covers a
    // null pointer stored as a node. Slots from size onwards are not looked at.
    const nrbf::Node* const* slot = std::get_if<nrbf::Node*>(&items.values()[i]);
    if (!slot || !*slot)
      throw nrbf::FormatError("pair " + std::to_string(i) + " of " + std::to_string(size) + " is null");
    const nrbf::Node& pair = **slot;
    const std::string& key = Child(pair, "Key").text();
    // Only the first 100 bytes of the key go into the message, which keeps it short for a damaged
    // file.
    if (!keys.insert(key).second) throw nrbf::FormatError("key \"" + key.substr(0, 100) + "\" stands twice");
    const nrbf::Node* nodeRecord = &Child(pair, "Value");
    // Looked up by the address of the graph object, not by its contents: two pairs that refer to
    // one object get the same shared node, while two equal but separate objects stay separate.
    auto [it, added] = read.try_emplace(nodeRecord);
    if (added) {
      auto node = std::make_shared<UnlockNode>(Int(Child(*nodeRecord, "Money"), "value"));
      node->IsUnlocked = StoredValue<bool>(Bool(Child(*nodeRecord, "IsUnlocked"), "value"));
      it->second = std::move(node);
    }
    records.emplace_back(key, it->second);
  }
  // Restoring capacity and version, not just the pairs, lets the next Write produce an array of
  // the same length.
  data->Unlocks.Nodes = UnlockNodes::Restore(std::move(records), capacity, Int(list, "_version"));
  return data;
}

// The expected root class is passed to the codec, so a game file given here is refused instead of
// being read as settings.
std::unique_ptr<SettingsData> SaveFormat::ReadSettingsData(std::span<const std::uint8_t> bytes) const {
  nrbf::Graph g = nrbf::Read(bytes, schema_, settings_->name);
  const nrbf::Node& root = *g.root();
  auto data = std::make_unique<SettingsData>();
  data->SoundEnabled = Bool(root, "SoundEnabled");
  data->VibrationEnabled = Bool(root, "VibrationEnabled");
  data->AutoQualitySettings = Bool(root, "AutoQualitySettings");
  data->QualitySettings = Int(root, "QualitySettings");
  return data;
}

}  // namespace garrison::persistence
