#pragma once
// The persistent data folder: where the game keeps its save files. It is
// `$XDG_DATA_HOME/garrison` (or `~/.local/share/garrison`) unless the
// application sets another one (its --data-dir option).
#include <string>

namespace engine::storage {

// The folder in use: the one set, else the default. Never ends in '/'
// (unless it is "/"); not created by asking.
const std::string& PersistentDataPath();

// Uses `path` from now on; an empty path goes back to the default.
void SetPersistentDataPath(std::string path);

// The default folder, from the environment as it is now.
std::string DefaultPersistentDataPath();

}  // namespace engine::storage
