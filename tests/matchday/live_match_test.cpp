#include "matchday/live_match.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "matchday/league_fixture.h"

namespace zelvorn {
namespace {

// One pause of the match as the terminal saw it.
struct Frame {
  int64_t duration;
  std::string clock;       // row 10
  std::string commentary;  // row 12
  int commentaryColour;
  std::string score;  // row 20
  int injured;        // the manager's unavailable players at that moment
  int suspended;
};

struct Score {
  int home = -1;
  int away = -1;
};

// "Club 2-3 1 0 Club 2-8": the two numbers between the names.
Score ParseScore(const std::string& line) {
  std::istringstream in(line);
  std::string word, slot;
  Score score;
  in >> word >> slot >> score.home >> score.away;
  return score;
}

class LiveMatchTest : public ::testing::Test {
 protected:
  LiveMatchTest() : game(terminal, 1) { test::FillLeague(game.state); }

  void Reseed(uint32_t seed) {
    game.random = Random(seed);
    test::FillLeague(game.state);
  }

  // Plays home against away in division 2 (the manager is slot 3) and keeps every pause.
  std::vector<Frame> Play(int16_t home, int16_t away) {
    std::vector<Frame> frames;
    int64_t last = terminal.Now();
    terminal.onSleep = [&](const ScriptedTerminal& t) {
      const Screen& s = t.Shown();
      const int first = Console::CentreColumn(Trimmed(s, 12));
      frames.push_back({t.Now() - last, Trimmed(s, 10), Trimmed(s, 12), s.At(first, 12).colour,
                        Trimmed(s, 20), test::CountStatus(game.state, kInjured),
                        test::CountStatus(game.state, kSuspended)});
      last = t.Now();
    };
    game.state.CaptainLost = false;
    game.state.MatchCounter = 12;
    LiveMatch(game, {home, away});
    captainLost = game.state.CaptainLost;
    terminal.onSleep = nullptr;
    return frames;
  }

