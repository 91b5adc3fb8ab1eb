/*
 * Checks how the default folder follows XDG_DATA_HOME and HOME, and how a set path overrides it.
 * Each case swaps the variables through scoped objects, so the process environment is as before
 * when the test ends.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace engine::storage {
namespace {

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  // The old value is copied because the pointer from getenv may not outlive the setenv or unsetenv
  // below.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set at all, which differs from set to "".
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct DefaultCase {
  const char* label;
  const char* xdg;
  const char* home;
  std::string expected;
};

class DefaultFolder : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultFolder, FollowsTheEnvironment) {
  ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg);
  ScopedEnv home("HOME", GetParam().home);
  EXPECT_EQ(DefaultPersistentDataPath(), GetParam().expected);
}

// The labels become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Environment, DefaultFolder,
    ::testing::Values(DefaultCase{"XdgDataHome", "/data/x", "/home/p", "/data/x/garrison"},
                      DefaultCase{"XdgWithTrailingSlash", "/data/x/", "/home/p", "/data/x/garrison"},
                      DefaultCase{"RelativeXdgIsIgnored", "rel/dir", "/home/p", "/home/p/.local/share/garrison"},
                      DefaultCase{"EmptyXdgIsIgnored", "", "/home/p", "/home/p/.local/share/garrison"},
                      DefaultCase{"NoXdg", nullptr, "/home/p", "/home/p/.local/share/garrison"},
                      DefaultCase{"HomeIsTheRoot", nullptr, "/", "/.local/share/garrison"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PersistentDataPath, IsTheSetFolderUntilReset) {
  ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
  SetPersistentDataPath("/some/where/");
  EXPECT_EQ(PersistentDataPath(), "/some/where");
  // Clears the stored path, so the next read computes the default under the variable set above.
  SetPersistentDataPath("");
  EXPECT_EQ(PersistentDataPath(), "/xdg/garrison");
}

}  // namespace
}  // namespace engine::storage
