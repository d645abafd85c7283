#include "state/text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "state/input_file.h"
#include "support/scratch_folder.h"

namespace zelvorn {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  // Opens a file holding exactly these bytes.
  void Open(const std::string& bytes) {
    std::ofstream(PathOf("in.txt"), std::ios::binary) << bytes;
    TextFileOp(file, FileOperation::kReset, PathOf("in.txt"));
  }
  std::string Contents(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::string FatalMessage(auto read) {
    try {
      read();
    } catch (const FatalFileError& error) {
      return error.what();
    }
    return "(no error)";
  }

  // The names in the test's folder.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
      names.insert(entry.path().filename());
    return names;
  }

  test::ScratchFolder dir_{"zelvorn-text"};
  TextFile file;
};

TEST_F(TextFileTest, TextLinesKeepLeadingBlanksAndAreCutToTheirField) {
  Open("  Leading blanks\r\nLF only\nA club name of thirty letters.\r\n\r\nlast");
  Text<20> text;
  file.Read(text);
  EXPECT_EQ(text.View(), "  Leading blanks");
  file.Read(text);
  EXPECT_EQ(text.View(), "LF only");
  Text<15> club;
  file.Read(club);
  EXPECT_EQ(club.View(), "A club name of ");
  file.Read(text);
  EXPECT_EQ(text.View(), "");
  file.Read(text);
  EXPECT_EQ(text.View(), "last");
  EXPECT_TRUE(file.AtEnd());
  file.Read(text);  // behind the end: empty, and still counted
  EXPECT_EQ(text.View(), "");
  EXPECT_EQ(file.LineNumber(), 6);
}

TEST_F(TextFileTest, NumbersSkipBlanksAndLineEndsAndIgnoreTheRestOfTheirLine) {
  struct Case {
    std::string bytes;
    int32_t number;
    std::string nextLine;  // the text line read after the number
  };
  const Case cases[] = {
      {"42\r\nnext", 42, "next"},
      {"  -7 and words\r\nnext", -7, "next"},
      {"\r\n\r\n \t+5\r\nnext", 5, "next"},
      {"2147483647\nnext", 2147483647, "next"},
      {"-2147483648\nnext", INT32_MIN, "next"},
      {"0012\r\nnext", 12, "next"},
      {"", 0, ""},
      {"  \r\n\r\n", 0, ""},
      {"9\x1a"
       "10\r\nnext",
       9, ""},  // Ctrl-Z ends the file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Open(c.bytes);
    EXPECT_EQ(file.ReadNumber(), c.number);
    EXPECT_EQ(file.ReadLine(), c.nextLine);
  }
}

TEST_F(TextFileTest, SixteenBitItemsKeepTheLowBits) {
  Open("65536\n-1\n40000\n65539\n");
  int16_t value = 0;
  for (int expected : {0, -1, -25536, 3}) {
    file.Read(value);
    EXPECT_EQ(value, expected);
  }
}

TEST_F(TextFileTest, ARunThatIsNoIntegerIsFatalWithItsLine) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"\r\n\r\n12x\r\n", "line 3: invalid numeric format \"12x\""},
      {"-\n", "line 1: invalid numeric format \"-\""},
      {"1,000\n", "line 1: invalid numeric format \"1,000\""},
      {"\x01\x1b[2J\\\n", "line 1: invalid numeric format \"\\x01\\x1b[2J\\\\\""},
      {"\xc2\xa3"
       "5\n",
       "line 1: invalid numeric format \"\\xc2\\xa35\""},
      {"2147483648\n", "line 1: number out of range \"2147483648\""},
      {"-99999999999999999999999\n", "line 1: number out of range"},
      {std::string(300, '1') + "\n", "line 1: invalid numeric format \"11111111111111111111...\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Open(c.bytes);
    const std::string message = FatalMessage([&] { file.ReadNumber(); });
    EXPECT_EQ(message.rfind(PathOf("in.txt") + " " + c.message, 0), 0u) << message;
  }
}

