/*
 * Turns the argument list, already without the program name, into an Options struct or a message
 * naming the argument that was wrong. One pass fills the fields and stops at the first bad
 * argument. Rules that join two options are checked after the pass, so their order on the line
 * does not matter. Nothing is printed here: the caller tests the error string before it uses the
 * options.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace garrison::app {
namespace {

// The whole text must be the number: for "1.5" as an integer, from_chars stops at the point, so p
// is not end and the result is false. Out may hold the 1 by then, so use it only after true.
// Values too large for T fail through ec, and an unsigned T refuses a minus sign.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

std::string Usage() {
  return "usage: garrison [--headless] [--frames N | --seconds S] [--seed N] [--data-dir DIR]\n"
         "                [--input FILE] [--summary-json FILE] [--screenshot FILE] [--dump-scene FILE]\n"
         "                [--assets DIR]\n"
         "  --headless          run without a window on a fixed-step clock\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --seed N            seed of the game's random numbers\n"
         "  --data-dir DIR      where saves and preferences go (default: $XDG_DATA_HOME/garrison)\n"
         "  --input FILE        scripted input timeline, one JSON object per line\n"
         "  --summary-json FILE write the end-of-run summary as JSON\n"
         "  --screenshot FILE   write a PNG of the last frame\n"
         "  --dump-scene FILE   after the last frame, write the loaded scenes' objects as JSON\n"
         "  --assets DIR        read scenes and assets from DIR\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  auto& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, and moves i past it so that the loop does
    // not read it as an option. The reference a stays on the option itself, so the messages name
    // that and not the value.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      if (out.empty()) {
        r.error = a + " needs a value, not an empty string";
        return false;
      }
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(v)) return r;
      // A signed type lets from_chars accept "-3", hence the separate test for negatives.
      if (!ParseNumber(v, n) || n < 0) {
        r.error = "--frames takes a whole number of frames from 0 to " +
                  std::to_string(std::numeric_limits<std::int64_t>::max()) + ", not \"" + v + "\"";
        return r;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      if (!value(v)) return r;
      char* end = nullptr;
      double s = std::strtod(v.c_str(), &end);
      // The screenshot run counts 60 frames a second: those must fit a frame count too.
      constexpr double kMostSeconds = 1e15;
      // strtod also reads "nan" and "inf", which isfinite refuses, and leaves end at the first
      // character it could not use. At the cap, 1e15 x 60 is 6e16 frames, well inside 64 bits.
      if (v.empty() || *end != '\0' || !std::isfinite(s) || s < 0 || s > kMostSeconds) {
        r.error = "--seconds takes a number of seconds from 0 to 1e15, not \"" + v + "\"";
        return r;
      }
      o.seconds = s;
    } else if (a == "--seed") {
      std::uint32_t s = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, s)) {
        r.error = "--seed takes a whole number, not \"" + v + "\"";
        return r;
      }
      o.seed = s;
      // Tells an explicit "--seed 1" from the default, which is also 1.
      o.seedGiven = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--input") {
      if (!value(o.inputFile)) return r;
    } else if (a == "--summary-json") {
      if (!value(o.summaryJson)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--dump-scene") {
      if (!value(o.dumpScene)) return r;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return r;
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  if (o.frames && o.seconds) {
    r.error = "give --frames or --seconds, not both";
  } else if (!o.screenshot.empty() && ((o.frames && *o.frames == 0) || (o.seconds && *o.seconds * 60 < 0.5))) {
    // The screenshot run rounds seconds x 60 to whole frames: 0.008 s is 0.48 and rounds to none,
    // while 0.01 s is 0.6 and rounds to one.
    r.error = "--screenshot needs at least one frame to draw";
  }
  return r;
}

}  // namespace garrison::app
