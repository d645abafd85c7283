/*
 * Plays one match of the manager's division minute by minute on screen, leaving the score in
 * MatchGoals and the counts in MatchStats. LiveMatch makes a LiveMatchRun for a single call of
 * Play, which zeroes both and then draws a side and perhaps an event for each minute. PlayEvent
 * turns an event into commentary and counts and, for the manager's club, into changes to his squad
 * through MakeUnavailable and PickGoalScorer. The draws share the game's generator, so their order
 * and number are part of the outcome.
 */
#include "matchday/live_match.h"

#include <array>
#include <cstdint>
#include <string>

#include "console/palette.h"
#include "matchday/match_players.h"
#include "matchday/match_rules.h"
#include "matchday/match_text.h"

namespace zelvorn {

namespace {

constexpr int kHalfTimeMinute = 45;
constexpr int kClockRow = 10;
constexpr int kCommentaryRow = 12;
constexpr int kScoreRow = 20;

// Pauses in milliseconds.
constexpr int16_t GoalPause = 3000;
constexpr int16_t EventPause = 1500;
constexpr int16_t HalfTimePause = 2000;
// One match minute at Slow, Normal and Fast (MatchSpeed 1..3).
constexpr std::array<int16_t, 3> MinuteDelay = {250, 125, 65};

// The commentary's event kinds by a draw of 1..20: shots and free kicks are common, a
// sending-off, a penalty or an injury one event in twenty each.
MatchEvent DrawEventKind(Game& game) {
  // The limits are running totals, so 5 to 10 means kPost, six in twenty. A goal comes straight
  // from 1 to 4; with the free kicks and penalties that go in, about 31 events in 100 end in a
  // goal.
  const int r = game.RandomBetween(1, 20);
  if (r <= 4) return kGoal;
  if (r <= 10) return kPost;
  if (r <= 12) return kBar;
  if (r <= 17) return kFreeKick;
  if (r == 18) return kSentOff;
  if (r == 19) return kPenalty;
  return kInjury;
}

// The state of one match while it runs. It holds references into the Game and must not outlive it;
// the slots and the division are copied at the start and stay fixed.
class LiveMatchRun {
 public:
  LiveMatchRun(Game& game, Pairing match)
      : game_(game),
        console_(game.console),
        state_(game.state),
        home_(match.home),
        away_(match.away),
        division_(game.state.ManagerDivision),
        managerSlot_(game.state.ManagerSlot) {}

  void Play() {
    console_.SetTextColour(palette::kBlack);
    // Events below only add to the counts and goals, so whatever an earlier match left has to be
    // cleared first.
    state_.scratch.MatchStats[1] = {};
    state_.scratch.MatchStats[2] = {};
    Club(home_).MatchGoals = 0;
    Club(away_).MatchGoals = 0;
    // Speed 3 takes entry 2, 65 ms. A speed outside 1..3 makes at() throw rather than read past
    // the array.
    const int minuteDelay = MinuteDelay.at(static_cast<std::size_t>(state_.MatchSpeed - 1));
    const int minutes = DrawMatchMinutes(game_);
    for (int minute = 1; minute <= minutes; ++minute) {
      console_.ClearArea(36, kClockRow, 44, kClockRow);
      console_.WriteCentred(IntToText(minute) + " mins", kClockRow, state_.MainColour);
      // Written anew each minute because PlayEvent wipes this row; a goal therefore shows in the
      // score from the next minute on.
      console_.WriteColouredCentred(ScoreLine(state_, Club(home_), Club(away_)), kScoreRow);
      console_.GotoXY(1, kScreenRows);
      console_.SetTextColour(palette::kBlack);
      console_.Delay(minuteDelay);
      // The side is drawn even when nothing happens, so a quiet minute takes two draws, as it does
      // in QuickMatch.
      const int side = DrawSideOnTheBall(game_);
      if (DrawEventHappens(game_)) PlayEvent(side);
      // Comes after the minute's event, so a goal in minute 45 is already in the half-time score.
      if (minute == kHalfTimeMinute) HalfTime();
      // Keys pressed during the match are read and thrown away: it cannot be paused or
      // left, only watched.
      if (console_.KeyWaiting()) console_.GetKey();
    }
  }

 private:
  TeamRecord& Club(int16_t slot) { return state_.Teams[division_][slot]; }

  void Commentary(const std::string& text, int colour) {
    console_.WriteCentred(text, kCommentaryRow, colour);
  }

