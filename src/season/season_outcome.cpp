/*
 * Announces the champion of the manager's division and the club going down, if there is one. It
 * reads the slots FindChampionsAndBottoms fills in, and has to run before ExchangeClubs puts other
 * clubs in those slots.
 */
#include "season/season_outcome.h"

#include <array>
#include <string>

#include "season/sweep_message.h"

namespace zelvorn {

namespace {
struct OutcomeTexts {
  const char* won;
  const char* relegated;
};

constexpr std::array<OutcomeTexts, kDivisions> kOutcomeTexts = {{
    {" won the premier league", " are relegated to division 1"},
    {" won division 1", " are relegated to division 2"},
    {" won division 2", " are relegated to division 3"},
    {" won division 3", nullptr},
}};
}  // namespace

void ShowSeasonOutcome(Console& console, const GameState& state) {
  const int16_t division = state.ManagerDivision;
  // Divisions count from 1 and the table from 0: division 4 reads entry 3, the one with no
  // relegation text.
  const OutcomeTexts& texts = kOutcomeTexts[static_cast<std::size_t>(division - 1)];
  console.ClearWorkArea();
  const std::string champion =
      state.Teams[division][state.scratch.ChampionSlot[division]].Name.Str() + texts.won;
  // The lowest division relegates nobody.
  if (texts.relegated == nullptr) {
    SweepMessage(console, state, champion);
    return;
  }
  SweepMessagePair(
      console, state, champion,
      state.Teams[division][state.scratch.BottomSlot[division]].Name.Str() + texts.relegated);
}

}  // namespace zelvorn