  ScriptedTerminal terminal;
  Game game;
  bool captainLost = false;
};

TEST_F(LiveMatchTest, ScoresAbout1Point6GoalsASideAndCountsTheEvents) {
  // Clubs 1 and 2 meet, so the manager's squad is left alone.
  constexpr int kMatches = 2000;
  double goals = 0, onTarget = 0, offTarget = 0, penalties = 0, injured = 0, sentOff = 0;
  GameState& state = game.state;
  for (int i = 0; i < kMatches; ++i) {
    game.state.MatchCounter = 12;
    LiveMatch(game, {1, 2});
    for (int side = 1; side <= 2; ++side) {
      const MatchSideStats& s = state.scratch.MatchStats[side];
      const int clubGoals = state.Teams[2][side].MatchGoals;
      ASSERT_GE(s.ShotsOnTarget, clubGoals);
      goals += clubGoals;
      onTarget += s.ShotsOnTarget;
      offTarget += s.ShotsOffTarget;
      penalties += s.Penalties;
      injured += s.Injured;
      sentOff += s.SentOff;
    }
  }
  const double sides = 2.0 * kMatches;
  // 92.5 minutes, an event to a side in 1/18 of them: a goal with 37/2160 a minute, a
  // shot off target (post, free kick wide, missed penalty) with 49/120 of an event, on
  // target (goal, bar, free kick on the bar) and 1/20 each for the rest.
  const double events = 92.5 / 18;
  EXPECT_NEAR(goals / sides, 1.5845, 0.08);
  EXPECT_NEAR(offTarget / sides, events * 49 / 120, 0.1);
  EXPECT_NEAR(onTarget / sides, 1.5845 + events * 11 / 60, 0.1);
  EXPECT_NEAR(penalties / sides, events / 20, 0.03);
  EXPECT_NEAR(injured / sides, events / 20, 0.03);
  EXPECT_NEAR(sentOff / sides, events / 20, 0.03);
  RecordProperty("live_goal_rate", std::to_string(goals / sides));
  // The manager's club did not play: nobody of his squad is touched.
  EXPECT_EQ(test::CountStatus(state, kAvailable), 19);
}

// The draws of a match in which nothing happens: the length, then a side and a miss of
// the one-in-nine event draw in every minute.
bool MatchWithoutEvents(uint32_t seed, int& minutes) {
  Random random(seed);
  minutes = 90 + random.Between(1, 4);
  for (int minute = 1; minute <= minutes; ++minute) {
    random.Between(1, 2);
    if (random.Between(1, 9) == 1) return false;
  }
  return true;
}

TEST_F(LiveMatchTest, QuietMatchAtFastLastsItsMinutesAndHalfTime) {
  uint32_t seed = 1;
  int minutes = 0;
  while (!MatchWithoutEvents(seed, minutes)) ++seed;
  Reseed(seed);
  const int64_t start = terminal.Now();
  const std::vector<Frame> frames = Play(3, 8);
  // Nothing happened: every count is 0 and no event line was shown.
  for (int side = 1; side <= 2; ++side) {
    const MatchSideStats& s = game.state.scratch.MatchStats[side];
    EXPECT_EQ(s.ShotsOnTarget + s.ShotsOffTarget + s.Penalties + s.Injured + s.SentOff, 0);
  }
  EXPECT_EQ(terminal.Now() - start, minutes * 65 + 2000);
  ASSERT_EQ(static_cast<int>(frames.size()), minutes + 1);
  EXPECT_EQ(frames.back().clock, std::to_string(minutes) + " mins");
  EXPECT_EQ(frames[44].clock, "45 mins");
  EXPECT_EQ(frames[45].clock, "Half Time");
  EXPECT_EQ(frames[45].commentary, "Club 2-3 0 0 Club 2-8");
  EXPECT_EQ(frames[45].duration, 2000);
  EXPECT_EQ(frames[46].clock, "46 mins");
}

TEST_F(LiveMatchTest, EveryEventLineAndPauseInTurn) {
  const int emphasis = game.state.EmphasisColour;
  int penaltiesSeen = 0, freeKicksSeen = 0, goalsSeen = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    Reseed(seed);
    const std::vector<Frame> frames = Play(3, 8);
    int minute = 0;
    Score shown{0, 0};    // the score on the last minute's line
    Score goals{0, 0};    // goals announced so far
    std::string pending;  // what the line must say next
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const Frame& f = frames[i];
      const std::string where = "seed " + std::to_string(seed) + " frame " + std::to_string(i);
      if (f.duration == 65) {
        ASSERT_TRUE(pending.empty()) << where << " still waiting for " << pending;
        ++minute;
        ASSERT_EQ(f.clock, std::to_string(minute) + " mins") << where;
        const Score now = ParseScore(f.score);
        // A goal shows in the score at the next minute.
        EXPECT_EQ(now.home, goals.home) << where;
        EXPECT_EQ(now.away, goals.away) << where;
        shown = now;
        continue;
      }
      if (f.duration == 2000) {
        ASSERT_EQ(minute, 45) << where;
        ASSERT_EQ(f.clock, "Half Time") << where;
        continue;
      }
      // An event line: the score line still shows the score of this minute.
      const Score now = ParseScore(f.score);
      EXPECT_EQ(now.home, shown.home) << where;
      EXPECT_EQ(now.away, shown.away) << where;
      const std::string club = f.commentary.substr(0, 8);  // "Club 2-3" or "Club 2-8"
      const std::string what = f.commentary.size() > 9 ? f.commentary.substr(9) : "";
      if (f.duration == 3000) {
        ASSERT_EQ(what, "scored a goal") << where;
        EXPECT_EQ(f.commentaryColour, emphasis + kBlink) << where;
        ASSERT_TRUE(pending.empty() || pending == "outcome" || pending == "penalty outcome")
            << where;
        pending.clear();
        (club == "Club 2-3" ? goals.home : goals.away) += 1;
        ++goalsSeen;
        continue;
      }
      ASSERT_EQ(f.duration, 1500) << where << " " << f.commentary;
      EXPECT_EQ(f.commentaryColour, emphasis) << where;
      if (pending == "runs up") {
        ASSERT_EQ(f.commentary, "A player runs up to take the penalty") << where;
        pending = "penalty outcome";
        continue;
      }
      if (pending == "penalty outcome") {
        ASSERT_EQ(what, "have missed") << where;
        pending.clear();
        continue;
      }
      if (pending == "outcome") {
        ASSERT_TRUE(what == "just missed the post" || what == "hit the bar") << where;
        pending.clear();
        continue;
      }
      ASSERT_TRUE(pending.empty()) << where;
      if (what == "have a penalty") {
        pending = "runs up";
        ++penaltiesSeen;
      } else if (what == "have a freekick") {
        pending = "outcome";
        ++freeKicksSeen;
      } else {
        ASSERT_TRUE(what == "just missed the post" || what == "hit the bar" ||
                    what == "got a man sent off" || what == "got a man injured")
            << where << " " << f.commentary;
      }
    }
    EXPECT_GE(minute, 91);
    EXPECT_LE(minute, 94);
    EXPECT_EQ(game.state.Teams[2][3].MatchGoals, goals.home);
    EXPECT_EQ(game.state.Teams[2][8].MatchGoals, goals.away);
  }
  EXPECT_GT(penaltiesSeen, 5);
  EXPECT_GT(freeKicksSeen, 20);
  EXPECT_GT(goalsSeen, 50);
}

