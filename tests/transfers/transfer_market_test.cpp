#include "transfers/transfer_market.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/palette.h"
#include "console/table_index.h"
#include "support/centred_row.h"
#include "support/screen_picture.h"
#include "support/watched_terminal.h"
#include "transfers/market_fixture.h"

namespace zelvorn {
namespace {

using test::CentredColours;
using test::CentredRow;
using test::ShowsColours;
using test::ShowsPicture;

// A row with texts put at their columns.
std::string RowOf(std::initializer_list<std::pair<int, std::string>> texts, char blank = ' ') {
  std::string row(80, blank);
  for (const auto& [column, text] : texts) row.replace(Index(column - 1), text.size(), text);
  row.erase(row.find_last_not_of(blank) + 1);
  return row + "\n";
}

// The picture row of listing i, and its colour map in one colour.
std::string ListingRow(int i, int skill, const char* position) {
  std::string price = std::to_string(100000 * i);
  price.insert(0, 7 - price.size(), ' ');
  return RowOf({{14, test::ListingName(i)},
                {27, price},
                {37, "Team " + std::to_string(i)},
                {54, position},
                {67, std::to_string(skill)}});
}
std::string ListingColours(int i, const char* position, char colour) {
  const std::string name(test::ListingName(i).size(), colour);
  const std::string price(std::to_string(100000 * i).size(), colour);
  const std::string team =
      std::string(4, colour) + "." + std::string(std::to_string(i).size(), colour);
  return RowOf({{14, name},
                {34 - static_cast<int>(price.size()), price},
                {37, team},
                {54, std::string(std::string(position).size(), colour)},
                {67, std::string(1, colour)}},
               '.');
}

class TransferMarketTest : public ::testing::Test {
 protected:
  TransferMarketTest() : game(terminal, 6) { test::FillMarket(game.state); }
  int Open(std::initializer_list<uint8_t> keys) {
    terminal.screensAtReads.clear();
    terminal.Press(keys);
    const int listing = ShowTransferMarket(game);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    return listing;
  }

  test::WatchedTerminal terminal;
  Game game;
};

TEST_F(TransferMarketTest, PageOneShowsTenListingsWithTheHighlightedRowInColourTwo) {
  game.state.TransferMarketRow = 12;
  EXPECT_EQ(Open({key::kEnter}), 3);
  const Screen& page = terminal.screensAtReads.front();
  std::string listings;
  std::string colours;
  for (int i = 1; i <= 10; ++i) {
    const char* position = i <= 8 ? "Keeper" : "Defender";
    listings += ListingRow(i, i % 9 + 1, position);
    colours += ListingColours(i, position, i == 3 ? '4' : '6');
  }
  const std::string triangles = "◄ ►";
  EXPECT_TRUE(ShowsPicture(
      page, 4,
      CentredRow("Transfer Market") + CentredRow("▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬") + "\n\n" +
          RowOf({{14, "Name"}, {28, "Price"}, {37, "Team"}, {54, "Position"}, {65, "Skill"}}) +
          "\n" + listings + "\n\n" + RowOf({{34, "Page 1 of 3"}}) + "\n" +
          CentredRow("Use " + triangles + " keys to change pages") +
          CentredRow("Press ESCAPE to exit")));
  EXPECT_TRUE(ShowsColours(
      page, 8,
      RowOf({{14, "4444"}, {28, "44444"}, {37, "4444"}, {54, "44444444"}, {65, "44444"}}, '.') +
          "\n" + colours + "\n\n" + RowOf({{34, "6666.4.66.4"}}, '.') + "\n" +
          CentredColours("666.4.4.6666.66.666666.66666") + CentredColours("66666.444444.66.6666")));
  EXPECT_EQ(game.state.TransferMarketRow, 12);
  EXPECT_EQ(game.state.TransferMarketTop, 0);
  EXPECT_EQ(game.console.TextColour(), palette::kBlack);
}

TEST_F(TransferMarketTest, TheHighlightRunsOnIntoTheNextPageAndStopsAtTheEnds) {
  struct MoveCase {
    int16_t row, top;
    std::initializer_list<uint8_t> keys;
    int listing;
  };
  const MoveCase cases[] = {
      {10, 0, {key::kEnter}, 1},
      {19, 0, {key::kDown, key::kEnter}, 11},
      {10, 10, {key::kUp, key::kEnter}, 10},
      {19, 0, {key::kDown, key::kUp, key::kEnter}, 10},
      {10, 0, {key::kUp, key::kEnter}, 1},
      {19, 20, {key::kDown, key::kEnter}, 30},
      {13, 0, {key::kRight, key::kEnter}, 14},
      {13, 0, {key::kRight, key::kRight, key::kRight, key::kEnter}, 24},
      {13, 0, {key::kLeft, key::kEnter}, 4},
      {17, 20, {key::kLeft, key::kDown, key::kEnter}, 19},
      {15, 10, {'x', key::kSpace, key::kEnter}, 16},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " top " + std::to_string(c.top));
    game.state.TransferMarketRow = c.row;
    game.state.TransferMarketTop = c.top;
    const int listing = Open(c.keys);
    EXPECT_EQ(listing, c.listing);
    EXPECT_EQ(game.state.TransferMarketRow, (c.listing - 1) % 10 + 10);
    EXPECT_EQ(game.state.TransferMarketTop, (c.listing - 1) / 10 * 10);
  }
}

TEST_F(TransferMarketTest, DownFromTheLastRowShowsTheNextPageFromItsFirstRow) {
  game.state.TransferMarketRow = 19;
  Open({key::kDown, key::kEnter});
  const Screen& second = terminal.screensAtReads[1];
  EXPECT_TRUE(ShowsPicture(second, 10, ListingRow(11, 3, "Defender")));
  EXPECT_TRUE(ShowsColours(second, 10, ListingColours(11, "Defender", '4')));
  EXPECT_TRUE(ShowsPicture(second, 19, ListingRow(20, 3, "Midfield")));
  EXPECT_TRUE(ShowsColours(second, 19, ListingColours(20, "Midfield", '6')));
  EXPECT_TRUE(ShowsPicture(second, 22, RowOf({{34, "Page 2 of 3"}})));
}

TEST_F(TransferMarketTest, ANewPageLeavesNothingOfTheOldOneBehind) {
  // Long texts on one page above short ones on the next: every change of page clears the
  // listings before the new ones are written.
  auto& list = game.state.TransferList;
  list[1] = {"Longername1", 5, "Longest Town FC", "Keeper", 1};
  list[11] = {"Al", 6, "Ash", "Defender", 2};
  list[10] = {"Bo", 7, "Elm", "Defender", 3};
  list[20] = {"Longername2", 8, "Longest Town FC", "Midfield", 4};
  struct PageCase {
    int16_t row, top;
    uint8_t key;
    int shownRow;
    const char* shown;
  };
  const PageCase cases[] = {
      {10, 0, key::kRight, 10, "Al"}, {19, 0, key::kDown, 10, "Al"},
      {10, 10, key::kUp, 19, "Bo"},   {10, 10, key::kLeft, 10, "Longername1"},
      {19, 10, key::kLeft, 19, "Bo"},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.shown);
    game.state.TransferMarketRow = c.row;
    game.state.TransferMarketTop = c.top;
    Open({c.key, key::kEnter});
    const Screen& after = terminal.screensAtReads[1];
    const TransferListing& listing = list[c.shownRow - 9 + game.state.TransferMarketTop];
    EXPECT_EQ(listing.Name, c.shown);
    EXPECT_TRUE(ShowsPicture(after, c.shownRow,
                             RowOf({{14, listing.Name.Str()},
                                    {27, "      " + std::to_string(listing.Price)},
                                    {37, listing.Team.Str()},
                                    {54, listing.Position.Str()},
                                    {67, std::to_string(listing.Skill)}})));
  }
}

