/*
 * Runs SponsorsScreen on scripted keys and compares what it showed at each key read, in text and
 * in colour, with the sponsorship fields it left in the game state. Keys are queued before the
 * call, because the screen takes them while it runs, and the terminal keeps a picture for each
 * read, so an index into those pictures is also a count of keys. A choice passes through up to
 * three screens: the offers, the question with Yes and No, and the signing message. Once a
 * sponsorship runs, the same call shows only the weeks left.
 */
#include "finance/sponsors_screen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "console/keys.h"
#include "matchday/league_fixture.h"
#include "support/centred_row.h"
#include "support/screen_picture.h"
#include "support/watched_terminal.h"

namespace zelvorn {
namespace {

using test::CentredColours;
using test::CentredRow;
using test::ShowsColours;
using test::ShowsPicture;

// The tests share one terminal and one game each. The starting state has offers to choose from and
// no sponsorship, so whatever the sponsor fields hold afterwards comes from the call or from the
// test itself.
class SponsorsScreenTest : public ::testing::Test {
 protected:
  SponsorsScreenTest() : game(terminal, 12) {
    test::FillLeague(game.state);  // the manager's club is "Club 2-3"
    const char* names[] = {"Acme", "Brightco", "Cobalt", "Dunlow"};
    const int32_t amounts[] = {3000000, 4000000, 10000000, 5000000};
    // Sponsors counts from 1 and the two arrays from 0, hence i - 1.
    for (int i = 1; i <= 4; ++i) game.state.Sponsors[i] = {names[i - 1], amounts[i - 1]};
    // A fifth sponsor stands right behind the four on offer. The expected picture of the offers
    // has no "Elsewhere", so reading one entry too far would show.
    game.state.Sponsors[5] = {"Elsewhere", 9000000};
    game.state.PaymentsLeft = 36;
    // A counter other than 0 lets a signing be told from none: signing now leaves 10 in
    // SponsorEndWeek, while an unsigned state has 0 there.
    game.state.MatchCounter = 10;
  }
  // Compares with the state the constructor leaves, including its 36 payments, so it holds only
  // for tests that don't change these fields themselves.
  bool NothingSigned() const {
    const GameState& state = game.state;
    return !state.SponsorActive && state.SponsorEndWeek == 0 && state.SponsorName.Empty() &&
           state.SponsorAmount == 0 && state.PaymentsLeft == 36;
  }

