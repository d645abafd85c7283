#include "state/private_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "console/escaped_text.h"
#include "state/text_file.h"

namespace zelvorn {

void MakePrivateFolder(const std::string& path, const RewriteFault& fault) {
  // Each folder from the top down: one that is there already answers EEXIST, and a file
  // in the way makes the next step (or the file then written in it) fail.
  std::size_t end = 0;
  while (end != std::string::npos) {
    end = path.find('/', end + 1);
    const std::string folder = path.substr(0, end);
    if (::mkdir(folder.c_str(), 0700) == 0) {
      // A folder made is only there after a power cut once its parent is synced.
      SyncFolder(folder.substr(0, folder.find_last_of('/') + 1), fault);
    } else if (errno != EEXIST) {
      const int error = errno;
      throw FileIoError("cannot make the folder " + Escaped(folder) + ": " + std::strerror(error),
                        error);
    }
  }
}

}  // namespace zelvorn
