/*
 * Pins how a squad is rearranged for a formation and where the eleven stand on the drawn pitch.
 * The cases edit positions and statuses of the fixture squad, call ArrangeFormation and read the
 * result back as the players' starting places, so swaps show in the order string. Places are
 * settled keeper first, then defence, then midfield, and a later line sees what the earlier swaps
 * left behind. Formations 1, 4 and 5 are 4-4-2, 5-4-1 and 3-5-2.
 */
#include "squad/formation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "squad/squad_fixture.h"

namespace zelvorn {
namespace {

using SquadPlaces = decltype(GameState::Squad);

class FormationTest : public ::testing::Test {
 protected:
  FormationTest() : game(terminal, 5) {
    test::FillLeague(game.state);
    test::MarkSquadPlaces(game.state);
  }
  // Members are built in declaration order, so the terminal exists before game's constructor takes
  // it, and it outlives the game.
  ScriptedTerminal terminal;
  Game game;
};

// The league fixture's squad stands in 4-4-2: keeper 1, defenders 2-5, midfield 6-9,
// forwards 10-11, then keeper 12, defenders 13-14, midfield 15-16, forwards 17-19.
TEST_F(FormationTest, ArrangesEachLineFromThePlacesBehindIt) {
  struct ArrangeCase {
    const char* what;
    int16_t formation;
    std::function<void(SquadPlaces&)> setUp;
    // The starting place of the player now standing at place 1, 2 and so on: "2 12 3" has player 2
    // in goal and player 12 at place 2.
    const char* order;
  };
  // A replacement is looked for behind the whole line, not just behind the place: in 3-5-2, place
  // 5 takes midfielder 15 and not 6, who already stands in the midfield of places 5 to 9.
  const ArrangeCase cases[] = {
      {"a squad in its lines stays as it is", 1, [](SquadPlaces&) {},
       "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"},
      {"the worked example: keeper from 2, a defender and a midfielder through place 12", 1,
       [](SquadPlaces& squad) {
         squad[1].Position = "Midfield";
         squad[2].Position = "Keeper";
         squad[6].Position = "Forward";
         squad[12].Position = "Defender";
       },
       "2 12 3 4 5 1 7 8 9 10 11 6 13 14 15 16 17 18 19"},
      {"an injured defender in the defence keeps his place", 1,
       [](SquadPlaces& squad) { squad[3].Status = kInjured; },
       "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"},
      {"an injured forward in the defence goes for the first available defender", 1,
       [](SquadPlaces& squad) {
         // A wrong position sends a player out, while status limits who may come in: suspended 13
         // is passed over and 14 takes place 3.
         squad[3].Position = "Forward";
         squad[3].Status = kInjured;
         squad[13].Status = kSuspended;
       },
       "1 2 14 4 5 6 7 8 9 10 11 12 13 3 15 16 17 18 19"},
      {"no available keeper behind place 1 leaves place 1 alone", 1,
       [](SquadPlaces& squad) {
         squad[1].Position = "Midfield";
         squad[12].Status = kInjured;
       },
       "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"},
      // The fifth defender comes from 13 and the midfielder of place 6 takes place 13; the
      // midfield line then takes him back to place 10 for the forward standing there.
      {"5-4-1 after 4-4-2", 4, [](SquadPlaces&) {},
       "1 2 3 4 5 13 7 8 9 6 11 12 10 14 15 16 17 18 19"},
      {"3-5-2 takes a fifth midfielder from the bench for its fourth defender", 5,
       [](SquadPlaces&) {}, "1 2 3 4 15 6 7 8 9 10 11 12 13 14 5 16 17 18 19"},
  };
  const GameState start = game.state;
  for (const ArrangeCase& c : cases) {
    game.state = start;
    c.setUp(game.state.Squad);
    ArrangeFormation(game.state, c.formation);
    EXPECT_EQ(test::SquadOrder(game.state), c.order) << c.what;
  }
}

TEST_F(FormationTest, KeeperIsLookedForDownToTheLastReserve) {
  GameState& state = game.state;
  state.Squad[1].Position = "Forward";
  state.Squad[12].Position = "Midfield";
  state.Squad[19].Position = "Keeper";
  ArrangeFormation(game.state, 1);
  EXPECT_EQ(test::SquadOrder(state), "19 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 1");
}

TEST_F(FormationTest, CaptainIndexFollowsTheCaptainThroughTheArrangement) {
  GameState& state = game.state;
  // The captain of place 6 is the midfielder that 5-4-1 sends to place 13, and from there
  // back into the midfield at place 10.
  state.Squad[5].IsCaptain = false;
  state.Squad[6].IsCaptain = true;
  // The flag and the index both record the captain, so the setup has to move them together.
  state.CaptainIndex = 6;
  ArrangeFormation(game.state, 4);
  EXPECT_EQ(state.CaptainIndex, 10);
  EXPECT_TRUE(state.Squad[10].IsCaptain);
}

TEST_F(FormationTest, PitchLayoutPlacesTheElevenOfEachFormation) {
  struct LayoutCase {
    int16_t formation;
    int place, column, row;
  };
  // Place 10 shows the lines shifting: in 5-4-1 it is on row 11 with the midfield, in formation 3
  // on row 6 with the forwards.
  const LayoutCase cases[] = {
      {1, 1, 38, 21}, {1, 2, 16, 16}, {1, 9, 61, 11}, {1, 11, 46, 6},
      {2, 6, 24, 11}, {2, 9, 24, 6},  {2, 11, 54, 6}, {3, 2, 9, 14},
      {3, 6, 68, 14}, {3, 10, 31, 6}, {4, 6, 69, 14}, {4, 10, 60, 11},
      {4, 11, 38, 6}, {5, 5, 7, 9},   {5, 9, 67, 9},  {5, 4, 54, 16},
  };
  for (const LayoutCase& c : cases) {
    const PitchLayout layout = PitchLayoutOf(c.formation);
    EXPECT_EQ(layout.PitchX[c.place], c.column) << c.formation << " place " << c.place;
    EXPECT_EQ(layout.PitchY[c.place], c.row) << c.formation << " place " << c.place;
  }
}

}  // namespace
}  // namespace zelvorn
