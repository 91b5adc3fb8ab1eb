/*
 * Turns the bytes of a stream into a Graph in one forward pass, followed by two steps over the
 * finished nodes. Parser::Run reads the header and then the top-level records; ReadObject,
 * ReadMembers, ReadArray and ReadValue call each other for records nested inline. They share the
 * read position and three tables keyed by id: libraries, class layouts and objects. A reference is
 * only noted while records are read, because its target may come later. Run fills those slots once
 * the end record is reached, then checks the root and validates the graph before handing it over.
 */
#include "platform/nrbf/reader.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/nrbf/type_name.h"

namespace engine::nrbf {

// Decodes one code point per round and checks its value as well as its bit patterns. Empty text
// passes because the loop body does not run.
bool IsValidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The lead byte gives the sequence length and the top bits of the code point. A lone
    // continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above matches no pattern and is
    // refused.
    std::size_t len;
    std::uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Must come before the continuation bytes are read, or a sequence cut off at the end would be
    // read past the text. The subtraction cannot wrap, since i < n here.
    if (n - i < len) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Smallest code point that needs each length, indexed by len; a smaller one is an overlong
    // form. C0 AF decodes to 0x2F, below kMin[2] = 0x80, and is refused.
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

namespace {

// Good for one Run, which moves the graph out. The schema and limits are held by reference and
// must outlive the parser. objects_ and pending_ keep raw Node pointers, so nodes must stay in
// place while graph_ grows.
class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const Schema& schema, const ReadLimits& limits)
      : data_(bytes), schema_(schema), limits_(limits), graph_(schema) {}

