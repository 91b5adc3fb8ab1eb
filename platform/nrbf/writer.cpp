/*
 * Turns a graph into a byte stream, breadth first from the root. IdOf numbers an object or array
 * when it is first met and queues it; Run takes nodes from the queue and writes each as a record
 * of its own. Members and elements refer to those records by id, often before the record appears.
 * Strings are the exception and are written in place at their first use.
 */
#include "platform/nrbf/writer.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "platform/nrbf/encoder.h"

namespace engine::nrbf {
namespace {

class StreamWriter {
 public:
  explicit StreamWriter(const Graph& graph) : graph_(graph), ids_(graph.NodeCount(), 0) {}

  std::vector<std::uint8_t> Run() {
    Validate(graph_);
    // Only a size estimate to save reallocations: 10 nodes reserve 736 bytes.
    out_.bytes().reserve(256 + graph_.NodeCount() * 48);
    // Numbers the root 1 and also queues it, which gives the loop below its first node.
    out_.Header(IdOf(graph_.root()));
    while (!queue_.empty()) {
      const Node* n = queue_.front();
      queue_.pop_front();
      if (n->IsObject())
        WriteObject(*n);
      else
        WriteArray(*n);
    }
    out_.End();
    return out_.Take();
  }

 private:
  struct Layout {
    std::int32_t firstId = 0;  // id of the object whose record holds the layout
    std::vector<MemberDecl> members;
  };

  // Objects, arrays, strings and libraries draw from this one counter, so no two records share an
  // id.
  std::int32_t NextId() { return nextId_++; }

  // Id of a class instance or array, queued for writing when first met.
  std::int32_t IdOf(const Node* n) {
    std::int32_t& id = ids_[n->index()];
    if (id == 0) {
      // Set before the node is written, so a node that refers to itself finds its id and is not
      // queued again.
      id = NextId();
      queue_.push_back(n);
    }
    return id;
  }

  // May write a library record at the current position, so call it before starting the record that
  // needs the id.
  std::int32_t LibraryId(const std::string& library) {
    auto [it, added] = libraries_.try_emplace(library, 0);
    if (added) {
      it->second = NextId();
      out_.Library(it->second, library);
    }
    return it->second;
  }

  void WriteObject(const Node& n) {
    const ClassSchema& cls = n.cls();
    std::int32_t id = ids_[n.index()];
    auto [it, added] = layouts_.try_emplace(&cls);
    Layout& layout = it->second;
    // The first object of a class carries the member layout and later ones point back to it: with
    // ids 5 and 7, the second is written as ClassWithId(7, 5).
    if (added) {
      layout.firstId = id;
      for (const auto& m : cls.members) {
        MemberDecl d{m.name, BinaryType::Primitive, m.type.primitive, {}, 0};
        if (m.type.kind == MemberType::Kind::String) {
          d.type = BinaryType::String;
        } else if (m.type.kind == MemberType::Kind::Class) {
          d.className = m.type.typeName;
          if (m.type.library.empty()) {
            d.type = BinaryType::SystemClass;
          } else {
            d.type = BinaryType::Class;
            d.libraryId = LibraryId(m.type.library);
          }
        }
        layout.members.push_back(std::move(d));
      }
      // Libraries are named at the top level, before the record that uses them.
      if (cls.library.empty()) {
        out_.SystemClassWithMembersAndTypes(id, cls.name, layout.members);
      } else {
        std::int32_t library = LibraryId(cls.library);
        out_.ClassWithMembersAndTypes(id, cls.name, layout.members, library);
      }
    } else {
      out_.ClassWithId(id, layout.firstId);
    }
    for (std::size_t i = 0; i < cls.members.size(); ++i) {
      const MemberType& type = cls.members[i].type;
      if (type.kind == MemberType::Kind::Primitive)
        out_.Primitive(type.primitive, n.values()[i]);
      else
        WriteReference(n.values()[i]);
    }
  }

  void WriteArray(const Node& n) {
    const ClassSchema& element = n.cls();
    std::int32_t id = ids_[n.index()];
    auto length = static_cast<std::int32_t>(n.values().size());
    if (element.library.empty()) {
      out_.Array(id, length, BinaryType::SystemClass, element.name, 0);
    } else {
      std::int32_t library = LibraryId(element.library);
      out_.Array(id, length, BinaryType::Class, element.name, library);
    }
    // Counts nulls until a value or the end of the array, so that each run becomes one call: A,
    // null, null, null, B gives a reference, Nulls(3), a reference.
    std::int32_t nulls = 0;
    for (const Value& v : n.values()) {
      const Node* const* p = std::get_if<Node*>(&v);
      if (!p || !*p) {
        ++nulls;
        continue;
      }
      if (nulls) out_.Nulls(nulls);
      nulls = 0;
      WriteReference(v);
    }
    // Writes the run at the end, such as the 6 unused places of an array of 8 holding 2 slots.
    if (nulls) out_.Nulls(nulls);
  }

  // A member or element that is null, a string or a node.
  void WriteReference(const Value& v) {
    const Node* const* p = std::get_if<Node*>(&v);
    if (!p || !*p) {
      out_.Null();
      return;
    }
    const Node* n = *p;
    if (!n->IsString()) {
      // Nothing is written inline here, so long chains of objects lengthen the queue and not the
      // call stack.
      out_.Reference(IdOf(n));
      return;
    }
    std::int32_t& id = ids_[n->index()];
    if (id == 0) {
      id = NextId();
      out_.String(id, n->text());
    } else {
      out_.Reference(id);
    }
  }

  const Graph& graph_;
  Encoder out_;
  // Starts at 1 because 0 in ids_ means that a node has no id yet.
  std::int32_t nextId_ = 1;
  std::vector<std::int32_t> ids_;  // by node index; 0 until written or queued
  std::unordered_map<std::string, std::int32_t> libraries_;
  // Keyed by address, so objects share a layout only when they point to the same ClassSchema.
  std::unordered_map<const ClassSchema*, Layout> layouts_;
  std::deque<const Node*> queue_;
};

}  // namespace

std::vector<std::uint8_t> Write(const Graph& graph) { return StreamWriter(graph).Run(); }

}  // namespace engine::nrbf
