#include "state/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zelvorn {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  TextFileTest() {
    std::string pattern = (fs::temp_directory_path() / "zelvorn-text-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~TextFileTest() override { fs::remove_all(dir_); }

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

  fs::path dir_;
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
      {"\x01\x1b[2J\n", "line 1: invalid numeric format \"??[2J\""},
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
  Open(std::string(100000, 'x') + "\r\nnext\r\n");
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
  EXPECT_FALSE(fs::exists(PathOf("out.dat.tmp")));
}

TEST_F(TextFileTest, AbandonedRewriteLeavesTheOldFile) {
  std::ofstream(PathOf("out.dat"), std::ios::binary) << "old";
  {
    TextFile abandoned;
    TextFileOp(abandoned, FileOperation::kRewrite, PathOf("out.dat"));
    abandoned.WriteLine("half a file");
  }
  EXPECT_EQ(Contents("out.dat"), "old");
  EXPECT_FALSE(fs::exists(PathOf("out.dat.tmp")));
}

TEST_F(TextFileTest, WriteToAFullDeviceFailsOnCloseAndKeepsTheOldFile) {
  std::ofstream(PathOf("out.dat"), std::ios::binary) << "old";
  fs::create_symlink("/dev/full", PathOf("out.dat.tmp"));
  TextFileOp(file, FileOperation::kRewrite, PathOf("out.dat"));
  file.WriteLine("more than the device takes");
  try {
    TextFileOp(file, FileOperation::kClose);
    ADD_FAILURE() << "closed";
  } catch (const FileIoError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot write " + PathOf("out.dat") + ": No space left on device");
    EXPECT_EQ(error.Reason(), "No space left on device");
  }
  EXPECT_EQ(Contents("out.dat"), "old");
}

TEST_F(TextFileTest, OpenFailuresNameTheFileAndTheReason) {
  EXPECT_EQ(FatalMessage([&] { TextFileOp(file, FileOperation::kReset, PathOf("missing.dat")); }),
            "cannot open " + PathOf("missing.dat") + ": No such file or directory");
  EXPECT_EQ(FatalMessage([&] { TextFileOp(file, FileOperation::kRewrite, PathOf("no/dir.dat")); }),
            "cannot create " + PathOf("no/dir.dat") + ": No such file or directory");
}

}  // namespace
}  // namespace zelvorn
