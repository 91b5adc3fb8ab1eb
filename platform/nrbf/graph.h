#pragma once
// The in-memory form of a stream: a graph of nodes (class instances, arrays
// of class instances, strings) owned by one Graph and bound to a Schema.
// Nodes refer to each other by pointer, so a node reached twice is one node,
// as it is one object in the stream.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/nrbf/format.h"
#include "platform/nrbf/schema.h"

namespace engine::nrbf {

class Node;
class Graph;
void Validate(const Graph& graph);

// A member or array element: null (monostate), a primitive, or a node.
using Value = std::variant<std::monostate, bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t,
                           std::uint32_t, std::int64_t, std::uint64_t, float, double, Node*>;

// The zero of a primitive type, as a Value of the matching alternative.
Value ZeroOf(PrimitiveType t);
// True when `v` holds the alternative of primitive type `t`.
bool HoldsPrimitive(const Value& v, PrimitiveType t);

enum class NodeKind { Object, Array, String };

class Node {
 public:
  NodeKind kind() const { return kind_; }
  bool IsObject() const { return kind_ == NodeKind::Object; }
  bool IsArray() const { return kind_ == NodeKind::Array; }
  bool IsString() const { return kind_ == NodeKind::String; }

  // Objects: the class. Arrays: the element class.
  const ClassSchema& cls() const { return *cls_; }

  // Objects: members in schema order. Arrays: the elements.
  std::span<Value> values() { return {values_, count_}; }
  std::span<const Value> values() const { return {values_, count_}; }

  // Objects: a member by name. Throws std::out_of_range for an unknown name.
  Value& operator[](std::string_view member);
  const Value& operator[](std::string_view member) const;

  // Strings: the text (UTF-8).
  const std::string& text() const { return text_; }

  // Position in its graph: 0 ... NodeCount() - 1, in order of creation.
  std::size_t index() const { return index_; }

 private:
  friend class Graph;
  friend void Validate(const Graph& graph);
  Node(NodeKind kind, const ClassSchema* cls) : kind_(kind), cls_(cls) {}

  NodeKind kind_;
  const ClassSchema* cls_;
  std::size_t index_ = 0;    // position in its graph
  Value* values_ = nullptr;  // owned by the graph
  std::size_t count_ = 0;
  std::string text_;
};

class Graph {
 public:
  explicit Graph(const Schema& schema) : schema_(&schema) {}
  Graph(Graph&&) noexcept = default;
  Graph& operator=(Graph&&) noexcept = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  const Schema& schema() const { return *schema_; }

  // A new instance of a schema class (any spelling of its name), members at
  // zero or null. Throws std::invalid_argument for an unknown class.
  Node* NewObject(std::string_view className);
  Node* NewObject(const ClassSchema& cls);
  // A new array of `length` null elements of a schema class.
  Node* NewArray(const ClassSchema& elementClass, std::size_t length);
  Node* NewString(std::string text);

  Node* root() const { return root_; }
  void SetRoot(Node* root) { root_ = root; }

  std::size_t NodeCount() const { return count_; }

 private:
  friend void Validate(const Graph& graph);
  // Nodes and values live in blocks that never move, so pointers to them
  // stay valid as the graph grows (and when it is moved).
  static constexpr std::size_t kNodeBlock = 128;
  static constexpr std::size_t kValueBlock = 1024;

  Node* Make(NodeKind kind, const ClassSchema* cls, std::size_t values);
  const Node& At(std::size_t i) const { return nodes_[i / kNodeBlock][i % kNodeBlock]; }
  bool Owns(const Node* n) const { return n->index_ < count_ && &At(n->index_) == n; }

  const Schema* schema_;
  std::vector<std::vector<Node>> nodes_;
  std::size_t count_ = 0;
  std::vector<std::unique_ptr<Value[]>> valueBlocks_;
  Value* freeValues_ = nullptr;
  std::size_t freeCount_ = 0;
  Node* root_ = nullptr;
};

// Checks a graph against its schema: every member and element holds a value
// of its declared type (a node of the declared class, a string node, the
// declared primitive), presence rules hold, and (unless the schema allows
// them) no references loop. Throws FormatError naming the first fault.
void Validate(const Graph& graph);

}  // namespace engine::nrbf