  test::WatchedTerminal terminal;
  Game game;
};

TEST_F(SponsorsScreenTest, TheOffersStandAtTheirColumnsAndTabWalksTheMarkerRound) {
  // Five tabs move the marker from offer 1 through 2, 3, 4 and 1 to 2, and Enter takes that one.
  // That makes six reads on the offers, numbers 0 to 5.
  terminal.Press({key::kTab, key::kTab, key::kTab, key::kTab, key::kTab, key::kEnter});
  // The y moves the choice to Yes, Enter confirms it and the space leaves the signing message:
  // reads 6, 7 and 8.
  terminal.Press({key::kLowerY, key::kEnter, key::kSpace});
  SponsorsScreen(game);
  EXPECT_EQ(terminal.KeysLeft(), 0u);

  const Screen& offers = terminal.screensAtReads.front();
  EXPECT_TRUE(ShowsPicture(offers, 6,
                           CentredRow("Sponsors") + CentredRow("▬▬▬▬▬▬▬▬") + "\n\n\n" +
                               "                Acme         Brightco        Cobalt         "
                               "Dunlow\n"
                               "             £3,000,000     £4,000,000     £10,000,000    "
                               "£5,000,000\n"
                               "               1 year         1 year         1 year         "
                               "1 year\n\n"
                               "                  *\n\n\n\n\n" +
                               CentredRow("Press TAB to cycle through sponsors") +
                               CentredRow("Press ESCAPE to exit and RETURN to select")));
  // The colour maps have one digit for each character shown and a dot for a blank. Names and
  // marker are in colour 4, amounts and years in colour 6.
  EXPECT_TRUE(ShowsColours(offers, 11,
                           "................4444.........44444444........444444.........444444\n"
                           ".............6666666666.....6666666666.....66666666666....6666666666\n"
                           "...............6.6666.........6.6666.........6.6666.........6.6666\n"
                           "\n"
                           "..................4\n"));
  EXPECT_TRUE(ShowsColours(offers, 20,
                           CentredColours("66666.444.66.66666.6666666.66666666") +
                               CentredColours("66666.444444.66.6666.666.444444.66.666666")));
  // One marker at a time: 19, 34, 49, 64 and round to 19 and 34, where Enter takes offer 2.
  const int columns[] = {19, 34, 49, 64, 19, 34};
  // Columns count from 1, so a marker at column 19 has 18 spaces before it. Comparing the whole
  // row also proves that the old marker was wiped.
  for (int read = 0; read < 6; ++read) {
    EXPECT_EQ(Row(terminal.screensAtReads[static_cast<std::size_t>(read)], 15),
              std::string(static_cast<std::size_t>(columns[read] - 1), ' ') + "*")
        << "read " << read;
  }

  // Read 6 waits for the first key on the question, before y has moved anything, so No still has
  // the colour of the chosen answer.
  const Screen& question = terminal.screensAtReads[6];
  EXPECT_TRUE(ShowsPicture(question, 12,
                           CentredRow("Are you sure you want Brightco to sponsor Club 2-3") +
                               CentredRow("Caution: You can't select another sponsor for 1 year") +
                               "\n" + "                                   Yes   No\n"));
  EXPECT_TRUE(
      ShowsColours(question, 12,
                   CentredColours("666.666.6666.666.6666.44444444.66.6666666.4444.444") +
                       CentredColours("44444444.666.66666.666666.6666666.6666666.666.6.6666") +
                       "\n" + "...................................666...44\n"));

  const Screen& signing = terminal.screensAtReads.back();
  // The weekly sum is the amount over 36 payments with the fraction dropped: 4,000,000 / 36 =
  // 111,111.1, shown as £111,111.
  EXPECT_TRUE(ShowsPicture(signing, 12,
                           CentredRow("Brightco is sponsoring Club 2-3 for £4,000,000") +
                               CentredRow("You will receive £111,111 per week for 1 year")));
  EXPECT_TRUE(ShowsColours(signing, 12,
                           CentredColours("44444444.66.6666666666.6666.666.666.4444444444") +
                               CentredColours("666.6666.6666666.44444444.666.6666.666.6.6666")));

  const GameState& state = game.state;
  EXPECT_TRUE(state.SponsorActive);
  EXPECT_EQ(state.SponsorName, "Brightco");
  EXPECT_EQ(state.SponsorAmount, 4000000);
  // 36 weeks on from counter 10 is 10 again in the next season, so the end week equals the counter
  // at signing.
  EXPECT_EQ(state.SponsorEndWeek, 10);
  // Signing pays nothing yet; the full 36 payments are still to come.
  EXPECT_EQ(state.PaymentsLeft, 36);
}

// Three ways out without a sponsor: Escape on the offers, Enter on the No that stands first, and
// Yes taken back with n before Enter.
TEST_F(SponsorsScreenTest, EscapeOrNoSignsNothing) {
  terminal.Press({key::kTab, key::kEscape});
  SponsorsScreen(game);
  EXPECT_TRUE(NothingSigned());
  terminal.Press({key::kTab, key::kEnter, key::kEnter});  // No stands until moved
  SponsorsScreen(game);
  EXPECT_TRUE(NothingSigned());
  terminal.Press({key::kEnter, key::kLowerY, key::kLowerN, key::kEnter});
  SponsorsScreen(game);
  EXPECT_TRUE(NothingSigned());
  // The three runs take their keys from the same queue, so a key one run left over would go to the
  // next. Zero here covers all nine.
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

TEST_F(SponsorsScreenTest, OtherKeysLeaveTheMarkerWhereItIs) {
  // Right, x and the first space do nothing on the offers, so Enter takes offer 1. Left then moves
  // from No to Yes, Enter signs and the last space leaves the message.
  terminal.Press({key::kRight, 'x', key::kSpace, key::kEnter, key::kLeft, key::kEnter, ' '});
  SponsorsScreen(game);
  EXPECT_EQ(game.state.SponsorName, "Acme");
  EXPECT_EQ(game.state.SponsorAmount, 3000000);
}

TEST_F(SponsorsScreenTest, TheEndWeekIsTheSigningWeekASeasonOn) {
  for (const int16_t counter : std::initializer_list<int16_t>{1, 2, 10, 36}) {
    // Each pass needs a fresh state: with the sponsorship of the pass before still running, the
    // screen would offer nothing to sign.
    game.state = GameState();
    test::FillLeague(game.state);
    game.state.Sponsors[1] = {"Acme", 3000000};
    // Set after FillLeague, which puts the counter back to 1.
    game.state.MatchCounter = counter;
    terminal.Press({key::kEnter, key::kLeft, key::kEnter, key::kSpace});
    SponsorsScreen(game);
    EXPECT_EQ(game.state.SponsorEndWeek, counter);
  }
}

TEST_F(SponsorsScreenTest, NamesHoldingAHashShowAsTheyAre) {
  // "#1" and "#2" in a name are letters like any other, not colour changes.
  game.state.Sponsors[1] = {"Hi#2Fi Co", 3000000};
  // Division 2, slot 3 is the manager's club, so this name appears in the question and in the
  // signing message.
  game.state.Teams[2][3].Name = "#1Rovers";
  terminal.Press({key::kEnter, key::kLowerY, key::kEnter, key::kSpace});
  SponsorsScreen(game);
  // Read 0 was Enter on the offers, so read 1 is the question.
  const Screen& question = terminal.screensAtReads[1];
  EXPECT_TRUE(ShowsPicture(question, 12,
                           CentredRow("Are you sure you want Hi#2Fi Co to sponsor #1Rovers")));
  EXPECT_TRUE(ShowsColours(question, 12,
                           CentredColours("666.666.6666.666.6666.444444.44.66.6666666.44444444")));
  const Screen& signing = terminal.screensAtReads.back();
  EXPECT_TRUE(
      ShowsPicture(signing, 12, CentredRow("Hi#2Fi Co is sponsoring #1Rovers for £3,000,000")));
  EXPECT_TRUE(
      ShowsColours(signing, 12, CentredColours("444444.44.66.6666666666.66666666.666.4444444444")));
  EXPECT_EQ(game.state.SponsorName, "Hi#2Fi Co");

  // The second call finds the sponsorship just signed and shows the weeks left, where a single key
  // is enough to leave.
  terminal.Press(key::kEnter);
  SponsorsScreen(game);
  EXPECT_TRUE(ShowsPicture(terminal.screensAtReads.back(), 13,
                           CentredRow("There is 36 wk(s) of your Hi#2Fi Co sponsorship left")));
  EXPECT_TRUE(ShowsColours(terminal.screensAtReads.back(), 13,
                           CentredColours("66666.66.44.44444.66.6666.444444.44.66666666666.6666")));
}

TEST_F(SponsorsScreenTest, ARunningSponsorshipOnlyShowsItsWeeksLeft) {
  GameState& state = game.state;
  state.SponsorActive = true;
  state.SponsorName = "Brightco";
  state.SponsorAmount = 4000000;
  // Deliberately not the counter, which is 10: signing again would change the 9. It also tells the
  // weeks shown apart from a sum, as counter 10 to end week 9 is 35 weeks, while the screen says
  // 36, the same as PaymentsLeft.
  state.SponsorEndWeek = 9;
  // On the offers Enter would choose a sponsor; here it only closes the notice.
  terminal.Press({key::kEnter});
  SponsorsScreen(game);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  const Screen& shown = terminal.screensAtReads.back();
  EXPECT_TRUE(ShowsPicture(
      shown, 11,
      "\n" + CentredRow("You can't select another sponsor until the current one finishes") +
          CentredRow("There is 36 wk(s) of your Brightco sponsorship left") + "\n"));
  EXPECT_TRUE(ShowsColours(
      shown, 12,
      CentredColours("666.66666.666666.6666666.6666666.66666.666.6666666.666.66666666") +
          CentredColours("66666.66.44.44444.66.6666.44444444.66666666666.6666")));
  EXPECT_EQ(state.SponsorName, "Brightco");
  EXPECT_EQ(state.SponsorAmount, 4000000);
  EXPECT_EQ(state.SponsorEndWeek, 9);
}

}  // namespace
}  // namespace zelvorn
