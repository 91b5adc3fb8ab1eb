/*
 * Turns records and inline values into bytes at the end of one growing buffer. Each record method
 * writes its kind byte through Record, then its fields through the small helpers, and returns the
 * encoder so that calls chain in stream order. The encoder keeps no list of ids and does not check
 * that records follow each other sensibly, so the caller must supply matching ids and the right
 * number of member values or elements.
 */
#include "platform/nrbf/encoder.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace engine::nrbf {

// Raw copies numbers as they lie in memory, so on a big-endian target 7 would come out as 0, 0, 0,
// 7 instead of 7, 0, 0, 0.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian; so is every target we build");

Encoder& Encoder::Raw(const void* data, std::size_t size) {
  std::size_t at = bytes_.size();
  bytes_.resize(at + size);
  // The address is taken after the resize, which may move the buffer. The size test keeps memcpy
  // away from the null pointer an empty string_view may carry.
  if (size) std::memcpy(bytes_.data() + at, data, size);
  return *this;
}

Encoder& Encoder::U8(std::uint8_t v) {
  bytes_.push_back(v);
  return *this;
}

Encoder& Encoder::I32(std::int32_t v) { return Raw(&v, sizeof v); }

Encoder& Encoder::LengthPrefixed(std::string_view text) {
  auto n = static_cast<std::uint32_t>(text.size());
  // The loop tests at the end so that empty text still writes its length, a single 0 byte. 128
  // becomes 0x80 0x01: seven zero bits with the continuation bit, then the remaining 1.
  do {
    std::uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    bytes_.push_back(b);
  } while (n);
  return Raw(text.data(), text.size());
}

Encoder& Encoder::Primitive(PrimitiveType t, const Value& v) {
  // Checked before anything is appended, so a mismatch leaves the buffer as it was.
  if (!HoldsPrimitive(v, t)) throw std::invalid_argument(std::string("value is not a ") + ToString(t));
  return std::visit(
      [this](const auto& x) -> Encoder& {
        using T = std::decay_t<decltype(x)>;
        // bool also counts as arithmetic, so it has to be tested first to be written as exactly
        // one byte, 0 or 1.
        if constexpr (std::is_same_v<T, bool>) {
          return U8(x ? 1 : 0);
        } else if constexpr (std::is_arithmetic_v<T>) {
          return Raw(&x, sizeof x);
        } else {
          return *this;  // unreachable: HoldsPrimitive checked
        }
      },
      v);
}

Encoder& Encoder::Header(std::int32_t rootId, std::int32_t headerId) {
  return Record(RecordType::SerializedStreamHeader).I32(rootId).I32(headerId).I32(kMajorVersion).I32(kMinorVersion);
}

Encoder& Encoder::Library(std::int32_t id, std::string_view name) {
  return Record(RecordType::BinaryLibrary).I32(id).LengthPrefixed(name);
}

// Writes names only; the types follow from MemberTypes, which must be given the same members in
// the same order.
Encoder& Encoder::ClassInfo(std::int32_t id, std::string_view name, std::span<const MemberDecl> members) {
  I32(id).LengthPrefixed(name).I32(static_cast<std::int32_t>(members.size()));
  for (const auto& m : members) LengthPrefixed(m.name);
  return *this;
}

// Two passes, because the format puts all type kinds first and then the details of those that need
// any. An Int32 followed by a string gives 0, 1, 8, not 0, 8, 1.
Encoder& Encoder::MemberTypes(std::span<const MemberDecl> members) {
  for (const auto& m : members) U8(static_cast<std::uint8_t>(m.type));
  for (const auto& m : members) {
    switch (m.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        U8(static_cast<std::uint8_t>(m.primitive));
        break;
      case BinaryType::SystemClass:
        LengthPrefixed(m.className);
        break;
      case BinaryType::Class:
        LengthPrefixed(m.className).I32(m.libraryId);
        break;
      default:
        break;
    }
  }
  return *this;
}

Encoder& Encoder::ClassWithMembersAndTypes(std::int32_t id, std::string_view name, std::span<const MemberDecl> members,
                                           std::int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes).ClassInfo(id, name, members).MemberTypes(members);
  return I32(libraryId);
}

Encoder& Encoder::SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                                 std::span<const MemberDecl> members) {
  return Record(RecordType::SystemClassWithMembersAndTypes).ClassInfo(id, name, members).MemberTypes(members);
}

// `metadataId` is the id of an object whose class record already gave the layout, so neither names
// nor types are repeated.
Encoder& Encoder::ClassWithId(std::int32_t id, std::int32_t metadataId) {
  return Record(RecordType::ClassWithId).I32(id).I32(metadataId);
}

Encoder& Encoder::String(std::int32_t id, std::string_view text) {
  return Record(RecordType::BinaryObjectString).I32(id).LengthPrefixed(text);
}

Encoder& Encoder::Array(std::int32_t id, std::int32_t length, BinaryType elementType, std::string_view elementClass,
                        std::int32_t libraryId) {
  // The 1 is the number of dimensions; with this array shape no lower bounds are written.
  Record(RecordType::BinaryArray).I32(id).U8(kArrayTypeSingle).I32(1).I32(length);
  U8(static_cast<std::uint8_t>(elementType)).LengthPrefixed(elementClass);
  if (elementType == BinaryType::Class) I32(libraryId);
  return *this;
}

Encoder& Encoder::Reference(std::int32_t id) { return Record(RecordType::MemberReference).I32(id); }

Encoder& Encoder::Null() { return Record(RecordType::ObjectNull); }

Encoder& Encoder::Nulls(std::int32_t count) {
  // Limits: 255 nulls still take the two-byte record, while 256 need a four-byte count. A run of
  // 597 becomes 0x0E, 0x55, 0x02, 0, 0.
  if (count <= 0) throw std::invalid_argument("a run of nulls needs at least one");
  if (count == 1) return Null();
  if (count < 256) return Record(RecordType::ObjectNullMultiple256).U8(static_cast<std::uint8_t>(count));
  return Record(RecordType::ObjectNullMultiple).I32(count);
}

Encoder& Encoder::End() { return Record(RecordType::MessageEnd); }

}  // namespace engine::nrbf
