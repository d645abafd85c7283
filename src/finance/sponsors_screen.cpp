/*
 * Runs the sponsor dialogue: a running sponsorship gets a notice and nothing else, otherwise the
 * manager picks one of the offers, confirms it and sees the terms. Nothing in the game state
 * changes until the confirmation. Signing pays no money; it sets the name, amount, active flag and
 * end week that SponsorshipWeek later works from.
 */
#include "finance/sponsors_screen.h"

#include <string>

#include "console/keys.h"
#include "console/palette.h"
#include "finance/money_text.h"

namespace zelvorn {

namespace {

constexpr int kOffersShown = 4;
// The marker stops at columns 19, 34, 49 and 64, one for each offer.
constexpr int kMarkerRow = 15;
constexpr int kFirstMarkerColumn = 19;
constexpr int kLastMarkerColumn = 64;
constexpr int kMarkerStep = 15;  // the offers stand 15 columns apart

void ShowWeeksLeft(Console& console, const GameState& state) {
  const int main = state.MainColour;
  const int emphasis = state.EmphasisColour;
  console.ClearWorkArea();
  console.WriteCentred("You can't select another sponsor until the current one finishes", 12, main);
  console.WriteColouredCentred({{"There is ", main},
                                {IntToText(state.PaymentsLeft) + " wk(s)", emphasis},
                                {" of your ", main},
                                {state.SponsorName.Str(), emphasis},
                                {" sponsorship left", main}},
                               13);
  console.GetKey();
}

// Centres the text on the whole screen, then moves it left by the offer's own shift, so texts of
// different lengths stay centred on the same offer. Offers count from 1 here too.
void WriteOfferText(Game& game, const std::string& text, int offer, int row, int colour) {
  game.console.WriteAt(text, Console::CentreColumn(text) - SponsorColumnShift[offer], row, colour);
}

// Tab walks the marker over the four offers and round again. Returns the offer under it at
// Enter, or 0 when the screen is left with Escape.
int ChooseOffer(Game& game) {
  Console& console = game.console;
  int column = kFirstMarkerColumn;
  for (;;) {
    console.WriteAt("*", column, kMarkerRow, game.state.EmphasisColour);
    const uint8_t key = console.GetKey();
    if (key == key::kEscape) return 0;
    // The old marker is wiped before the column changes, otherwise Tab would leave a trail. Any
    // key without a meaning here just draws it again in the same place.
    console.WriteAt(" ", column, kMarkerRow, palette::kBlack);
    if (key == key::kTab) {
      column += kMarkerStep;
      if (column > kLastMarkerColumn) column = kFirstMarkerColumn;
    }
    // Turns the column back into an offer number: 49 gives (49 - 19) / 15 + 1 = 3. The result
    // starts at 1, which leaves 0 free to mean Escape.
    if (key == key::kEnter) return (column - kFirstMarkerColumn) / kMarkerStep + 1;
  }
}

}  // namespace

void SponsorsScreen(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  if (state.SponsorActive) {
    ShowWeeksLeft(game.console, game.state);
    return;
  }
  console.ClearWorkArea();
  console.RainbowTitle("Sponsors", 6);
  console.DrawColourBar(36, 7, 8);
  console.WriteMarkupCentred("#1Press #2TAB#1 to cycle through sponsors", 20);
  console.WriteMarkupCentred("#1Press #2ESCAPE#1 to exit and #2RETURN#1 to select", 21);
  for (int i = 1; i <= kOffersShown; ++i) {
    const SponsorOffer& offer = state.Sponsors[i];
    WriteOfferText(game, offer.Name.Str(), i, 11, state.EmphasisColour);
    WriteOfferText(game, PoundsText(offer.Amount), i, 12, state.MainColour);
    WriteOfferText(game, "1 year", i, 13, state.MainColour);
  }
  const int chosen = ChooseOffer(game);
  if (chosen == 0) return;

  const SponsorOffer offer = state.Sponsors[chosen];
  const std::string club = state.ManagersClub().Name.Str();
  console.ClearWorkArea();
  const int main = state.MainColour;
  const int emphasis = state.EmphasisColour;
  console.WriteColouredCentred({{"Are you sure you want ", main},
                                {offer.Name.Str(), emphasis},
                                {" to sponsor ", main},
                                {club, emphasis}},
                               12);
  console.WriteMarkupCentred("#2Caution: #1You can't select another sponsor for 1 year", 13);
  // Declining leaves the whole screen, not just the question, with the state untouched.
  if (!console.AskYesNo(15)) return;

  // PaymentsLeft is not set here. EndSponsorship puts it back to a full season, and
  // SponsorshipWeek recognises the first payment by that value.
  state.SponsorName = offer.Name;
  state.SponsorAmount = offer.Amount;
  state.SponsorActive = true;
  // The last payment comes in the week of this counter a season on: counters past the
  // season's end wrap round to the same value.
  int endWeek = state.MatchCounter + kSeasonWeeks;
  // With 36 weeks, a counter of 5 gives 41 and wraps to 5. Counters from 0 to 36 end between 1 and
  // 36, never at 0, which SponsorshipWeek takes to mean that no sponsorship is running.
  if (endWeek > kSeasonWeeks) endWeek -= kSeasonWeeks;
  state.SponsorEndWeek = static_cast<int16_t>(endWeek);

  console.ClearWorkArea();
  console.WriteColouredCentred({{offer.Name.Str(), emphasis},
                                {" is sponsoring " + club + " for ", main},
                                {PoundsText(offer.Amount), emphasis}},
                               12);
  // Whole pounds only: 1,000,000 / 36 shows 27,777. For amounts in whole thousands this equals the
  // weekly payment SponsorshipWeek books.
  console.WriteMarkupCentred(
      "#1You will receive #2" + PoundsText(offer.Amount / kSeasonWeeks) + "#1 per week for 1 year",
      13);
  console.GetKey();
}

}  // namespace zelvorn
