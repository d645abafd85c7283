/*
 * Checks that ReadInputFile returns a regular file byte for byte and refuses everything else with
 * a FileIoError. Each test puts what it needs into a scratch folder and reads it back by path. For
 * a refusal both the message and the errno value count. The line bound is tried from both sides:
 * met exactly in the first test, passed by one byte in the second.
 */
#include "state/input_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "state/text_file.h"
#include "support/scratch_folder.h"

namespace zelvorn {
namespace {

namespace fs = std::filesystem;

class InputFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  std::string Put(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps CR and LF as given. The unnamed stream closes at the end of this
    // statement, so the file is complete before its path is returned.
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    return PathOf(name);
  }
  // A file of that many bytes that takes no room on the disk.
  std::string Sparse(const std::string& name, off_t bytes) const {
    const int descriptor = ::open(PathOf(name).c_str(), O_WRONLY | O_CREAT, 0600);
    EXPECT_EQ(::ftruncate(descriptor, bytes), 0);
    ::close(descriptor);
    return PathOf(name);
  }

  test::ScratchFolder dir_{"zelvorn-input"};
};

TEST_F(InputFileTest, ARegularFileWithinTheBoundsIsReadWhole) {
  // The bound counts a line's bytes before its LF, a CR among them.
  const std::string bytes = "first\r\n" + std::string(kMaxInputLineBytes - 1, 'x') + "\r\n\x1a\n" +
                            std::string(kMaxInputLineBytes, 'y');
  // The second line is one byte short of the bound and its CR fills it; the last line fills it
  // with no LF at all. The 0x1a byte must come back as data and not end the text.
  EXPECT_EQ(ReadInputFile(Put("in.txt", bytes)), bytes);
  EXPECT_EQ(ReadInputFile(Put("empty.txt", "")), "");
}

// What can stand in a file's place, each refused at once with the file named: nothing is
// read from a FIFO, a device or past a bound.
TEST_F(InputFileTest, WhatIsNoBoundedRegularFileIsRefusedAtOnce) {
  // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test instead
  // of failing it.
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
  // The shift is done in off_t because 2 << 30 is 2147483648, one more than a 32-bit int can hold.
  const off_t twoGigabytes = off_t{2} << 30;
  struct Case {
    const char* what;
    std::string path;
    std::string report;
    int code;
  };
  const std::vector<Case> cases = {
      {"missing", PathOf("missing"), "cannot open %: No such file or directory", ENOENT},
      {"a FIFO", PathOf("fifo"), "cannot open %: not a regular file", EINVAL},
      {"a device that never ends", "/dev/zero", "cannot open %: not a regular file", EINVAL},
      {"a folder", dir_.Path().string(), "cannot open %: Is a directory", EISDIR},
      {"a sparse file of 2 GiB", Sparse("huge", twoGigabytes), "cannot read %: larger than 16 MiB",
       EFBIG},
      {"a byte past the size bound", Sparse("over", static_cast<off_t>(kMaxInputFileBytes) + 1),
       "cannot read %: larger than 16 MiB", EFBIG},
      {"a line a byte past the line bound",
       Put("long", "ok\n" + std::string(kMaxInputLineBytes + 1, 'x') + "\n"),
       "cannot read %: line 2 is longer than 4096 bytes", EFBIG},
      {"a last line without end past the bound",
       Put("tail", std::string(kMaxInputLineBytes + 1, 'x')),
       "cannot read %: line 1 is longer than 4096 bytes", EFBIG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string expected = c.report;
    // Every report needs its "%": without one, find returns npos and replace throws.
    expected.replace(expected.find('%'), 1, c.path);
    try {
      ReadInputFile(c.path);
      // Reached when nothing was thrown; it records the failure and lets the remaining cases run.
      ADD_FAILURE() << "read";
    } catch (const FileIoError& error) {
      EXPECT_EQ(std::string(error.what()), expected);
      EXPECT_EQ(error.Code(), c.code);
    }
  }
}

}  // namespace
}  // namespace zelvorn
