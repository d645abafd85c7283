#include "recording/recording_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/keys.h"

namespace zelvorn {
namespace {

constexpr const char* kVersion = "1.2.3";
constexpr const char* kHeader = "zelvorn-recording 1\nversion 1.2.3\nseed 77\nsize 120x40\n";

Recording Parse(const std::string& text) {
  return ParseRecording(text, "game.rec", kVersion);
}

TEST(RecordingFileTest, WhatIsWrittenReadsBackAsItWas) {
  // A saved game as the game writes it, one edited by hand, and the code page's bytes.
  for (const std::string saved :
       {"1\r\n2\r\nFALSE\r\n", "no line end", "\\x9c and \\\\ and \x9c\x1a\n\n", ""}) {
    // The names kept beside the saved game travel with it, when it has them.
    const std::optional<std::string> names =
        saved.empty() ? std::nullopt : std::optional<std::string>("zelvorn-names 1\r\n" + saved);
    RecordingHeader header{kVersion, 4294967295u, 80, 25, saved, names};
    std::ostringstream out;
    WriteRecordingHeader(out, header);
    for (const RecordedAnswer& answer : {RecordedAnswer{RecordedAnswer::Kind::kNoKey, 91},
                                         RecordedAnswer{RecordedAnswer::Kind::kKeyWaiting},
                                         RecordedAnswer{RecordedAnswer::Kind::kKey, 255}}) {
      WriteRecordedAnswer(out, answer);
    }
    const Recording recording = Parse(out.str());
    EXPECT_EQ(recording.header.seed, 4294967295u);
    EXPECT_EQ(recording.header.savedGame, saved);
    EXPECT_EQ(recording.header.savedNames, names);
    ASSERT_EQ(recording.answers.size(), 3u);
    EXPECT_EQ(recording.answers[0].kind, RecordedAnswer::Kind::kNoKey);
    EXPECT_EQ(recording.answers[0].value, 91);
    EXPECT_EQ(recording.answers[1].kind, RecordedAnswer::Kind::kKeyWaiting);
    EXPECT_EQ(recording.answers[2].kind, RecordedAnswer::Kind::kKey);
    EXPECT_EQ(recording.answers[2].value, 255);
  }
}

TEST(RecordingFileTest, ARecordingWithCrLfLineEndsReadsAsWithLineFeeds) {
  // A saved game's own carriage returns are escaped, so they stay as they were.
  const std::string text = std::string(kHeader) + "saved-game 2\n1\\x0d\n\nkey 13\nnone 4\n";
  std::string mailed;
  for (const char ch : text) mailed += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  const Recording sent = Parse(text);
  const Recording received = Parse(mailed);
  EXPECT_EQ(received.header.seed, sent.header.seed);
  EXPECT_EQ(received.header.savedGame, "1\r\n");
  ASSERT_EQ(received.answers.size(), 2u);
  EXPECT_EQ(received.answers[0].value, key::kEnter);
  EXPECT_EQ(received.answers[1].value, 4);
}

TEST(RecordingFileTest, AHeaderWithoutSavedGameOrAnswersIsARecordingOfNothingYet) {
  const Recording recording = Parse(kHeader);
  EXPECT_EQ(recording.header.version, kVersion);
  EXPECT_EQ(recording.header.columns, 120);
  EXPECT_EQ(recording.header.rows, 40);
  EXPECT_FALSE(recording.header.savedGame);
  EXPECT_TRUE(recording.answers.empty());
}

TEST(RecordingFileTest, ARecordingThisGameCannotReplayIsRefusedWithTheReason) {
  const std::string header = kHeader;
  const struct {
    std::string text;
    std::string message;
  } kCases[] = {
      {"", "game.rec line 0: the recording ends in its header"},
      {"#!/bin/sh\n", "game.rec is not a recording of a Zelvorn game"},
      {"zelvorn-recording 2\nversion 1.2.3\n",
       "game.rec is a recording of format 2; this game replays format 1 only"},
      {"zelvorn-recording 1\nversion 1.2.2\nseed 1\n",
       "game.rec was recorded by Zelvorn 1.2.2; this is Zelvorn 1.2.3, whose games it does not "
       "fit"},
      {"zelvorn-recording 1\nversion 1.2.3\nseed -1\n",
       "game.rec line 3: \"-1\" is no number from 0 to 4294967295"},
      {"zelvorn-recording 1\nversion 1.2.3\nseed 1\nsize 80 25\n",
       "game.rec line 4: the size is not COLUMNSxROWS"},
      {"zelvorn-recording 1\nversion 1.2.3\nsize 80x25\n", "game.rec line 3: \"seed\" expected"},
      {header + "saved-game 2\nonly one\n", "game.rec line 6: the recording ends in its header"},
      {header + "saved-game 1\ntab\there\n",
       "game.rec line 6: a line of the saved game is not escaped text"},
      {header + "key 256\n", "game.rec line 5: \"256\" is no number from 0 to 255"},
      {header + "none 0\n", "game.rec line 5: \"0\" is no number from 1 to 2147483647"},
      {header + "key 13\nwait\n", "game.rec line 6: \"wait\" is no answer of a recording"},
      {header + "key 13\n\n", "game.rec line 6: \"\" is no answer of a recording"},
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

}  // namespace
}  // namespace zelvorn
