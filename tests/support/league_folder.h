#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "matchday/league_fixture.h"
#include "support/scratch_folder.h"

namespace zelvorn::test {

namespace fs = std::filesystem;

// The lines of a league file with a name of its own for every club, player, manager,
// sponsor and referee; club 1/1 has a 30-character name.
inline std::vector<std::string> LeagueLines() {
  std::vector<std::string> lines;
  for (int d = 1; d <= 4; ++d) {
    for (int s = 1; s <= 10; ++s) {
      lines.push_back(d == 1 && s == 1 ? "Thirty characters of club name" : ClubName(d, s));
    }
  }
  lines.push_back("");
  for (int d = 1; d <= 4; ++d) {
    for (int s = 1; s <= 10; ++s) {
      for (int k = 1; k <= 19; ++k) lines.push_back(PlayerName(d, s, k));
      lines.push_back("");
    }
  }
  for (int i = 1; i <= 53; ++i) {
    for (const std::string& line :
         {"Listed " + std::to_string(i), std::to_string(i * 1000), std::string("Their club"),
          std::string("Keeper"), std::to_string(i % 9 + 1), std::string()}) {
      lines.push_back(line);
    }
  }
  for (int d = 1; d <= 4; ++d) {
    for (int s = 1; s <= 10; ++s) lines.push_back("Manager " + std::to_string(d * 10 + s));
  }
  lines.push_back("");
  for (int i = 1; i <= 16; ++i) lines.push_back("Sponsor " + std::to_string(i));
  lines.push_back("");
  for (int i = 1; i <= 13; ++i) lines.push_back("Referee " + std::to_string(i));
  return lines;
}

// A temporary data folder holding a league file of these lines.
class LeagueFolderTest : public ::testing::Test {
 protected:
  LeagueFolderTest() { WriteLeague(LeagueLines()); }

  void WriteLeague(const std::vector<std::string>& lines, std::size_t count = SIZE_MAX) {
    std::ofstream out(dir_ / "details.dat", std::ios::binary);
    for (std::size_t i = 0; i < lines.size() && i < count; ++i) out << lines[i] << "\r\n";
  }
  std::string Prefix() const { return dir_.Prefix(); }

  ScratchFolder dir_{"zelvorn-league"};
};

}  // namespace zelvorn::test