TEST_F(TransferMarketTest, EscapeKeepsTheRowAndPageForTheNextVisit) {
  game.state.TransferMarketRow = 15;
  game.state.TransferMarketTop = 10;
  EXPECT_EQ(Open({key::kDown, key::kRight, key::kEscape}), 0);
  EXPECT_EQ(game.state.TransferMarketRow, 16);
  EXPECT_EQ(game.state.TransferMarketTop, 20);
  EXPECT_EQ(game.console.TextColour(), palette::kBlack);

  EXPECT_EQ(Open({key::kEnter}), 27);
  const Screen& again = terminal.screensAtReads.front();
  EXPECT_TRUE(ShowsColours(again, 16, ListingColours(27, "Forward", '4')));
  EXPECT_TRUE(ShowsPicture(again, 22, RowOf({{34, "Page 3 of 3"}})));
}

TEST_F(TransferMarketTest, GroupingKeepsTheOrderWithinEachPositionAndTheReserveBehind) {
  auto& list = game.state.TransferList;
  // A market in no order: position by number, and the reserve marked by name.
  for (int i = 1; i <= kMarketListings; ++i) list[i].Position = PositionNames[(i * 7) % 4 + 1];
  std::vector<std::string> expected;
  for (int position = 1; position <= 4; ++position) {
    for (int i = 1; i <= kMarketListings; ++i) {
      if (list[i].Position == PositionNames[position]) expected.push_back(list[i].Name.Str());
    }
  }
  GroupMarketByPosition(game);
  for (int i = 1; i <= kMarketListings; ++i) {
    EXPECT_EQ(list[i].Name.Str(), expected[static_cast<std::size_t>(i - 1)]) << i;
  }
  for (int i = kMarketListings + 1; i <= kTransferListings; ++i) {
    EXPECT_EQ(list[i].Name.Str(), test::ListingName(i));
  }
  // The first keeper of the mixed list is listing 1 of the grouped one; its price came along.
  EXPECT_EQ(list[1].Position, "Keeper");
  EXPECT_EQ(list[1].Price, 100000 * std::stoi(list[1].Name.Str().substr(6)));
}

}  // namespace
}  // namespace zelvorn
