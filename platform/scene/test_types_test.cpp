// Registers the test-only types of test_support.h (once for the test program).
#include "platform/scene/scene_testing.h"

namespace engine::scene_test {

std::vector<std::string> g_journal;

GARRISON_REGISTER_ASSET(TestItemSO);
GARRISON_REGISTER_ASSET(OtherSO);
GARRISON_REGISTER_COMPONENT(Recorder);
GARRISON_REGISTER_COMPONENT(Mover);
GARRISON_REGISTER_COMPONENT(Plain);
GARRISON_REGISTER_COMPONENT(Probe);

}  // namespace engine::scene_test
