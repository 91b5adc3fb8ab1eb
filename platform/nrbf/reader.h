#pragma once
// Reads a stream into a Graph bound to a schema. The stream is outside
// input: every length is checked against the bytes left and a fixed limit
// before anything is allocated for it, and any fault (a record kind, class
// or member layout the schema does not know, a dangling or duplicate id, a
// loop, a value of the wrong type, a missing required record) raises
// FormatError. The reader never reads past the buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/nrbf/graph.h"
#include "platform/nrbf/schema.h"

namespace engine::nrbf {

struct ReadLimits {
  std::size_t maxStreamBytes = std::size_t{16} << 20;
  std::size_t maxStringBytes = std::size_t{1} << 20;
  std::size_t maxNameBytes = 4096;  // class, member and library names
  std::int32_t maxMembers = 256;
  std::int32_t maxArrayLength = 1 << 16;
  std::size_t maxArrayElements = std::size_t{1} << 18;  // all arrays of a stream together
  int maxDepth = 64;                                    // records nested inline in records
};

// The graph of `bytes`, whose root must be an instance of `rootClass` (any
// spelling of a schema class; std::invalid_argument when it is not one).
Graph Read(std::span<const std::uint8_t> bytes, const Schema& schema, std::string_view rootClass,
           const ReadLimits& limits = {});

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace engine::nrbf
