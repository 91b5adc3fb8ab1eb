#pragma once
// A new, empty folder that is removed with everything in it when the
// object goes away. For tests and benchmarks.
#include <string>

namespace engine::storage {

class TempFolder {
 public:
  // Under `parent` (default: $TMPDIR or /tmp); throws std::system_error.
  explicit TempFolder(const std::string& parent = {});
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace engine::storage
