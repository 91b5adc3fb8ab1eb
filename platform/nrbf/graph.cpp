/*
 * Builds the nodes of a graph and checks the finished graph against its schema. Every New...
 * method goes through Graph::Make, which takes the node and its value slots from blocks that stay
 * in place, so the pointers handed out remain usable as the graph grows. Assigning a member checks
 * nothing beyond its name, so a graph may be wrong while it is being filled; Validate finds that
 * afterwards. Classes are compared by address, so nodes must be made from the ClassSchema objects
 * of the graph's own schema.
 */
#include "platform/nrbf/graph.h"

#include <stdexcept>

namespace engine::nrbf {

// The typed zeros matter: HoldsPrimitive looks at the alternative, so a plain 0 stored for an
// Int16 would count as an Int32 and fail validation.
Value ZeroOf(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
      return false;
    case PrimitiveType::Byte:
      return std::uint8_t{0};
    case PrimitiveType::SByte:
      return std::int8_t{0};
    case PrimitiveType::Int16:
      return std::int16_t{0};
    case PrimitiveType::UInt16:
      return std::uint16_t{0};
    case PrimitiveType::Int32:
      return std::int32_t{0};
    case PrimitiveType::UInt32:
      return std::uint32_t{0};
    case PrimitiveType::Int64:
      return std::int64_t{0};
    case PrimitiveType::UInt64:
      return std::uint64_t{0};
    case PrimitiveType::Single:
      return 0.0f;
    case PrimitiveType::Double:
      return 0.0;
    default:
      throw std::invalid_argument(std::string("unsupported primitive type ") + ToString(t));
  }
}

bool HoldsPrimitive(const Value& v, PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
      return std::holds_alternative<bool>(v);
    case PrimitiveType::Byte:
      return std::holds_alternative<std::uint8_t>(v);
    case PrimitiveType::SByte:
      return std::holds_alternative<std::int8_t>(v);
    case PrimitiveType::Int16:
      return std::holds_alternative<std::int16_t>(v);
    case PrimitiveType::UInt16:
      return std::holds_alternative<std::uint16_t>(v);
    case PrimitiveType::Int32:
      return std::holds_alternative<std::int32_t>(v);
    case PrimitiveType::UInt32:
      return std::holds_alternative<std::uint32_t>(v);
    case PrimitiveType::Int64:
      return std::holds_alternative<std::int64_t>(v);
    case PrimitiveType::UInt64:
      return std::holds_alternative<std::uint64_t>(v);
    case PrimitiveType::Single:
      return std::holds_alternative<float>(v);
    case PrimitiveType::Double:
      return std::holds_alternative<double>(v);
    // Kinds without an alternative, such as Char or Decimal, match no value at all.
    default:
      return false;
  }
}

const char* ToString(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  // Reached when a number cast to the enum names no kind, for example 4.
  return "unknown";
}

// Casting const away is sound here because this overload runs only on a non-const node.
Value& Node::operator[](std::string_view member) { return const_cast<Value&>(static_cast<const Node&>(*this)[member]); }

const Value& Node::operator[](std::string_view member) const {
  // Must come before cls_ is used: a string node has no class, and an array's class describes its
  // elements, not named members.
  if (kind_ != NodeKind::Object) throw std::out_of_range("not an object node");
  int i = cls_->MemberIndex(member);
  if (i < 0) throw std::out_of_range(std::string(member) + " is not a member of " + cls_->name);
  return values_[static_cast<std::size_t>(i)];
}

// Appends a node with `values` null slots. At() finds node i by division, so a new block may start
// only when the last one is full: node 130 is slot 2 of block 1.
Node* Graph::Make(NodeKind kind, const ClassSchema* cls, std::size_t values) {
  if (nodes_.empty() || nodes_.back().size() == kNodeBlock) {
    nodes_.emplace_back();
    // Reserving the whole block up front means push_back does not reallocate it, which would leave
    // every Node* into it dangling. Growing the outer vector moves the inner ones, and their
    // buffers stay put.
    nodes_.back().reserve(kNodeBlock);
  }
  nodes_.back().push_back(Node(kind, cls));
  Node* n = &nodes_.back().back();
  n->index_ = count_++;
  if (values > 0) {
    // Whatever is left of the shared block is given up when a small request does not fit: with 10
    // slots free, a request for 20 opens a new block of 1024.
    if (values > freeCount_) {
      // Large arrays get a block of their own; small runs share blocks.
      std::size_t size = values > kValueBlock / 4 ? values : kValueBlock;
      valueBlocks_.push_back(std::make_unique<Value[]>(size));
      // True only for a block of its own, since shared requests are at most 256. An array of 300
      // that does not fit leaves the shared block's free slots for later nodes.
      if (size == values) {
        n->values_ = valueBlocks_.back().get();
        n->count_ = values;
        return n;
      }
      freeValues_ = valueBlocks_.back().get();
      freeCount_ = size;
    }
    n->values_ = freeValues_;
    n->count_ = values;
    freeValues_ += values;
    freeCount_ -= values;
  }
  return n;
}

Node* Graph::NewObject(std::string_view className) {
  const ClassSchema* cls = schema_->Find(className);
  if (!cls) throw std::invalid_argument("class not in the schema: " + std::string(className));
  return NewObject(*cls);
}

Node* Graph::NewObject(const ClassSchema& cls) {
  Node* n = Make(NodeKind::Object, &cls, cls.members.size());
  // Members that are not primitives stay null, so required ones must be set before the graph can
  // pass Validate.
  for (std::size_t i = 0; i < cls.members.size(); ++i)
    if (cls.members[i].type.kind == MemberType::Kind::Primitive) n->values_[i] = ZeroOf(cls.members[i].type.primitive);
  return n;
}

