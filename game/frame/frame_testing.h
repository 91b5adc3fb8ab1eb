#pragma once
// Shared pieces of this folder's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace garrison::frame::testing {

struct Host : engine::Behaviour {};

// Records "frame:text" lines, the frame being the engine's frame count.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& text) { lines.push_back(fmt::format("{}:{}", engine::Time::frameCount(), text)); }
  void Value(const std::string& label, float v) { Add(fmt::format("{}{:.3f}", label, v)); }
};

// An engine (1/60 s frames) with one active host behaviour.
struct EngineTest : ::testing::Test {
  engine::Engine engine;
  Host* host = engine.CreateObject("host")->AddComponent<Host>();
  Journal journal;
};

}  // namespace garrison::frame::testing
