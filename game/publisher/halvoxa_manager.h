#pragma once
// The publisher manager. For now only its readiness flag: the loading state
// waits for it before the first level loads. A start-up hook sets it (the
// publisher configuration will run there later).
namespace garrison::publisher {

class HalvoxaManager {
 public:
  static inline bool initialized = false;
};

}  // namespace garrison::publisher
