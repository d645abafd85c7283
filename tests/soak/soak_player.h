#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "soak/invariants.h"
#include "soak/observation.h"
#include "soak/rules.h"
#include "state/game.h"
#include "support/scripted_terminal.h"

namespace zelvorn::soak {

// What a soak run did and found.
struct SoakFigures {
  int seasons = 0;
  int weeks = 0;
  int menus = 0;
  int savesChecked = 0;
  int savesRefused = 0;
  int restores = 0;
  int keys = 0;
  std::map<std::string, int> screens;   // the screens met, by name, and how often
  std::map<std::string, int> events;    // the ways in and out of a game taken, and how often
  std::map<std::string, int> checks;    // how often each rule was held to a case
  std::vector<std::string> violations;  // each broken rule where it was first seen
  int repeats = 0;                      // and how often one was seen again
};

// A folder of its own for a soak's seed, holding the game's data files; the game saves
// beside them. The caller removes it.
std::filesystem::path PrepareSoakFolder(uint32_t seed);

// The screens a soak of a few seasons must reach and did not: each main-menu entry and
// every command behind it, the match week and the renames, the save limit, and the ways
// in and out of a game (new games, refused saved games, Ctrl-C).
std::vector<std::string> ScreensNotReached(const SoakFigures& figures);

// A player on the scripted terminal: it reads each screen the game shows, knows from its
// text alone which screen it is, and answers with the keys a player could press, chosen at
// random but legal. At every main menu it checks the rules of the game state, and now and
// then saves, restores the file into a fresh game and saves that again. A screen that keeps
// taking keys past its budget, or a game that waits without ever asking for one, ends the
// soak with a violation instead of hanging it.
class SoakPlayer : public ScriptedTerminal {
 public:
  SoakPlayer(uint32_t seed, int seasons, std::string folder);

  // Plays runs of the game (a new one, then restores after every exit) until the seasons
  // are played or the game is stuck.
  void Play();
  const SoakFigures& Figures() const { return figures_; }
  // Called with every step once the rules have been held to it.
  std::function<void(const Step&)> onStep;

  uint8_t ReadKey() override;
  bool KeyWaiting() override;
  void Sleep(int milliseconds) override;

 private:
  // The keys for the screen of this name; empty for a screen the player does not know.
  void Plan(const std::string& name, const Screen& screen);
  void PlanMainMenu(const Screen& screen);
  void PlanViewSquad();
  void PlanOptions();
  void PlanColours();
  void TypeName(const Screen& screen);
  void Type(const std::string& text);
  void Keys(std::initializer_list<uint8_t> keys);
  void Repeat(uint8_t key, int times);
  void Sideways(int most);  // up to most presses of Left or Right
  void YesNo(bool yes);
  void MenuTo(const Screen& screen, int row);
  int Between(int lo, int hi);
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  void PlanSelectClub(const Screen& screen);
  void PlanNewOrRestore(const Screen& screen);
  int ChooseFromMenu();
  void CheckRoundTrip();
  // The steps the rules are held to: one from each main menu to the next.
  void OpenStep(int choice);
  void CloseStep(const Screen* menu);
  // A look at the screen of this name; reading when the game reads a key on it.
  void Glimpsed(const std::string& name, const Screen& screen, bool reading);
  void Typed(const std::string& text);
  void Report(const std::vector<Finding>& findings);
  std::string SavedGamePath() const { return folder_ + "/" + SavedGameFileName; }
  void Violation(const std::string& what);
  void Stuck(const std::string& what);

  uint32_t seed_;
  int seasonsWanted_;
  std::string folder_;
  std::mt19937 random_;
  Game* game_ = nullptr;
  SoakFigures figures_;
  Continuity continuity_;
  std::deque<uint8_t> plan_;
  std::string screenName_;
  std::string lastScreenName_;
  int keysOnScreen_ = 0;
  int keysSinceMenu_ = 0;
  int64_t lastKeyAt_ = 0;
  int waitingCalls_ = 0;
  // What the player remembers between screens.
  int lastMenuChoice_ = 0;
  int actionsSinceMenu_ = 0;
  int lastSeasonYear_ = 0;
  bool saved_ = false;       // the last main-menu choice saved the game
  bool fitnessDue_ = false;  // the week's reminder said the training is due
  bool exitWanted_ = false;
  bool restoreWanted_ = false;
  bool finished_ = false;
  std::string savePath_;
  std::string renaming_;  // "club", "player": what the next name prompt renames
  std::set<std::string> reported_;
  int namesTyped_ = 0;
  // The rules and the step they are being shown.
  Referee referee_;
  Step step_;
  bool stepOpen_ = false;
  std::size_t lastGlimpse_ = 0;
  // The ways in and out of a game, each taken once in the seasons that call for it.
  bool newGameWanted_ = true;
  int nextDivision_ = 1;
  int newGameSeason_ = 0;      // the season count that last started a new game
  int ctrlCSeason_ = -1;       // ... that last ended a game with Ctrl-C
  int limitSeason_ = -1;       // ... that drove the save count past its limit
  bool limitReached_ = false;  // a save was refused in the season of the limit
  bool ctrlCInPause_ = false;  // the next pause is ended with Ctrl-C
  std::string endedBy_;
  // A saved game made missing or damaged before a restore, and the good one kept aside.
  std::string damage_;
  std::string goodSave_;
  std::string damagedSave_;
  int restoresTried_ = 0;
};

}  // namespace zelvorn::soak
