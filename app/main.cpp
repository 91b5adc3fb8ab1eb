// The garrison executable: the game in a window, or headless for tests.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/engine/engine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = garrison::app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "garrison: %s\n%s", parsed.error.c_str(), garrison::app::Usage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(garrison::app::Usage().c_str(), stdout);
    return 0;
  }
  engine::Engine engine;
  engine.RunFrames(static_cast<int>(parsed.options.frames.value_or(60)));
  std::printf("frames=%lld seconds=%.2f\n", static_cast<long long>(engine.time().frameCount), engine.time().time);
  return 0;
}
