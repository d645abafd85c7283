#pragma once

#include <cstddef>
#include <string>

namespace zelvorn {

// Every file the game reads comes from outside and may be anything: a FIFO or a device
// that would block the game before its first screen, a sparse file of gigabytes that
// would hold it for seconds, a line without end. These bounds are far above any real
// file: the largest the game writes or ships, a recording of many seasons, is well under
// a megabyte, and its longest line (an escaped line of a saved game) under 200 bytes.
// Yet a file at the size bound is read in milliseconds.
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxInputLineBytes = 4096;  // before the line's LF

// The whole of the file at path, byte for byte. It is opened without waiting and taken
// only when it is a regular file, of at most kMaxInputFileBytes bytes, with no line longer
// than kMaxInputLineBytes; anything else is refused at once, without reading on. Throws
// FileIoError naming the file and why (Code() ENOENT when there is no file at all).
std::string ReadInputFile(const std::string& path);

}  // namespace zelvorn
