#pragma once
// Writes a Graph as a stream: header, then the root and every node reached
// from it, each once with its own id (a node reached twice is referred to
// by id), then the end record. Libraries are named before their first use;
// a class written again reuses its first record's layout. Strings are
// written where first met; class instances and arrays are referred to from
// their owner and written after it.
#include <cstdint>
#include <vector>

#include "platform/nrbf/graph.h"

namespace engine::nrbf {

// Throws FormatError when the graph breaks its schema (see Validate).
std::vector<std::uint8_t> Write(const Graph& graph);

}  // namespace engine::nrbf