TEST_F(TextFileTest, FlagIsFalseOnlyForExactlyFalse) {
  Open("FALSE\r\nFALSE \r\nfalse\r\nTRUE\r\n\r\nFALSE");
  bool flag = true;
  for (bool expected : {false, true, true, true, true, false, true}) {
    file.Read(flag);
    EXPECT_EQ(flag, expected) << "line " << file.LineNumber();
  }
}

TEST_F(TextFileTest, LetterIsTheFirstCharacterOfItsLine) {
  Open("is injured\r\n\r\n0\r\n");
  char letter = 'x';
  for (char expected : {'i', '\0', '0'}) {
    file.Read(letter);
    EXPECT_EQ(letter, expected);
  }
}

TEST_F(TextFileTest, CtrlZEndsTheFileMidLine) {
  Open(
      "abc\x1a"
      "def\r\nmore\r\n");
  EXPECT_EQ(file.ReadLine(), "abc");
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(file.ReadLine(), "");
}

TEST_F(TextFileTest, LongLineIsKeptToItsLimitAndReadSafely) {
  Open(std::string(kMaxInputLineBytes - 1, 'x') + "\r\nnext\r\n");
  EXPECT_EQ(file.ReadLine(), std::string(TextFile::kKeptLineLength, 'x'));
  EXPECT_EQ(file.ReadLine(), "next");
}

TEST_F(TextFileTest, RewriteWritesCrLfAndReplacesTheOldFileOnlyOnClose) {
  std::ofstream(PathOf("out.dat"), std::ios::binary) << "old";
  TextFileOp(file, FileOperation::kRewrite, PathOf("out.dat"));
  file.Write(int32_t{-1500});
  file.Write(true);
  file.Write(false);
  file.Write(Text<5>("name"));
  file.WriteSeparator();
  file.Write('s');
  EXPECT_EQ(Contents("out.dat"), "old");
  TextFileOp(file, FileOperation::kClose);
  EXPECT_EQ(Contents("out.dat"), "-1500\r\nTRUE\r\nFALSE\r\nname\r\n\r\ns\r\n");
  EXPECT_EQ(Names(), std::set<std::string>{"out.dat"});
}

TEST_F(TextFileTest, AbandonedRewriteLeavesTheOldFile) {
  std::ofstream(PathOf("out.dat"), std::ios::binary) << "old";
  {
    TextFile abandoned;
    TextFileOp(abandoned, FileOperation::kRewrite, PathOf("out.dat"));
    abandoned.WriteLine("half a file");
  }
  EXPECT_EQ(Contents("out.dat"), "old");
  EXPECT_EQ(Names(), std::set<std::string>{"out.dat"});
}