  // Books a goal from open play, a free kick or a penalty. It counts the shot on target itself, so
  // callers must not add it again. PickGoalScorer works on the manager's squad, hence the test of
  // the slot.
  void Goal(int16_t slot, MatchSideStats& stats) {
    TeamRecord& club = Club(slot);
    Commentary(club.Name.Str() + " scored a goal", state_.EmphasisColour + kBlink);
    club.MatchGoals = static_cast<int16_t>(club.MatchGoals + 1);
    stats.ShotsOnTarget = static_cast<int16_t>(stats.ShotsOnTarget + 1);
    if (slot == managerSlot_) PickGoalScorer(game_);
    console_.Delay(GoalPause);
  }

  // count refers to the statistic to raise, which lets the caller choose between shots on and off
  // target. outcome is joined directly to the club's name and has to begin with its own blank.
  void Miss(int16_t slot, std::string_view outcome, int16_t& count) {
    Commentary(Club(slot).Name.Str() + std::string(outcome), state_.EmphasisColour);
    count = static_cast<int16_t>(count + 1);
    console_.Delay(EventPause);
  }

  // An event for the side on the ball: 1 home, 2 away.
  void PlayEvent(int side) {
    const int16_t slot = side == 1 ? home_ : away_;
    MatchSideStats& stats = state_.scratch.MatchStats[side];
    const MatchEvent kind = DrawEventKind(game_);
    // Goal writes its own line, so the other kinds alone show their phrase first.
    if (kind != kGoal) {
      Commentary(Club(slot).Name.Str() + " " + EventPhrases[kind].Str(), state_.EmphasisColour);
      console_.Delay(EventPause);
    }
    const bool managers = slot == managerSlot_;
    switch (kind) {
      case kGoal:
        Goal(slot, stats);
        break;
      case kPost:
        stats.ShotsOffTarget = static_cast<int16_t>(stats.ShotsOffTarget + 1);
        break;
      case kBar:
        stats.ShotsOnTarget = static_cast<int16_t>(stats.ShotsOnTarget + 1);
        break;
      case kFreeKick: {
        // Wipes the full row, so that no ends of a longer phrase stay beside the outcome.
        console_.ClearArea(1, kCommentaryRow, kScreenColumns, kCommentaryRow);
        const int outcome = game_.RandomBetween(1, 3);
        if (outcome == 1) {
          Goal(slot, stats);
        } else if (outcome == 2) {
          Miss(slot, " just missed the post", stats.ShotsOffTarget);
        } else {
          Miss(slot, " hit the bar", stats.ShotsOnTarget);
        }
        break;
      }
      case kSentOff: {
        // The weeks are drawn for either side, but used for the manager's club alone; for an
        // injury they are drawn for his club only. Moving either draw across its test would shift
        // every later draw.
        const int16_t weeks = DrawSuspensionWeeks(game_);
        stats.SentOff = static_cast<int16_t>(stats.SentOff + 1);
        if (managers) {
          MakeUnavailable(game_, kSuspended, weeks);
        }
        break;
      }
      case kPenalty: {
        Commentary("A player runs up to take the penalty", state_.EmphasisColour);
        const int outcome = game_.RandomBetween(1, 2);
        // Counted whether it goes in or not. A scored penalty raises Penalties, ShotsOnTarget and
        // MatchGoals by one each.
        stats.Penalties = static_cast<int16_t>(stats.Penalties + 1);
        console_.Delay(EventPause);
        console_.ClearArea(1, kCommentaryRow, kScreenColumns, kCommentaryRow);
        if (outcome == 1) {
          Goal(slot, stats);
        } else {
          Miss(slot, " have missed", stats.ShotsOffTarget);
        }
        break;
      }
      case kInjury:
        stats.Injured = static_cast<int16_t>(stats.Injured + 1);
        if (managers) {
          const int16_t weeks = DrawInjuryWeeks(game_);
          MakeUnavailable(game_, kInjured, weeks);
        }
        break;
    }
    console_.ClearArea(22, kCommentaryRow, 58, kCommentaryRow);
    console_.ClearArea(22, kScoreRow, 58, kScoreRow);
  }

  // Borrows the clock's row for the heading and the commentary row for the score. The area can be
  // wiped afterwards because the next minute writes clock and score again.
  void HalfTime() {
    console_.ClearWorkArea();
    console_.WriteCentred("Half Time", kClockRow, state_.EmphasisColour);
    console_.WriteColouredCentred(ScoreLine(state_, Club(home_), Club(away_)), kCommentaryRow);
    console_.SetTextColour(palette::kBlack);
    console_.Delay(HalfTimePause);
    console_.ClearWorkArea();
  }

  Game& game_;
  Console& console_;
  GameState& state_;
  const int16_t home_;
  const int16_t away_;
  const int16_t division_;
  const int16_t managerSlot_;
};

}  // namespace

void LiveMatch(Game& game, Pairing match) {
  LiveMatchRun(game, match).Play();
}

}  // namespace zelvorn
