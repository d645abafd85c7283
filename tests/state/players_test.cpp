#include "state/players.h"

#include <gtest/gtest.h>

#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

TEST(PlayersTest, OnlyThePremierLeaguePaysMillions) {
  struct Case {
    int16_t division, skill;
    int32_t price, wages;
  };
  const Case cases[] = {{1, 1, 1000000, 10000},
                        {1, 9, 9000000, 90000},
                        {2, 9, 900000, 900},
                        {3, 5, 500000, 500},
                        {4, 1, 100000, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(PriceForSkill(c.division, c.skill), c.price) << "division " << c.division;
    EXPECT_EQ(WagesForSkill(c.division, c.skill), c.wages) << "division " << c.division;
  }
}

// A newcomer is drawn the same way wherever he comes from, so a seed replays the game: his
// morale, his contract unless it was agreed, then his age, and nothing else.
TEST(PlayersTest, ANewPlayerDrawsMoraleContractAndAgeInThatOrder) {
  for (const bool agreed : {false, true}) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (agreed ? ", agreed" : ""));
      ScriptedTerminal terminal;
      Game game(terminal, seed);
      Random replay(seed);
      const PlayerRecord player = agreed ? DrawNewPlayer(game, int16_t{4}) : DrawNewPlayer(game);
      EXPECT_EQ(player.Morale, MoraleNames[replay.Between(1, 3)]);
      EXPECT_EQ(player.ContractYears, agreed ? 4 : replay.Between(1, 7));
      EXPECT_EQ(player.Age, replay.Between(18, 40));
      EXPECT_EQ(game.RandomBetween(0, 1000000), replay.Between(0, 1000000));
      EXPECT_EQ(player.Status, kAvailable);
      EXPECT_EQ(player.GoalsScored + player.GamesOff + player.ReturnWeek, 0);
      EXPECT_FALSE(player.IsCaptain);
    }
  }
}

}  // namespace
}  // namespace zelvorn
