// The garrison executable. Until the window exists it runs the game headless:
// the real boot, a fixed-step clock, optional scripted input, and a summary.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/summary.h"
#include "game/frame/bootstrap.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/scripted_input.h"

namespace {

int Run(const garrison::app::Options& o) {
  engine::Engine engine(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
  garrison::frame::StartGame(engine, {.assetsDir = o.assetsDir, .dataDir = o.dataDir, .seed = o.seed});

  if (!o.inputFile.empty()) {
    auto timeline = engine::input::LoadTimeline(o.inputFile);
    if (!timeline.ok()) {
      for (auto& e : timeline.errors) std::fprintf(stderr, "garrison: %s\n", e.c_str());
      return 2;
    }
    engine.Service<engine::input::ScriptedInput>().Play(std::move(timeline));
  }

  if (o.frames)
    engine.RunFrames(static_cast<int>(*o.frames));
  else
    engine.RunSeconds(o.seconds.value_or(10.0));
  engine.SendApplicationQuit();

  auto summary = garrison::app::CollectSummary(engine);
  std::printf("%s\n", garrison::app::SummaryLine(summary).c_str());
  if (!o.summaryJson.empty()) {
    std::ofstream out(o.summaryJson);
    out << summary.dump(2) << "\n";
    if (!out) {
      std::fprintf(stderr, "garrison: cannot write %s\n", o.summaryJson.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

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
  try {
    return Run(parsed.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "garrison: %s\n", e.what());
    return 1;
  }
}
