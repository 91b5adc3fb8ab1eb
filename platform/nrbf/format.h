#pragma once
// Constants of the binary object-graph stream format (record kinds, member
// type kinds, primitive kinds) and the error every reader failure raises.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine::nrbf {

// The record kinds this codec reads and writes. Every other kind is refused.
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
};

// How a member's (or an array element's) type is declared.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The one array shape supported: one dimension, lower bound 0.
inline constexpr std::uint8_t kArrayTypeSingle = 0;

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
inline constexpr std::int32_t kHeaderId = -1;

// True for the primitive kinds this codec stores (fixed-size numbers and
// booleans). Char, Decimal, TimeSpan, DateTime, Null and String are not.
constexpr bool IsSupportedPrimitive(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Single:
    case PrimitiveType::Double:
      return true;
    default:
      return false;
  }
}

const char* ToString(PrimitiveType t);

// A stream that cannot be read (damaged, truncated, or not of the schema),
// or a graph that cannot be written (it breaks the schema).
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine::nrbf
