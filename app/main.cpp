// The garrison executable: the real boot, then one of three ways to run.
//   garrison                      a window on the desktop, real time, until it closes
//   garrison --headless           no window, a fixed-step clock, a one-line summary
//   garrison --screenshot FILE    like --headless, drawing the last frame off-screen into FILE
// Optional scripted input feeds the same way in every mode.
#include <cmath>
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
#include "platform/render/image.h"
#include "platform/render/window.h"
#include "platform/render/window_loop.h"
#include "platform/scene/scene_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/folder_lock.h"
#include "platform/ui/screen.h"

namespace {

// The size of a screenshot (and of the window when it opens).
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

bool Prepare(engine::Engine& engine, const garrison::app::Options& o) {
  garrison::frame::StartGame(engine, {.assetsDir = o.assetsDir, .dataDir = o.dataDir, .seed = o.seed});
  if (!o.inputFile.empty()) {
    auto timeline = engine::input::LoadTimeline(o.inputFile);
    if (!timeline.ok()) {
      for (auto& e : timeline.errors) std::fprintf(stderr, "garrison: %s\n", e.c_str());
      return false;
    }
    engine.Service<engine::input::ScriptedInput>().Play(std::move(timeline));
  }
  return true;
}

// After the last frame: a run the game could not go on with ends in error
// (the message is logged already); otherwise the summary line and files.
int Finish(engine::Engine& engine, const garrison::app::Options& o) {
  if (!engine.failure().empty()) {
    std::fprintf(stderr, "garrison: stopped: %s\n", engine.failure().c_str());
    return 1;
  }
  if (!o.dumpScene.empty()) {
    std::ofstream out(o.dumpScene);
    out << engine::OutlineScenes(engine).dump(1) << "\n";
    if (!out) {
      std::fprintf(stderr, "garrison: cannot write %s\n", o.dumpScene.c_str());
      return 1;
    }
  }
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

int RunHeadless(const garrison::app::Options& o) {
  engine::ui::Screen::SetSize(kWidth, kHeight);  // scripted pointers land as in the window
  engine::Engine engine(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
  if (!Prepare(engine, o)) return 2;
  if (o.frames)
    engine.RunFrames(*o.frames);
  else
    engine.RunSeconds(o.seconds.value_or(10.0));
  engine.SendApplicationQuit();
  return Finish(engine, o);
}

// Headless with a picture: the same fixed-step run (--seconds S counts as
// S x 60 frames), the last frame drawn off-screen and written as a PNG.
int RunScreenshot(const garrison::app::Options& o) {
  std::string error;
  auto window = engine::render::Window::Open({.width = kWidth, .height = kHeight, .headless = true}, &error);
  if (!window) {
    std::fprintf(stderr, "garrison: cannot render off-screen: %s\n", error.c_str());
    return 1;
  }
  engine::Engine engine(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
  if (!Prepare(engine, o)) return 2;
  const std::int64_t frames = o.frames ? *o.frames : std::llround(o.seconds.value_or(10.0) * 60);
  const auto picture = engine::render::CaptureFrame(engine, *window, frames);
  engine.SendApplicationQuit();
  if (!engine::render::WritePng(o.screenshot, picture, &error)) {
    std::fprintf(stderr, "garrison: %s\n", error.c_str());
    return 1;
  }
  return Finish(engine, o);
}

int RunWindow(const garrison::app::Options& o) {
  if (!engine::render::DisplayAvailable()) {
    std::fprintf(stderr,
                 "garrison: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                 "run without one with: garrison --headless\n");
    return 1;
  }
  std::string error;
  auto window = engine::render::Window::Open({.width = kWidth, .height = kHeight}, &error);
  if (!window) {
    std::fprintf(stderr, "garrison: %s; run without a window with: garrison --headless\n", error.c_str());
    return 1;
  }
  engine::Engine engine(std::make_unique<engine::RealClock>());
  if (!Prepare(engine, o)) return 2;
  engine::render::PlayInWindow(engine, *window, {.frames = o.frames, .seconds = o.seconds});
  if (!engine.failure().empty()) engine::render::ShowErrorDialog("Garrison cannot go on", engine.failure(), window.get());
  return Finish(engine, o);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = garrison::app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "garrison: %s\n%s", parsed.error.c_str(), garrison::app::Usage().c_str());
    return 2;
  }
  const auto& o = parsed.options;
  if (o.help) {
    std::fputs(garrison::app::Usage().c_str(), stdout);
    return 0;
  }
  try {
    // One game per data folder: two would interleave their saves.
    const std::string dataDir = o.dataDir.empty() ? engine::storage::DefaultPersistentDataPath() : o.dataDir;
    engine::storage::FolderLock dataLock(dataDir);
    if (dataLock.status() == engine::storage::FolderLock::Status::Busy) {
      std::fprintf(stderr, "garrison: another game uses the data folder %s; close it or pass another --data-dir\n",
                   dataDir.c_str());
      return 1;
    }
    if (dataLock.status() == engine::storage::FolderLock::Status::Failed)
      std::fprintf(stderr, "garrison: %s; saves may fail\n", dataLock.error().c_str());
    if (!o.screenshot.empty()) return RunScreenshot(o);
    if (o.headless) return RunHeadless(o);
    return RunWindow(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "garrison: %s\n", e.what());
    return 1;
  }
}
