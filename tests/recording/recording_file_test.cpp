#include "recording/recording_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/keys.h"
#include "state/input_file.h"
#include "support/scratch_folder.h"

namespace zelvorn {
namespace {

// Has to agree with the rules line in kHeader, or texts built on that header would be refused as
// played by other rules.
constexpr int kRules = 7;
constexpr const char* kHeader =
    "zelvorn-recording 2\nrules 7\nversion 1.2.3\nseed 77\nsize 120x40\n";

Recording Parse(const std::string& text) {
  return ParseRecording(text, "game.rec", kRules);
}

// The saved games are chosen for what escaping could confuse: the third holds the four typed
// characters \x9c beside the real byte 0x9c, and the two must not come back alike. The empty one
// goes without names, so a saved game of no bytes has to stay present while absent names stay
// absent.
TEST(RecordingFileTest, WhatIsWrittenReadsBackAsItWas) {
  // A saved game as the game writes it, one edited by hand, and the code page's bytes.
  for (const std::string saved :
       {"1\r\n2\r\nFALSE\r\n", "no line end", "\\x9c and \\\\ and \x9c\x1a\n\n", ""}) {
    // The names kept beside the saved game travel with it, when it has them.
    const std::optional<std::string> names =
        saved.empty() ? std::nullopt : std::optional<std::string>("zelvorn-names 1\r\n" + saved);
    // The braces fill the fields by position, so the order here must follow the struct. 4294967295
    // is the largest seed the parser takes.
    RecordingHeader header{kRecordingFormat,
                           kRules,
                           "1.2.3",
                           4294967295u,
                           80,
                           25,
                           {{"details.dat", "Club\r\n\x1a"}, {"tips.txt", ""}},
                           saved,
                           names};
    std::string text = RecordingHeaderText(header);
    // A run of 91 polls without a key, a waiting key, which carries no value of its own, and 255,
    // the highest key number accepted.
    for (const RecordedAnswer& answer : {RecordedAnswer{RecordedAnswer::Kind::kNoKey, 91},
                                         RecordedAnswer{RecordedAnswer::Kind::kKeyWaiting},
                                         RecordedAnswer{RecordedAnswer::Kind::kKey, 255}}) {
      text += RecordedLine(answer);
    }
    // Has to be appended last, since an answer after the pauses line is refused.
    text += PausesLine(3);
    const Recording recording = Parse(text);
    EXPECT_EQ(recording.header.seed, 4294967295u);
    EXPECT_EQ(recording.header.version, "1.2.3");
    EXPECT_EQ(recording.header.dataFiles, header.dataFiles);
    EXPECT_EQ(recording.header.savedGame, saved);
    EXPECT_EQ(recording.header.savedNames, names);
    // Ends the test on a wrong count, because the lines below index into the answers.
    ASSERT_EQ(recording.answers.size(), 3u);
    EXPECT_EQ(recording.answers[0].kind, RecordedAnswer::Kind::kNoKey);
    EXPECT_EQ(recording.answers[0].value, 91);
    EXPECT_EQ(recording.answers[1].kind, RecordedAnswer::Kind::kKeyWaiting);
    EXPECT_EQ(recording.answers[2].kind, RecordedAnswer::Kind::kKey);
    EXPECT_EQ(recording.answers[2].value, 255);
    EXPECT_EQ(recording.pausesAtEnd, 3);
  }
}

TEST(RecordingFileTest, AHeaderWithoutSavedGameOrAnswersIsARecordingOfNothingYet) {
  const Recording recording = Parse(kHeader);
  EXPECT_EQ(recording.header.columns, 120);
  EXPECT_EQ(recording.header.rows, 40);
  EXPECT_TRUE(recording.header.dataFiles.empty());
  EXPECT_FALSE(recording.header.savedGame);
  EXPECT_TRUE(recording.answers.empty());
  EXPECT_EQ(recording.pausesAtEnd, 0);
}

// The rules number decides, not the version. Format 1 has no rules line, so version 0.1.0 is taken
// as rules 1, which matches the 1 passed in; version 9.9.9 is accepted because its rules line says
// 7, as Parse asks.
TEST(RecordingFileTest, ARecordingOfTheSameRulesReadsWhateverVersionRecordedIt) {
  // The first format named the version alone: the one version that wrote it played rules 1.
  const Recording first = ParseRecording(
      "zelvorn-recording 1\nversion 0.1.0\nseed 5\nsize 80x25\nkey 13\n", "old.rec", 1);
  EXPECT_EQ(first.header.rules, 1);
  EXPECT_EQ(first.answers.size(), 1u);
  const Recording later =
      Parse("zelvorn-recording 2\nrules 7\nversion 9.9.9\nseed 5\nsize 80x25\n");
  EXPECT_EQ(later.header.version, "9.9.9");
}

TEST(RecordingFileTest, ARecordingWithCrLfLineEndsReadsAsWithLineFeeds) {
  // A saved game's own carriage returns are escaped, so they stay as they were.
  const std::string text = std::string(kHeader) + "saved-game 2\n1\\x0d\n\nkey 13\nnone 4\n";
  std::string mailed;
  for (const char ch : text) mailed += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  const Recording received = Parse(mailed);
  EXPECT_EQ(received.header.seed, 77u);
  EXPECT_EQ(received.header.savedGame, "1\r\n");
  ASSERT_EQ(received.answers.size(), 2u);
  EXPECT_EQ(received.answers[0].value, key::kEnter);
  EXPECT_EQ(received.answers[1].value, 4);
}

// A refusal names the line where parsing stopped, so a header cut short is reported at its last
// line. Format and rules are judged before the rest: the text of rules 6 has neither seed nor
// size, yet is refused for its rules.
TEST(RecordingFileTest, ARecordingThisGameCannotReplayIsRefusedWithTheReason) {
  const std::string header = kHeader;
  const std::string longLine(kMaxInputLineBytes + 1, 'k');
  const std::string runs = "none 16777216\nnone 1\n";
  const struct {
    std::string text;
    std::string message;
  } kCases[] = {
      {"", "game.rec is not a recording of a Zelvorn game"},
      {"#!/bin/sh\n", "game.rec is not a recording of a Zelvorn game"},
      {"zelvorn-recording 3\nrules 7\n",
       "game.rec is a recording of format 3; this game replays formats 1 to 2"},
      {"zelvorn-recording 2\nrules 6\nversion 1.2.3\n",
       "game.rec was recorded by a game of rules 6; this game plays rules 7, whose games it does "
       "not fit"},
      {"zelvorn-recording 1\nversion 0.0.9\nseed 1\n",
       "game.rec was recorded by Zelvorn 0.0.9, whose rules this game does not know"},
      {"zelvorn-recording 2\nversion 1.2.3\n", "game.rec line 2: \"rules\" expected"},
      {"zelvorn-recording 2\nrules 7\nversion 1.2.3\nseed -1\n",
       "game.rec line 4: \"-1\" is no number from 0 to 4294967295"},
      {"zelvorn-recording 2\nrules 7\nversion 1.2.3\nseed 1\nsize 80 25\n",
       "game.rec line 5: the size is not COLUMNSxROWS"},
      {"zelvorn-recording 2\nrules 7\nversion 1.2.3\nsize 80x25\n",
       "game.rec line 4: \"seed\" expected"},
      {"zelvorn-recording 2\nrules 7\nversion 1.2.3\n",
       "game.rec line 3: the recording ends in its header"},
      {header + "saved-game 2\nonly one\n", "game.rec line 7: the recording ends in its header"},
      {header + "saved-game 1\ntab\there\n",
       "game.rec line 7: a line of the saved game is not escaped text"},
      // A data file's name becomes a file of the replay: only the game's own will do.
      {header + "data-file ../saved.dat 1\nx\n",
       "game.rec line 6: \"../saved.dat\" is no data file of the game"},
      {header + "data-file help.txt 1\nx\ndata-file help.txt 1\ny\n",
       "game.rec line 8: \"help.txt\" is there twice"},
      {header + "key 256\n", "game.rec line 6: \"256\" is no number from 0 to 255"},
      {header + "none 0\n", "game.rec line 6: \"0\" is no number from 1 to 2147483647"},
      {header + "key 13\nwait\n", "game.rec line 7: \"wait\" is no answer of a recording"},
      {header + "key 13\n\n", "game.rec line 7: \"\" is no answer of a recording"},
      {header + "pauses 2\nkey 13\n", "game.rec line 6: the pauses a game stopped in come last"},
      // Bounds: a line, the play the runs of "no key" stand for, and a refusal's quote.
      {header + longLine + "\n", "game.rec line 6: the line is longer than 4096 bytes"},
      {header + runs, "game.rec line 7: the runs of \"no key\" come to more than 16777216 answers"},
      {header + std::string(100, 'w') + "\n",
       "game.rec line 6: \"" + std::string(40, 'w') + "...\" is no answer of a recording"},
  };
  for (const auto& [text, message] : kCases) {
    try {
      Parse(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const RecordingRefused& refused) {
      EXPECT_EQ(refused.what(), message) << text;
    }
  }
}

// Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a reader
// that did not guard against that would hang this test.
TEST(RecordingFileTest, OnlyARegularFileWithinTheBoundIsReadAndNothingWaits) {
  namespace fs = std::filesystem;
  const test::ScratchFolder folder("zelvorn-recording-read");
  const fs::path fifo = folder / "fifo.rec";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path large = folder / "large.rec";
  std::ofstream(large) << kHeader;
  // Extends the file to one byte past the bound. The stream above is a temporary, closed at the
  // end of its statement, so the header is written before the size is set.
  fs::resize_file(large, kMaxInputFileBytes + 1);
  const struct {
    fs::path path;
    std::string problem;
  } kCases[] = {
      {fifo, "cannot open " + fifo.string() + ": not a regular file"},
      {large, "cannot read " + large.string() + ": larger than 16 MiB"},
  };
  for (const auto& [path, problem] : kCases) {
    try {
      ReadRecording(path.string());
      ADD_FAILURE() << "read: " << path;
    } catch (const RecordingRefused& refused) {
      EXPECT_EQ(refused.what(), problem);
    }
  }
  // This text is both over the file bound and a single overlong line, so just the type of the
  // refusal is checked.
  EXPECT_THROW(Parse(std::string(kHeader) + std::string(kMaxInputFileBytes, 'k')),
               RecordingRefused);
}

}  // namespace
}  // namespace zelvorn
