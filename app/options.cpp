#include "app/options.h"

#include <charconv>
#include <cmath>

namespace garrison::app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

std::string Usage() {
  return "usage: garrison [--headless] [--frames N | --seconds S] [--seed N] [--data-dir DIR]\n"
         "                [--input FILE] [--summary-json FILE] [--screenshot FILE] [--assets DIR]\n"
         "  --headless          run without a window on a fixed-step clock\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --seed N            seed of the game's random numbers\n"
         "  --data-dir DIR      where saves and preferences go (default: $XDG_DATA_HOME/garrison)\n"
         "  --input FILE        scripted input timeline, one JSON object per line\n"
         "  --summary-json FILE write the end-of-run summary as JSON\n"
         "  --screenshot FILE   write a PNG of the last frame\n"
         "  --assets DIR        read scenes and assets from DIR\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  auto& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, n) || n < 0) {
        r.error = "--frames takes a whole number of frames, not \"" + v + "\"";
        return r;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      if (!value(v)) return r;
      char* end = nullptr;
      double s = std::strtod(v.c_str(), &end);
      if (v.empty() || *end != '\0' || !std::isfinite(s) || s < 0) {
        r.error = "--seconds takes a number of seconds, not \"" + v + "\"";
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
      o.seedGiven = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--input") {
      if (!value(o.inputFile)) return r;
    } else if (a == "--summary-json") {
      if (!value(o.summaryJson)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return r;
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  if (o.frames && o.seconds) r.error = "give --frames or --seconds, not both";
  return r;
}

}  // namespace garrison::app
