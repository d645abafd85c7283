#pragma once

#include <string>

#include "state/text_file.h"

namespace zelvorn {

// Makes the folder at path, and every missing folder above it, readable and writable by
// the player alone (mode 0700), as a folder for a player's own files should be, each
// synced into its parent. Folders that are there already are left as they are. A folder
// that cannot be made throws FileIoError naming it. The fault is asked before each sync
// (tests watch them so).
void MakePrivateFolder(const std::string& path, const RewriteFault& fault = {});

}  // namespace zelvorn