Node* Graph::NewArray(const ClassSchema& elementClass, std::size_t length) {
  return Make(NodeKind::Array, &elementClass, length);
}

// A string has neither class nor values, so cls() must not be called on it.
Node* Graph::NewString(std::string text) {
  Node* n = Make(NodeKind::String, nullptr, 0);
  n->text_ = std::move(text);
  return n;
}

namespace {

[[noreturn]] void Fail(const std::string& what) { throw FormatError(what); }

// Checks one member of an object. `i` indexes the members and also the schema's memberIsArray,
// memberClasses and canonicalMemberTypes, which run parallel to them.
void CheckSlot(const Value& v, const ClassSchema& owner, std::size_t i) {
  const MemberSchema& m = owner.members[i];
  auto where = [&] { return m.name + " of " + owner.canonicalName; };
  if (m.type.kind == MemberType::Kind::Primitive) {
    if (!HoldsPrimitive(v, m.type.primitive)) Fail("member " + where() + " is not a " + ToString(m.type.primitive));
    return;
  }
  const Node* const* p = std::get_if<Node*>(&v);
  if (!p && !std::holds_alternative<std::monostate>(v)) Fail("member " + where() + " holds a primitive");
  // A stored null Node* is treated just like monostate here, so both meet the same presence rule.
  const Node* n = p ? *p : nullptr;
  if (!n) {
    if (m.presence == Presence::Required) Fail("member " + where() + " is null but required");
    return;
  }
  if (m.presence == Presence::AlwaysNull) Fail("member " + where() + " must be null");
  if (m.type.kind == MemberType::Kind::String) {
    if (!n->IsString()) Fail("member " + where() + " is not a string");
    return;
  }
  // An array reports its element class as cls(), so an array of a class and an instance of it
  // differ only in kind.
  const NodeKind expected = owner.memberIsArray[i] ? NodeKind::Array : NodeKind::Object;
  // The kind is compared first, which keeps cls() from being called on a string node.
  if (n->kind() != expected || &n->cls() != owner.memberClasses[i])
    Fail("member " + where() + " is not a " + owner.canonicalMemberTypes[i]);
}

}  // namespace

void Validate(const Graph& graph) {
  // The null test must precede Owns, which reads the node's index.
  if (!graph.root_ || !graph.Owns(graph.root_) || !graph.root_->IsObject()) Fail("the root is not a class instance");
  // Goes through every node of the graph, not just those reachable from the root, so a faulty node
  // that nothing refers to is refused as well.
  for (std::size_t k = 0; k < graph.count_; ++k) {
    const Node& n = graph.At(k);
    // Ownership comes first because the cycle search below indexes `state` by node index, which
    // means nothing for a node of another graph.
    for (const Value& v : n.values())
      if (const Node* const* p = std::get_if<Node*>(&v); p && *p && !graph.Owns(*p))
        Fail("a node of " + n.cls_->canonicalName + " refers to a node of another graph");
    if (n.IsString()) continue;
    const ClassSchema& cls = *n.cls_;
    if (n.IsObject()) {
      if (n.count_ != cls.members.size()) Fail("member count of " + cls.canonicalName + " is wrong");
      for (std::size_t i = 0; i < cls.members.size(); ++i) CheckSlot(n.values_[i], cls, i);
    } else {
      // Elements may be empty whatever the class, but only as monostate; a null Node* fails here,
      // unlike in a member.
      for (const Value& v : n.values()) {
        if (std::holds_alternative<std::monostate>(v)) continue;
        const Node* const* p = std::get_if<Node*>(&v);
        if (!p || !*p || !(*p)->IsObject() || &(*p)->cls() != &cls)
          Fail("an element of a " + cls.canonicalName + " array is not a " + cls.canonicalName);
      }
    }
  }
  if (graph.schema_->allowCycles) return;

  // Iterative depth-first search; a node met again while still on the path
  // closes a loop.
  enum : std::uint8_t { kNew, kOnPath, kDone };
  // One state per node, by index. The explicit path stands in for recursion, so a long chain of
  // nodes cannot exhaust the call stack.
  std::vector<std::uint8_t> state(graph.count_, kNew);
  std::vector<std::pair<const Node*, std::size_t>> path;
  // Starts from each node not yet visited, so loops that the root does not reach are found too.
  for (std::size_t k = 0; k < graph.count_; ++k) {
    const Node& start = graph.At(k);
    if (state[start.index_] != kNew) continue;
    state[start.index_] = kOnPath;
    path.emplace_back(&start, 0);
    while (!path.empty()) {
      // These refer into `path`, so they are not used after the emplace_back below, which may move
      // its storage; the next turn fetches them again.
      auto& [node, next] = path.back();
      if (next == node->count_) {
        state[node->index_] = kDone;
        path.pop_back();
        continue;
      }
      // Advances the stored position before going down, so the search resumes at the following
      // value when it returns to this node.
      const Value& v = node->values_[next++];
      const Node* const* p = std::get_if<Node*>(&v);
      if (!p || !*p) continue;
      std::uint8_t& s = state[(*p)->index_];
      // Meeting a kDone node is ordinary sharing: an owner held by seven slots is no cycle. cls()
      // can be called here because a string has no values and leaves the path before another node
      // could meet it.
      if (s == kOnPath) Fail("the graph holds a cycle through " + (*p)->cls().canonicalName);
      if (s == kNew) {
        s = kOnPath;
        path.emplace_back(*p, 0);
      }
    }
  }
}

}  // namespace engine::nrbf
