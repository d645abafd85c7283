// The soak: plays seasons of the game through its screens for each seed asked and prints
// what it did and every rule it found broken, with the seed and week that show it again.
//
//   zelvorn_soak [--seasons N] [--seed S] [--seeds S1,S2,...]
//
// The exit code is 0 when nothing was broken.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "soak/soak_player.h"

namespace {

namespace fs = std::filesystem;

struct Request {
  int seasons = 3;
  std::vector<uint32_t> seeds = {1};
};

bool ParseArguments(int argc, char** argv, Request& request) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--seasons") {
      request.seasons = std::stoi(value);
    } else if (option == "--seed") {
      request.seeds = {static_cast<uint32_t>(std::stoul(value))};
    } else if (option == "--seeds") {
      request.seeds.clear();
      std::istringstream list(value);
      for (std::string seed; std::getline(list, seed, ',');) {
        request.seeds.push_back(static_cast<uint32_t>(std::stoul(seed)));
      }
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && request.seasons > 0 && !request.seeds.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  if (!ParseArguments(argc, argv, request)) {
    std::cerr << "usage: zelvorn_soak [--seasons N] [--seed S] [--seeds S1,S2,...]\n";
    return 2;
  }
  zelvorn::soak::SoakFigures total;
  for (uint32_t seed : request.seeds) {
    const fs::path folder = zelvorn::soak::PrepareSoakFolder(seed);
    zelvorn::soak::SoakPlayer player(seed, request.seasons, folder.string());
    player.Play();
    const zelvorn::soak::SoakFigures& run = player.Figures();
    std::cout << "seed " << seed << ": " << run.seasons << " seasons, " << run.weeks << " weeks, "
              << run.menus << " menus, " << run.savesChecked << " saves checked ("
              << run.savesRefused << " refused at the limit), " << run.restores << " restores, "
              << run.keys << " keys, " << run.violations.size() << " violations (seen again "
              << run.repeats << " times)\n";
    for (const std::string& violation : run.violations) std::cout << "  " << violation << "\n";
    total.seasons += run.seasons;
    total.weeks += run.weeks;
    total.savesChecked += run.savesChecked;
    total.restores += run.restores;
    total.violations.insert(total.violations.end(), run.violations.begin(), run.violations.end());
    for (const auto& [screen, count] : run.screens) total.screens[screen] += count;
    for (const auto& [way, count] : run.events) total.events[way] += count;
    for (const auto& [rule, count] : run.checks) total.checks[rule] += count;
    fs::remove_all(folder);
  }
  // A few seasons are enough to reach every screen; a screen never reached is a player
  // that no longer knows the way to it.
  constexpr int kSeasonsToReachAll = 6;
  if (total.seasons >= kSeasonsToReachAll) {
    for (const std::string& screen : zelvorn::soak::ScreensNotReached(total)) {
      total.violations.push_back("the soak never reached \"" + screen + "\"");
      std::cout << "  " << total.violations.back() << "\n";
    }
  }
  std::cout << "screens met:";
  for (const auto& [screen, count] : total.screens)
    std::cout << " " << screen << " " << count << ";";
  std::cout << "\nways in and out:";
  for (const auto& [way, count] : total.events) std::cout << " " << way << " " << count << ";";
  std::cout << "\nrules held to a case:";
  for (const auto& [rule, count] : total.checks) std::cout << " " << rule << " " << count << ";";
  std::cout << "\ntotal: " << total.seasons << " seasons, " << total.weeks << " weeks, "
            << total.savesChecked << " saves checked, " << total.restores << " restores, "
            << total.violations.size() << " violations\n";
  return total.violations.empty() ? 0 : 1;
}
