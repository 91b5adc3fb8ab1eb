/*
 * Holds one path string shared by the whole process. It starts empty, is filled from the
 * environment at the first read unless a setter came first, and then stays put even if the
 * environment changes. Storing an empty path makes the next read work out the default again.
 */
#include "platform/storage/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine::storage {
namespace {

std::string& Current() {
  static std::string path;
  return path;
}

// A lone "/" survives because the loop stops at one character.
std::string WithoutTrailingSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// `base` + "/" + `tail`, without doubling the slash of the root folder.
std::string Join(const std::string& base, const char* tail) {
  std::string b = WithoutTrailingSlash(base);
  if (b == "/") b.clear();
  return b + "/" + tail;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return ".";
}

}  // namespace

std::string DefaultPersistentDataPath() {
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return Join(xdg, "garrison");
  return Join(HomeFolder(), ".local/share/garrison");
}

// The reference is to the shared string, so a later set changes what the caller sees through it.
const std::string& PersistentDataPath() {
  std::string& p = Current();
  if (p.empty()) p = DefaultPersistentDataPath();
  return p;
}

void SetPersistentDataPath(std::string path) { Current() = WithoutTrailingSlash(std::move(path)); }

}  // namespace engine::storage
