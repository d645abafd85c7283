#include "shell/name_editors.h"

#include <gtest/gtest.h>

#include "matchday/fixtures.h"
#include "matchday/league_fixture.h"
#include "shell/options_menu.h"
#include "squad/fixture_list.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::ShowsColours;
using test::ShowsPicture;

// The editors as the Options screen opens them: Up twice to "Edit Names", the kind
// of name chosen with Right, Enter; afterwards Down twice to "Continue" and Enter.
class NameEditorsTest : public ::testing::Test {
 protected:
  NameEditorsTest() : game(terminal, 23) {
    test::FillLeague(state);
    state.MatchMode = 1;
    state.MatchSpeed = 2;
  }

  void OpenEditor(int rights) {
    terminal.Press({key::kUp, key::kUp});
    for (int i = 0; i < rights; ++i) terminal.Press(key::kRight);
    terminal.Press(key::kEnter);
  }
  // The club list starts on "More"; the clubs of page 1 follow from one row down.
  void ChooseClub(int rowsDown) {
    for (int i = 0; i < rowsDown; ++i) terminal.Press(key::kDown);
    terminal.Press(key::kEnter);
  }
  void TypeAndLeave(const std::string& text) {
    terminal.Type(text);
    terminal.Press({key::kEnter, key::kDown, key::kDown, key::kEnter});
    OptionsMenu(game);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }
  // The screen the first typed letter was read on.
  const Screen& PromptScreen(int readsBefore) const {
    return terminal.screensAtReads.at(static_cast<std::size_t>(readsBefore));
  }

  test::AnsweringTerminal terminal;
  Game game;
  GameState& state = game.state;
};

TEST_F(NameEditorsTest, ClubNameKeepsFifteenLettersAndAnEmptyAnswerKeepsTheOldName) {
  OpenEditor(0);
  ChooseClub(1);
  TypeAndLeave("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(state.Teams[1][1].Name, "ABCDEFGHIJKLMNO");
  const Screen& prompt = PromptScreen(5);
  EXPECT_TRUE(ShowsPicture(prompt, 12, "                          Enter new name for Club 1-1\n"));
  EXPECT_TRUE(ShowsColours(prompt, 12, "..........................66666.666.6666.666.6666.666\n"));
  EXPECT_EQ(Trimmed(PromptScreen(5 + 20), 13), "ABCDEFGHIJKLMNO");

  OpenEditor(0);
  ChooseClub(2);
  TypeAndLeave("");
  EXPECT_EQ(state.Teams[1][2].Name, test::ClubName(1, 2));
}

// A name may hold "#": it is kept and shown as typed, never read as a colour change.
TEST_F(NameEditorsTest, NameHoldingAHashIsKeptAndShownAsTyped) {
  OpenEditor(0);
  ChooseClub(1);
  TypeAndLeave("Red#2 Blue#1");
  EXPECT_EQ(state.Teams[1][1].Name, "Red#2 Blue#1");

  terminal.screensAtReads.clear();
  OpenEditor(0);
  ChooseClub(1);
  TypeAndLeave("");
  const Screen& prompt = PromptScreen(5);
  EXPECT_TRUE(
      ShowsPicture(prompt, 12, "                        Enter new name for Red#2 Blue#1\n"));
  EXPECT_TRUE(
      ShowsColours(prompt, 12, "........................66666.666.6666.666.66666.666666\n"));
}

TEST_F(NameEditorsTest, RenamedOpponentShowsOnTheFixtureList) {
  BuildFixtures(game);
  OpenEditor(0);
  ChooseClub(12);  // division 2 (Division 1) slot 2, an opponent of the manager's club
  TypeAndLeave("Northgate");
  terminal.Press(key::kSpace);
  ShowFixtures(game.console, game.state);
  const Screen& list = terminal.screensAtReads.back();
  int shown = 0;
  for (int row = 1; row <= 25; ++row) {
    shown += Row(list, row).find("Northgate") != std::string::npos ? 1 : 0;
    EXPECT_EQ(Row(list, row).find(test::ClubName(2, 2)), std::string::npos) << row;
  }
  EXPECT_GE(shown, 1) << test::WholeScreen(list);
}

TEST_F(NameEditorsTest, AnotherClubOffersNineteenPlayersOfElevenLetters) {
  state.Teams[1][1].PlayerNames[20] = "Not offered";
  OpenEditor(1);
  ChooseClub(1);
  terminal.Press({key::kUp, key::kEnter});  // Up from the first player wraps to the last offered
  TypeAndLeave("Abcdefghijklmnop");
  EXPECT_EQ(state.Teams[1][1].PlayerNames[19], "Abcdefghijk");
  EXPECT_EQ(state.Teams[1][1].PlayerNames[20], "Not offered");
  const Screen& list = PromptScreen(6);
  EXPECT_TRUE(ShowsPicture(list, 2,
                           "                                   Club 1-1\n"
                           "\n"
                           "                            »       P1-1-1        «\n"));
  EXPECT_EQ(Trimmed(list, 22), "P1-1-19");
  EXPECT_EQ(Trimmed(list, 23), "Not offered");  // all 21 places are written
  EXPECT_TRUE(
      ShowsPicture(PromptScreen(8), 12, "                          Enter new name for P1-1-19\n"));
}

TEST_F(NameEditorsTest, OwnClubOffersTheWholeSquadAndLeavesTheRecords) {
  state.SquadSize = 20;
  state.Squad[20] = state.Squad[19];
  state.Teams[2][3].PlayerNames[20] = "Extra Man";
  const auto squad = test::SquadText(state);
  OpenEditor(1);
  ChooseClub(13);  // division 2 (Division 1) slot 3
  terminal.Press({key::kUp, key::kEnter});
  TypeAndLeave("Renamed");
  EXPECT_EQ(state.Teams[2][3].PlayerNames[20], "Renamed");
  std::string expected = squad;
  expected.replace(expected.find("Extra Man"), 9, "Renamed");
  EXPECT_EQ(test::SquadText(state), expected);
}

TEST_F(NameEditorsTest, ManagerNameKeepsTwentyLettersOfTheOwnClubsManager) {
  OpenEditor(2);
  TypeAndLeave("Abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(state.Teams[2][3].ManagerName, "Abcdefghijklmnopqrst");
  EXPECT_TRUE(ShowsPicture(PromptScreen(5), 12,
                           "                  Enter new name for the manager of Club 2-3\n"));
}

}  // namespace
}  // namespace zelvorn
