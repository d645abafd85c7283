#pragma once

#include <string>

namespace zelvorn {

// Makes the folder at path, and every missing folder above it, readable and writable by
// the player alone (mode 0700), as a folder for a player's own files should be. Folders
// that are there already are left as they are. A folder that cannot be made throws
// FileIoError naming it.
void MakePrivateFolder(const std::string& path);

}  // namespace zelvorn
