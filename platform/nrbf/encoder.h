#pragma once
// Record-level encoding of the stream format: appends one record (or one
// inline value) at a time to a byte buffer. The writer builds streams with
// it; tests use it to build streams by hand.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/format.h"
#include "platform/nrbf/graph.h"

namespace engine::nrbf {

// One member as a class record declares it.
struct MemberDecl {
  std::string name;
  BinaryType type = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive
  std::string className;                           // SystemClass, Class
  std::int32_t libraryId = 0;                      // Class
};

class Encoder {
 public:
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  Encoder& U8(std::uint8_t v);
  Encoder& I32(std::int32_t v);
  // 7-bit variable-length length, then the UTF-8 bytes.
  Encoder& LengthPrefixed(std::string_view text);
  // An inline primitive value of type `t` (the Value must hold it).
  Encoder& Primitive(PrimitiveType t, const Value& v);

  Encoder& Header(std::int32_t rootId, std::int32_t headerId = kHeaderId);
  Encoder& Library(std::int32_t id, std::string_view name);
  Encoder& ClassWithMembersAndTypes(std::int32_t id, std::string_view name, std::span<const MemberDecl> members,
                                    std::int32_t libraryId);
  Encoder& SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name, std::span<const MemberDecl> members);
  Encoder& ClassWithId(std::int32_t id, std::int32_t metadataId);
  Encoder& String(std::int32_t id, std::string_view text);
  // A one-dimensional array of class instances; `elementType` is Class (with
  // a library) or SystemClass. The elements follow as separate records.
  Encoder& Array(std::int32_t id, std::int32_t length, BinaryType elementType, std::string_view elementClass,
                 std::int32_t libraryId);
  Encoder& Reference(std::int32_t id);
  Encoder& Null();
  // The shortest record for `count` (>= 1) nulls in a row.
  Encoder& Nulls(std::int32_t count);
  Encoder& End();

 private:
  Encoder& Record(RecordType t) { return U8(static_cast<std::uint8_t>(t)); }
  Encoder& ClassInfo(std::int32_t id, std::string_view name, std::span<const MemberDecl> members);
  Encoder& MemberTypes(std::span<const MemberDecl> members);
  Encoder& Raw(const void* data, std::size_t size);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::nrbf
