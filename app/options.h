#pragma once
// Command line of the garrison executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace garrison::app {

struct Options {
  bool headless = false;
  std::optional<std::int64_t> frames;  // 0: no frame, only the summary
  std::optional<double> seconds;
  std::uint32_t seed = 1;
  bool seedGiven = false;
  std::string dataDir;  // empty: the XDG data folder
  std::string inputFile;
  std::string summaryJson;
  std::string screenshot;
  std::string assetsDir;  // empty: the built-in default
  std::string dumpScene;  // where to write the loaded scenes' objects after the last frame
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace garrison::app
