#pragma once
// The player's progress kept between runs beside the level number ("lvl")
// and the balance ("diamond"): the looks he owns and wears, the stars of each
// level he has won and the furthest level he may play. Each has preference
// keys of its own; none of the older keys changes its meaning (buying a look
// spends from the balance, as a balance is spent).
#include <string>

#include "game/flow/look_catalogue.h"

namespace rb {

class Preferences;

namespace progress {

// Bit i set: look i of the catalogue is the player's (free looks always are).
inline constexpr const char* kOwnedLooks = "looks";
// The catalogue index of the look worn in each slot (missing: the slot's free look).
inline constexpr const char* kWornBody = "lookbody";
inline constexpr const char* kWornHat = "lookhat";
// The furthest level the player has opened by winning the one before it.
inline constexpr const char* kReach = "reach";
// "stars<n>": the most stars level n (its build index) was won with, 1 to 3.
std::string starsKey(int level);

int stars(const Preferences& prefs, int level);
// The furthest level the player may play: the one after the furthest he won,
// the stored level, or what was reached before, whichever is furthest.
int reach(const Preferences& prefs);
// Keeps the better of the stored stars and `earned`, and opens the next level
// (up to `levelCount`); writes only what changes.
void recordWin(Preferences& prefs, int level, int earned, int levelCount);

bool owns(const Preferences& prefs, const LookCatalogue& looks, int look);
int worn(const Preferences& prefs, const LookCatalogue& looks, Look::Slot slot);
// Pays for `look` from the balance and makes it the player's: false (and
// nothing written) when it is owned already, unknown, or too dear.
bool buy(Preferences& prefs, const LookCatalogue& looks, int look);
// Wears an owned look in its slot; false for one the player does not own.
bool wear(Preferences& prefs, const LookCatalogue& looks, int look);
// The cheapest look the player does not own yet (the first of equal price), or -1.
int nextUnlock(const Preferences& prefs, const LookCatalogue& looks);

}  // namespace progress
}  // namespace rb