// A write past the process's file-size limit fails like a write to a full disk: the
// limit is real, set in a child process, which must live on and report it.
TEST_F(TextFileTest, WritePastTheFileSizeLimitFailsOnCloseAndKeepsTheOldFile) {
  std::ofstream(PathOf("out.dat"), std::ios::binary) << "old";
  // Runs in the child that EXPECT_EXIT makes; its exit code is the verdict.
  const auto child = [&] {
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    TextFileOp(file, FileOperation::kRewrite, PathOf("out.dat"));
    for (int i = 0; i < 20; ++i) file.WriteLine("more than the limit lets through");
    try {
      TextFileOp(file, FileOperation::kClose);
    } catch (const FileIoError& error) {
      const bool reported =
          std::string(error.what()) == "cannot write " + PathOf("out.dat") + ": File too large" &&
          error.Reason() == "File too large";
      std::exit(reported && Contents("out.dat") == "old" &&
                        Names() == std::set<std::string>{"out.dat"}
                    ? 0
                    : 1);
    }
    std::exit(2);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// The temporary file is always a new file: whatever is planted beside the saved file is
// left alone, and the new file is a plain file with the old one's permissions.
TEST_F(TextFileTest, RewriteFollowsNoLinkAndKeepsThePermissions) {
  std::ofstream(PathOf("victim"), std::ios::binary) << "victim";
  std::ofstream(PathOf("out.dat"), std::ios::binary) << "old";
  ::chmod(PathOf("out.dat").c_str(), 0640);
  fs::create_symlink(PathOf("victim"), PathOf("out.dat.tmp"));
  fs::create_hard_link(PathOf("victim"), PathOf("out.dat.XXXXXX"));
  TextFileOp(file, FileOperation::kRewrite, PathOf("out.dat"));
  file.WriteLine("new");
  TextFileOp(file, FileOperation::kClose);
  EXPECT_EQ(Contents("out.dat"), "new\r\n");
  EXPECT_EQ(Contents("victim"), "victim");
  EXPECT_FALSE(fs::is_symlink(PathOf("out.dat")));
  struct stat status {};
  ASSERT_EQ(::stat(PathOf("out.dat").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(status.st_nlink, 1u);
}

// Of the old file's mode only its read and write bits are kept, and only a plain file has
// one to keep: a link in its place gives the new file the default mode, whatever the link
// points to, and is replaced, not followed.
TEST_F(TextFileTest, RewriteKeepsOnlyAPlainFilesReadAndWriteBits) {
  const mode_t mask = ::umask(022);
  const std::string out = PathOf("out.dat");
  const std::string target = PathOf("target");
  struct Case {
    const char* what;
    mode_t oldMode;        // of the old plain file, or of the file the link points to
    std::string linkedTo;  // empty: the old file is a plain file
    mode_t expected;
  };
  for (const Case& c :
       {Case{"a plain file", 0640, "", 0640}, Case{"a sticky executable file", 01775, "", 0664},
        // The owner always keeps reading and writing: the next restore must read it.
        Case{"a read-only file", 0444, "", 0644}, Case{"a file nobody may read", 0, "", 0600},
        Case{"a set-id file for all", 06777, "", 0666},
        Case{"a link to a set-id file", 06777, target, 0644},
        Case{"a link to /dev/null", 0666, "/dev/null", 0644}}) {
    SCOPED_TRACE(c.what);
    fs::remove(out);
    if (c.linkedTo.empty() || c.linkedTo == target) {
      const std::string& old = c.linkedTo.empty() ? out : target;
      std::ofstream(old) << "old";
      ::chmod(old.c_str(), c.oldMode);
    }
    if (!c.linkedTo.empty()) fs::create_symlink(c.linkedTo, out);
    TextFileOp(file, FileOperation::kRewrite, out);
    file.WriteLine("new");
    TextFileOp(file, FileOperation::kClose);
    struct stat status {};
    ASSERT_EQ(::lstat(out.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));  // the link was replaced, not followed
    EXPECT_EQ(status.st_mode & 07777, c.expected) << std::oct << (status.st_mode & 07777);
    EXPECT_EQ(Contents("out.dat"), "new\r\n");
  }
  EXPECT_EQ(Contents("target"), "old");
  struct stat status {};
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 06777u);
  ::umask(mask);
}

// A private file is the owner's alone when it is new, whatever the mask; a file it
// replaces keeps its own permissions.
TEST_F(TextFileTest, APrivateNewFileIsTheOwnersAlone) {
  const mode_t mask = ::umask(0);
  for (const mode_t old : {mode_t{0}, mode_t{0644}}) {
    SCOPED_TRACE(old);
    fs::remove(PathOf("out.dat"));
    if (old != 0) {
      std::ofstream(PathOf("out.dat")) << "old";
      ::chmod(PathOf("out.dat").c_str(), old);
    }
    TextFile privateFile;
    privateFile.MakeNewFilePrivate();
    TextFileOp(privateFile, FileOperation::kRewrite, PathOf("out.dat"));
    privateFile.WriteLine("new");
    TextFileOp(privateFile, FileOperation::kClose);
    struct stat status {};
    ASSERT_EQ(::stat(PathOf("out.dat").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, old == 0 ? 0600U : old);
  }
  ::umask(mask);
}

// The temporary files of rewrites killed half-way go at the next rewrite of the same file:
// plain files of its name and six letters or digits, that no live rewrite holds. Nothing
// else is touched.
TEST_F(TextFileTest, ARewriteRemovesWhatKilledRewritesLeft) {
  for (const char* name : {"out.dat.a1B2c3", "out.dat.ZZZZZZ", "out.dat.a1B2c", "out.dat.a1B2c34",
                           "out.dat-a1B2c3", "other.dat.a1B2c3", "out.dat.a1-2c3"}) {
    std::ofstream(PathOf(name)) << "left";
  }
  fs::create_directories(PathOf("out.dat.folder"));
  std::ofstream(PathOf("victim")) << "victim";
  fs::create_symlink(PathOf("victim"), PathOf("out.dat.link00"));
  std::set<std::string> expected = Names();
  expected.erase("out.dat.a1B2c3");
  expected.erase("out.dat.ZZZZZZ");
  expected.insert("out.dat");
  // A save of another game in the same folder, still writing, keeps its file.
  TextFile live;
  const std::set<std::string> planted = Names();
  TextFileOp(live, FileOperation::kRewrite, PathOf("out.dat"));
  std::set<std::string> liveTemporary = Names();
  for (const std::string& name : planted) liveTemporary.erase(name);
  ASSERT_EQ(liveTemporary.size(), 1U);
  TextFileOp(file, FileOperation::kRewrite, PathOf("out.dat"));
  file.WriteLine("new");
  TextFileOp(file, FileOperation::kClose);
  EXPECT_TRUE(fs::exists(PathOf(*liveTemporary.begin())));
  live.WriteLine("live");
  TextFileOp(live, FileOperation::kClose);
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(Contents("out.dat"), "live\r\n");
  EXPECT_EQ(Contents("victim"), "victim");
}

// Two rewrites of one file at once each write a file of their own; the last to close wins
// whole.
TEST_F(TextFileTest, TwoRewritesOfOneFileNeverBlend) {
  TextFile other;
  TextFileOp(file, FileOperation::kRewrite, PathOf("out.dat"));
  TextFileOp(other, FileOperation::kRewrite, PathOf("out.dat"));
  file.WriteLine("first game");
  other.WriteLine("second");
  TextFileOp(other, FileOperation::kClose);
  TextFileOp(file, FileOperation::kClose);
  EXPECT_EQ(Contents("out.dat"), "first game\r\n");
}

// A FIFO or a device in the file's place would block the game until someone wrote to it.
TEST_F(TextFileTest, ResetRefusesWhatIsNoRegularFileAtOnce) {
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {{PathOf("fifo"), "not a regular file"},
                                                       {"/dev/null", "not a regular file"},
                                                       {dir_.Path().string(), "Is a directory"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FatalMessage([&] { TextFileOp(file, FileOperation::kReset, c.first); }),
              "cannot open " + c.first + ": " + c.second);
  }
}

// Whether the last line read reached its line end: the saved game is refused without it.
TEST_F(TextFileTest, LineCutTellsALineTheFileEndedIn) {
  Open("12\r\nwhole\n7 \nhalf");
  file.ReadNumber();
  EXPECT_FALSE(file.LineCut());
  file.ReadLine();
  EXPECT_FALSE(file.LineCut());
  file.ReadNumber();
  EXPECT_FALSE(file.LineCut());
  file.ReadLine();
  EXPECT_TRUE(file.LineCut());
  file.ReadNumber();
  EXPECT_TRUE(file.LineCut());
}

TEST_F(TextFileTest, OpenFailuresNameTheFileAndTheReason) {
  EXPECT_EQ(FatalMessage([&] { TextFileOp(file, FileOperation::kReset, PathOf("missing.dat")); }),
            "cannot open " + PathOf("missing.dat") + ": No such file or directory");
  EXPECT_EQ(FatalMessage([&] { TextFileOp(file, FileOperation::kRewrite, PathOf("no/dir.dat")); }),
            "cannot create " + PathOf("no/dir.dat") + ": No such file or directory");
}

}  // namespace
}  // namespace zelvorn
