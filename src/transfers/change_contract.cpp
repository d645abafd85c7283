#include "transfers/change_contract.h"

#include <string>

#include "console/keys.h"
#include "finance/money_text.h"
#include "state/clamp.h"

namespace zelvorn {

namespace {

constexpr int kBigSteps = 5;

enum class ContractLine { kYears, kWage, kExtra, kContinue };

// The wages a club of the division pays: the opening offer is a share of the listed price
// and every key afterwards holds the wage inside the division's band.
struct WageScale {
  int32_t opening;
  int32_t step;
  int32_t lowest;
  int32_t highest;
};

// The wages a listing's player may be offered, by his price and the manager's division.
WageScale ScaleFor(const GameState& state, int listing) {
  const int32_t price = state.TransferList[listing].Price;
  if (state.ManagerDivision == 1) return {price / 100, 1000, 10000, 100000};
  return {price / 1000, 100, 100, 1500};
}

int LineColour(const GameState& state, ContractLine line, ContractLine selected) {
  return line == selected ? state.EmphasisColour : state.MainColour;
}

void ShowTerms(Console& console, const GameState& state, const ContractOffer& offer, int extra,
               ContractLine selected) {
  console.ClearArea(43, 12, 55, 16);
  console.WriteAt(IntToText(offer.OfferYears), 43, 12,
                  LineColour(state, ContractLine::kYears, selected));
  console.WriteAt(PoundsText(offer.OfferWage), 43, 14,
                  LineColour(state, ContractLine::kWage, selected));
  console.WriteAt(ContractExtras[extra], 43, 16, LineColour(state, ContractLine::kExtra, selected));
  console.WriteCentred("Continue", 19, LineColour(state, ContractLine::kContinue, selected));
}

// Left and Right change the selected line's value by one, the wage by a step.
void StepTerm(ContractOffer& offer, int& extra, ContractLine selected, int direction,
              int32_t step) {
  if (selected == ContractLine::kYears) {
    offer.OfferYears = static_cast<int16_t>(offer.OfferYears + direction);
  } else if (selected == ContractLine::kWage) {
    offer.OfferWage += direction * step;
  } else if (selected == ContractLine::kExtra) {
    extra += direction;
  }
}

}  // namespace

std::optional<ContractOffer> ChangeContract(Console& console, const GameState& state, int listing) {
  int extra = 1;
  ContractLine selected = ContractLine::kContinue;
  const WageScale scale = ScaleFor(state, listing);
  ContractOffer offer{3, scale.opening};

  console.ClearWorkArea();
  console.WriteCentred("Change contract", 9, state.EmphasisColour);
  console.WriteAt("Years", 34, 12, state.MainColour);
  console.WriteAt("Wage", 34, 14, state.MainColour);
  console.WriteAt("Extra", 34, 16, state.MainColour);
  for (;;) {
    // The opening wage is shown as it stands; the first key brings it into the band.
    ShowTerms(console, state, offer, extra, selected);
    console.GotoXY(1, 25);
    const uint8_t key = console.GetKey();
    switch (key) {
      case key::kLeft:
        StepTerm(offer, extra, selected, -1, scale.step);
        break;
      case key::kRight:
        StepTerm(offer, extra, selected, 1, scale.step);
        break;
      // The Ctrl arrows give the codes of "s" and "t", so those letters act alike.
      case key::kCtrlLeft:
        if (selected == ContractLine::kWage) offer.OfferWage -= kBigSteps * scale.step;
        break;
      case key::kCtrlRight:
        if (selected == ContractLine::kWage) offer.OfferWage += kBigSteps * scale.step;
        break;
      case key::kUp:
        if (selected != ContractLine::kYears) {
          selected = static_cast<ContractLine>(static_cast<int>(selected) - 1);
        }
        break;
      case key::kDown:
        if (selected != ContractLine::kContinue) {
          selected = static_cast<ContractLine>(static_cast<int>(selected) + 1);
        }
        break;
      case key::kEscape:
        return std::nullopt;
      default:
        break;
    }
    Clamp<int16_t>(offer.OfferYears, 1, 7);
    Clamp(extra, 1, 3);
    Clamp(offer.OfferWage, scale.lowest, scale.highest);
    if (selected == ContractLine::kContinue && key == key::kEnter) return offer;
  }
}

}  // namespace zelvorn
