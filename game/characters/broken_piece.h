#pragma once
// Which broken piece a smash leaves: the weapon table names it ("chair",
// "lamp", "plantpot") and each melee component holds the three templates in
// its own stored fields.
#include <string>

#include "engine/scene/content.h"
#include "game/weapons/weapon_table.h"

namespace rb {

inline const TemplateRef& brokenPieceOf(WeaponKind kind, const TemplateRef& chair, const TemplateRef& lamp,
                                        const TemplateRef& plantPot) {
    const std::string& piece = weapons::record(kind).melee.broken;
    if (piece == "lamp") return lamp;
    if (piece == "plantpot") return plantPot;
    return chair;
}

}  // namespace rb
