/*
 * Keeps no state of its own: each call reads the integer preferences afresh and writes changes
 * straight back. Star counts are clamped on reading, and a worn look that does not fit falls back
 * to the slot's free one. Worn, buy, wear and nextUnlock all ask owns, so the rule for ownership
 * lives in one place.
 */
#include "game/flow/progress.h"

#include <algorithm>

#include "engine/platform/preferences.h"

namespace rb::progress {

std::string starsKey(int level) { return "stars" + std::to_string(level); }

int stars(const Preferences& prefs, int level) { return std::clamp(prefs.getInt(starsKey(level), 0), 0, 3); }

int reach(const Preferences& prefs) {
    int furthest = std::max(prefs.getInt(kReach, 1), prefs.getInt("lvl", 1));
    const std::string prefix = "stars";
    for (const auto& [key, value] : prefs.values()) {
        if (value <= 0 || key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = key.substr(prefix.size());
        // At most six digits keeps stoi within int range; keys such as "stars" or "stars2x" are
        // skipped.
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        // Winning a level opens the one after it: "stars7" holding 2 gives 8, even if the stored
        // reach is lower.
        furthest = std::max(furthest, std::stoi(digits) + 1);
    }
    return std::max(furthest, 1);
}

void recordWin(Preferences& prefs, int level, int earned, int levelCount) {
    earned = std::clamp(earned, 1, 3);
    if (earned > stars(prefs, level)) prefs.setInt(starsKey(level), earned);
    // Winning the last level opens nothing further: level 10 of 10 gives 10, not 11.
    const int next = std::min(level + 1, std::max(levelCount, 1));
    if (next > prefs.getInt(kReach, 1)) prefs.setInt(kReach, next);
}

bool owns(const Preferences& prefs, const LookCatalogue& looks, int look) {
    if (!looks.valid(look)) return false;
    if (looks.looks[size_t(look)].price == 0) return true;
    // One bit per look: a stored 5 (binary 101) means looks 0 and 2 are owned. The index must stay
    // below the bit width of unsigned.
    return (unsigned(prefs.getInt(kOwnedLooks, 0)) >> unsigned(look)) & 1u;
}

int worn(const Preferences& prefs, const LookCatalogue& looks, Look::Slot slot) {
    const int fallback = looks.defaultOf(slot);
    const int look = prefs.getInt(slot == Look::Slot::Body ? kWornBody : kWornHat, fallback);
    // A damaged value, or a look of the other slot, wears the free one.
    if (!owns(prefs, looks, look) || looks.looks[size_t(look)].slot != slot) return fallback;
    return look;
}

bool buy(Preferences& prefs, const LookCatalogue& looks, int look) {
    if (!looks.valid(look) || owns(prefs, looks, look)) return false;
    const int price = looks.looks[size_t(look)].price;
    const int balance = prefs.getInt("diamond", 0);
    if (balance < price) return false;
    prefs.setInt("diamond", balance - price);
    // The OR keeps the looks bought earlier: 5 with look 1 added becomes 7.
    prefs.setInt(kOwnedLooks, int(unsigned(prefs.getInt(kOwnedLooks, 0)) | (1u << unsigned(look))));
    return true;
}

bool wear(Preferences& prefs, const LookCatalogue& looks, int look) {
    if (!owns(prefs, looks, look)) return false;
    const char* key = looks.looks[size_t(look)].slot == Look::Slot::Body ? kWornBody : kWornHat;
    // A missing key reads as -1, so a first choice is stored even when it is the free look.
    if (prefs.getInt(key, -1) != look) prefs.setInt(key, look);
    return true;
}

int nextUnlock(const Preferences& prefs, const LookCatalogue& looks) {
    int best = -1;
    for (int i = 0; i < int(looks.looks.size()); ++i)
        if (!owns(prefs, looks, i) && (best < 0 || looks.looks[size_t(i)].price < looks.looks[size_t(best)].price))
            best = i;
    return best;
}

}  // namespace rb::progress