  Graph Run(const ClassSchema& rootClass) {
    if (data_.size() > limits_.maxStreamBytes) Fail("stream larger than " + std::to_string(limits_.maxStreamBytes));
    if (ReadRecordType() != RecordType::SerializedStreamHeader) Fail("the stream does not start with a header");
    std::int32_t rootId = I32();
    I32();  // header id: carries nothing for object graphs
    // The two declarators are evaluated left to right, so major is read before minor.
    std::int32_t major = I32(), minor = I32();
    if (major != kMajorVersion || minor != kMinorVersion)
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

    // Only libraries, object records and the end record may stand at the top level. A null or a
    // reference has no slot to fill here and is refused.
    for (;;) {
      std::size_t at = pos_;
      RecordType t = ReadRecordType();
      if (t == RecordType::MessageEnd) break;
      if (t == RecordType::BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      if (!IsObjectRecord(t)) FailAt(at, "record kind " + std::to_string(static_cast<int>(t)) + " out of place");
      ReadObject(t, 0);
    }
    if (pos_ != data_.size()) Fail("bytes after the end record");

    // Waiting until now lets a reference point forward, or to a record that is still being read.
    // Strings and arrays are in objects_ too, so they can be targets as well.
    for (const Pending& p : pending_) {
      auto it = objects_.find(p.id);
      if (it == objects_.end()) FailAt(p.at, "reference to missing object " + std::to_string(p.id));
      p.owner->values()[p.slot] = it->second;
    }
    auto root = objects_.find(rootId);
    if (root == objects_.end()) Fail("root object " + std::to_string(rootId) + " is missing");
    // IsObject comes first because the root id may name a string or an array. Classes are compared
    // by address, which works because rootClass and the nodes' classes come from the same schema.
    if (!root->second->IsObject() || &root->second->cls() != &rootClass)
      Fail("the root is not a " + rootClass.canonicalName);
    graph_.SetRoot(root->second);
    // The record code checks declared member types but not what a reference or an inline record
    // puts into a slot, so the values still have to be checked here, after all slots are filled.
    Validate(graph_);
    return std::move(graph_);
  }

 private:
  // A reference waiting for its target: the slot to fill, the id wanted, and the offset of the
  // reference record for the error message.
  struct Pending {
    Node* owner;
    std::size_t slot;
    std::int32_t id;
    std::size_t at;
  };

  [[noreturn]] void FailAt(std::size_t at, const std::string& what) const {
    throw FormatError("offset " + std::to_string(at) + ": " + what);
  }
  [[noreturn]] void Fail(const std::string& what) const { FailAt(pos_, what); }

  std::size_t Left() const { return data_.size() - pos_; }
  // pos_ stays at or below the data size because each read asks here or compares with Left()
  // first; that keeps the subtraction in Left() from wrapping.
  void Need(std::size_t n) const {
    if (Left() < n) Fail("unexpected end of stream");
  }

  std::uint8_t U8() {
    Need(1);
    return data_[pos_++];
  }
  // Copies with memcpy because a value may start at any offset, aligned or not.
  template <class T>
  T Fixed() {
    Need(sizeof(T));
    T v;
    std::memcpy(&v, data_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }
  std::int32_t I32() { return Fixed<std::int32_t>(); }

  RecordType ReadRecordType() { return static_cast<RecordType>(U8()); }

  // Must list the same kinds as the switch in ReadObject; Run and ReadValue use it to decide what
  // to pass there.
  static bool IsObjectRecord(RecordType t) {
    return t == RecordType::ClassWithMembersAndTypes || t == RecordType::SystemClassWithMembersAndTypes ||
           t == RecordType::ClassWithId || t == RecordType::BinaryObjectString || t == RecordType::BinaryArray;
  }

  // The length is stored seven bits per byte, lowest first, with the high bit set while more
  // follow. E8 07 gives 0x68 + (7 << 7) = 104 + 896 = 1000. Errors carry the offset of the prefix.
  std::string LengthPrefixed(std::size_t limit) {
    std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = U8();
      // The fifth byte can add only bits 28 to 30, so it must be the last and at most 0x07. This
      // keeps the shift below 32 and the length within 2^31 - 1.
      if (shift == 28) {
        if (b & 0x80) FailAt(at, "string length takes more than five bytes");
        if (b > 0x07) FailAt(at, "string length beyond 2^31 - 1");
      }
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    // Both checks come before the string is built, so a false length cannot cause a large
    // allocation.
    if (length > limit) FailAt(at, "string length " + std::to_string(length) + " beyond the limit");
    if (length > Left()) FailAt(at, "string length " + std::to_string(length) + " beyond the bytes left");
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    if (!IsValidUtf8(s)) FailAt(at, "string is not valid UTF-8");
    return s;
  }
  std::string Name() { return LengthPrefixed(limits_.maxNameBytes); }

  void ReadLibrary() {
    std::size_t at = pos_;
    std::int32_t id = I32();
    Name();  // libraries are identified by id; their names carry nothing we use
    // Library ids have a table of their own, so a library and an object may share a number.
    if (!libraries_.insert(id).second) FailAt(at, "library id " + std::to_string(id) + " defined twice");
  }

  void CheckLibrary(std::int32_t id, std::size_t at) const {
    if (!libraries_.count(id)) FailAt(at, "unknown library id " + std::to_string(id));
  }

  // Called before a record's contents are read, so a nested record that reuses the id of the one
  // around it is refused.
  void Register(std::int32_t id, Node* node, std::size_t at) {
    if (id == 0) FailAt(at, "object id 0");
    if (!objects_.emplace(id, node).second) FailAt(at, "object id " + std::to_string(id) + " used twice");
  }

  // A class record's name, member names and member types, checked against
  // the schema; gives the class.
  const ClassSchema& ReadLayout(bool withLibrary, std::int32_t& id) {
    std::size_t at = pos_;
    id = I32();
    std::string name = Name();
    std::int32_t count = I32();
    if (count < 0 || count > limits_.maxMembers) FailAt(at, "member count " + std::to_string(count) + " out of range");
    std::string canonical;
    // Caught and raised again so that the message carries the offset of the record.
    try {
      canonical = StripLibraryNames(name);
    } catch (const FormatError& e) {
      FailAt(at, e.what());
    }
    const ClassSchema* cls = schema_.FindCanonical(canonical);
    if (!cls) FailAt(at, "unknown class " + canonical);
    // From here on the loops run over the schema's own member count, not a number taken from the
    // stream.
    if (static_cast<std::size_t>(count) != cls->members.size())
      FailAt(at, "class " + canonical + " has " + std::to_string(count) + " members, expected " +
                     std::to_string(cls->members.size()));
    for (const auto& m : cls->members)
      if (Name() != m.name) FailAt(at, "member layout of " + canonical + " differs (expected " + m.name + ")");
    std::vector<BinaryType> types(cls->members.size());
    // All type bytes come first, followed by the details of each member in the same order, hence
    // two loops.
    for (auto& t : types) t = static_cast<BinaryType>(U8());
    for (std::size_t i = 0; i < types.size(); ++i) {
      const MemberSchema& m = cls->members[i];
      std::size_t infoAt = pos_;
      bool ok = false;
      switch (types[i]) {
        case BinaryType::Primitive: {
          auto p = static_cast<PrimitiveType>(U8());
          ok = m.type.kind == MemberType::Kind::Primitive && m.type.primitive == p;
          break;
        }
        case BinaryType::String:
          ok = m.type.kind == MemberType::Kind::String;
          break;
        case BinaryType::SystemClass:
        case BinaryType::Class: {
          std::string typeName = Name();
          // Only Class carries a library id after the name. Both are consumed before the
          // comparison below, which may skip its right side.
          if (types[i] == BinaryType::Class) CheckLibrary(I32(), infoAt);
          try {
            ok = m.type.kind == MemberType::Kind::Class && StripLibraryNames(typeName) == cls->canonicalMemberTypes[i];
          } catch (const FormatError& e) {
            FailAt(infoAt, e.what());
          }
          break;
        }
        default:
          break;
      }
      if (!ok) FailAt(infoAt, "type of member " + m.name + " of " + canonical + " differs from the schema");
    }
    if (withLibrary) CheckLibrary(I32(), at);
    // Stored before any member value is read, because a record nested in this one may already
    // reuse the layout. An id already present is refused by Register in the ReadMembers call that
    // follows.
    layouts_.emplace(id, cls);
    return *cls;
  }

  // Top-level records have depth 0 and each inline record adds one. With maxDepth 64, depth 64 is
  // read and 65 refused, which bounds the recursion.
  Node* ReadObject(RecordType t, int depth) {
    std::size_t at = pos_;
    if (depth > limits_.maxDepth) FailAt(at, "records nested too deep");
    switch (t) {
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembersAndTypes: {
        std::int32_t id;
        const ClassSchema& cls = ReadLayout(t == RecordType::ClassWithMembersAndTypes, id);
        return ReadMembers(cls, id, at, depth);
      }
      case RecordType::ClassWithId: {
        std::int32_t id = I32();
        std::int32_t metadataId = I32();
        // Only records that spell out their members are in layouts_, so the id of another
        // ClassWithId does not serve as metadata.
        auto it = layouts_.find(metadataId);
        if (it == layouts_.end()) FailAt(at, "no class record with id " + std::to_string(metadataId));
        return ReadMembers(*it->second, id, at, depth);
      }
      case RecordType::BinaryObjectString: {
        std::int32_t id = I32();
        Node* n = graph_.NewString(LengthPrefixed(limits_.maxStringBytes));
        Register(id, n, at);
        return n;
      }
      case RecordType::BinaryArray:
        return ReadArray(at, depth);
      default:
        FailAt(at, "not an object record");
    }
  }

  // Primitive values lie bare in the stream, without a kind byte; other members are full records
  // and go through ReadValue.
  Node* ReadMembers(const ClassSchema& cls, std::int32_t id, std::size_t at, int depth) {
    Node* n = graph_.NewObject(cls);
    Register(id, n, at);
    for (std::size_t i = 0; i < cls.members.size(); ++i) {
      const MemberType& type = cls.members[i].type;
      if (type.kind == MemberType::Kind::Primitive)
        n->values()[i] = ReadPrimitive(type.primitive);
      else
        ReadValue(n, i, depth, false);
    }
    return n;
  }

  Node* ReadArray(std::size_t at, int depth) {
    std::int32_t id = I32();
    std::uint8_t shape = U8();
    if (shape != kArrayTypeSingle) FailAt(at, "only one-dimensional arrays are supported");
    std::int32_t rank = I32();
    if (rank != 1) FailAt(at, "array rank " + std::to_string(rank));
    std::int32_t length = I32();
    if (length < 0 || length > limits_.maxArrayLength)
      FailAt(at, "array length " + std::to_string(length) + " out of range");
    auto elementType = static_cast<BinaryType>(U8());
    if (elementType != BinaryType::Class && elementType != BinaryType::SystemClass)
      FailAt(at, "only arrays of class instances are supported");
    std::string elementName = Name();
    if (elementType == BinaryType::Class) CheckLibrary(I32(), at);
    const ClassSchema* cls = schema_.Find(elementName);
    if (!cls) FailAt(at, "unknown array element class " + elementName.substr(0, 200));
    // Counted over the whole stream, since a run of nulls describes thousands of slots in five
    // bytes. With the default limits, four arrays of 65536 elements reach 262144 exactly and pass;
    // one more element is refused.
    totalElements_ += static_cast<std::size_t>(length);
    if (totalElements_ > limits_.maxArrayElements) FailAt(at, "too many array elements in the stream");

    Node* n = graph_.NewArray(*cls, static_cast<std::size_t>(length));
    Register(id, n, at);
    // The step depends on what was read: one slot for a value, the whole run for nulls.
    for (std::size_t i = 0; i < static_cast<std::size_t>(length);) {
      std::size_t runAt = pos_;
      std::size_t nulls = ReadValue(n, i, depth, true);
      if (nulls == 0) {
        ++i;
        continue;
      }
      // Compares with the slots left. With length 3 and one slot filled, a run of 3 exceeds the 2
      // left.
      if (nulls > static_cast<std::size_t>(length) - i) FailAt(runAt, "a run of nulls past the end of its array");
      i += nulls;  // the slots are null already
    }
    return n;
  }

  // One member value or array element into owner's slot. Gives the length of
  // a run of nulls when one was read (arrays only), else 0.
  std::size_t ReadValue(Node* owner, std::size_t slot, int depth, bool inArray) {
    // Loops because library records may stand before the value itself.
    for (;;) {
      std::size_t at = pos_;
      RecordType t = ReadRecordType();
      switch (t) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case RecordType::ObjectNull:
          owner->values()[slot] = std::monostate{};
          return inArray ? 1 : 0;
        case RecordType::MemberReference:
          pending_.push_back({owner, slot, I32(), at});
          return 0;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!inArray) FailAt(at, "a run of nulls outside an array");
          std::size_t count = t == RecordType::ObjectNullMultiple256 ? U8() : static_cast<std::uint32_t>(I32());
          // The count was widened from unsigned, so -5 arrives as 4294967291; casting back to 32
          // bits recovers the sign.
          if (t == RecordType::ObjectNullMultiple && static_cast<std::int32_t>(count) < 0)
            FailAt(at, "negative run of nulls");
          // Returning 0 would tell ReadArray that one value had been stored, and it would skip a
          // slot.
          if (count == 0) FailAt(at, "empty run of nulls");
          return count;
        }
        default:
          if (!IsObjectRecord(t)) FailAt(at, "record kind " + std::to_string(static_cast<int>(t)) + " out of place");
          owner->values()[slot] = ReadObject(t, depth + 1);
          return 0;
      }
    }
  }

  // The type comes from the schema; ReadLayout has already matched it with the one in the stream.
  Value ReadPrimitive(PrimitiveType t) {
    switch (t) {
      case PrimitiveType::Boolean: {
        std::uint8_t b = U8();
        // U8 has moved past the byte, so its offset is pos_ - 1.
        if (b > 1) FailAt(pos_ - 1, "boolean value " + std::to_string(b));
        return b == 1;
      }
      case PrimitiveType::Byte:
        return Fixed<std::uint8_t>();
      case PrimitiveType::SByte:
        return Fixed<std::int8_t>();
      case PrimitiveType::Int16:
        return Fixed<std::int16_t>();
      case PrimitiveType::UInt16:
        return Fixed<std::uint16_t>();
      case PrimitiveType::Int32:
        return Fixed<std::int32_t>();
      case PrimitiveType::UInt32:
        return Fixed<std::uint32_t>();
      case PrimitiveType::Int64:
        return Fixed<std::int64_t>();
      case PrimitiveType::UInt64:
        return Fixed<std::uint64_t>();
      case PrimitiveType::Single:
        return Fixed<float>();
      case PrimitiveType::Double:
        return Fixed<double>();
      default:
        Fail(std::string("unsupported primitive ") + ToString(t));
    }
  }

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  const Schema& schema_;
  const ReadLimits& limits_;
  Graph graph_;
  std::unordered_set<std::int32_t> libraries_;
  std::unordered_map<std::int32_t, Node*> objects_;
  // Class layouts by the id of the object record that first spelled them out.
  std::unordered_map<std::int32_t, const ClassSchema*> layouts_;
  std::vector<Pending> pending_;
  std::size_t totalElements_ = 0;
};

}  // namespace

Graph Read(std::span<const std::uint8_t> bytes, const Schema& schema, std::string_view rootClass,
           const ReadLimits& limits) {
  const ClassSchema* root = schema.Find(rootClass);
  // An unknown root class is the caller's mistake, not a fault in the stream, hence another
  // exception type.
  if (!root) throw std::invalid_argument("root class not in the schema: " + std::string(rootClass));
  return Parser(bytes, schema, limits).Run(*root);
}

}  // namespace engine::nrbf