TEST_F(LiveMatchTest, ManagersCasualtiesLeaveTheTeamAtOnce) {
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    Reseed(seed);
    const bool managerAtHome = seed % 2 == 0;
    const std::vector<Frame> frames = managerAtHome ? Play(3, 8) : Play(8, 3);
    const GameState& state = game.state;
    const MatchSideStats& managers = state.scratch.MatchStats[managerAtHome ? 1 : 2];
    // Each announcement of the manager's club is followed, by the next minute, by one
    // more unavailable player.
    int injuries = 0, sendingsOff = 0;
    for (const Frame& f : frames) {
      if (f.duration == 65) {
        EXPECT_EQ(f.injured, injuries) << "seed " << seed << " " << f.clock;
        EXPECT_EQ(f.suspended, sendingsOff) << "seed " << seed << " " << f.clock;
      }
      if (f.commentary == "Club 2-3 got a man injured") ++injuries;
      if (f.commentary == "Club 2-3 got a man sent off") ++sendingsOff;
    }
    EXPECT_EQ(injuries, managers.Injured);
    EXPECT_EQ(sendingsOff, managers.SentOff);
    EXPECT_EQ(test::CountStatus(state, kInjured), managers.Injured);
    EXPECT_EQ(test::CountStatus(state, kSuspended), managers.SentOff);
    for (int p = 1; p <= 11; ++p) EXPECT_EQ(state.Squad[p].Status, kAvailable) << seed;
    int scored = 0;
    for (int p = 1; p <= 19; ++p) scored += state.Squad[p].GoalsScored;
    EXPECT_EQ(scored, state.Teams[2][3].MatchGoals) << seed;
    // The captain (P2-3-5) lost the captaincy exactly when he was made unavailable.
    const auto& names = state.Teams[2][3].PlayerNames;
    int captainPlace = 0;
    for (int p = 1; p <= 19; ++p) captainPlace = names[p].View() == "P2-3-5" ? p : captainPlace;
    const bool captainOut = state.Squad[captainPlace].Status != kAvailable;
    EXPECT_EQ(captainLost, captainOut) << seed;
    EXPECT_EQ(state.Squad[captainPlace].IsCaptain, !captainOut) << seed;
  }
}

TEST_F(LiveMatchTest, KeysDuringTheMatchChangeNothing) {
  Reseed(77);
  Play(3, 8);
  const std::string squadWithout = test::SquadText(game.state);
  const int64_t lengthWithout = terminal.Now();
  const int homeGoals = game.state.Teams[2][3].MatchGoals;
  const int awayGoals = game.state.Teams[2][8].MatchGoals;

  ScriptedTerminal keyed;
  Game other(keyed, 77);
  test::FillLeague(other.state);
  keyed.Press({key::kEscape, 'q', key::kSpace});
  keyed.PressAt(3000, key::kEscape);
  keyed.PressAt(9000, key::kEnter);
  other.state.MatchCounter = 12;
  LiveMatch(other, {3, 8});
  EXPECT_EQ(keyed.KeysLeft(), 0u);
  EXPECT_EQ(keyed.Now(), lengthWithout);
  EXPECT_EQ(other.state.Teams[2][3].MatchGoals, homeGoals);
  EXPECT_EQ(other.state.Teams[2][8].MatchGoals, awayGoals);
  EXPECT_EQ(test::SquadText(other.state), squadWithout);
}

}  // namespace
}  // namespace zelvorn
