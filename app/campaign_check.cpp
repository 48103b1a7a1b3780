/*
 * Boils each loaded level down to a few facts, then compares those facts along the build list.
 * factsOf needs the live scene, while checkCampaign works on the collected facts alone, so a scene
 * can be released once its facts are taken. The caller must pass the levels in play order, since
 * each is held against the one right before it. Both steps use the names in kKinds plus the key.
 * What is found is added as warnings, not as errors.
 */
#include "app/campaign_check.h"

#include <algorithm>
#include <cstdio>

#include "app/key_check.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/health.h"
#include "game/flow/match_controller.h"

namespace rb {

namespace {

struct Kind {
    const char* name;
    const char* storedType;  // present when a component of this stored type is in the level
};
// Every weapon and kind of world object, by the component that brings it.
constexpr Kind kKinds[] = {
    {"pistol", "Gunpickup"},      {"rifle", "Rifflepickup"},     {"bat", "Batpickup"},
    {"chair", "Chair"},           {"lamp", "lamp"},              {"plant pot", "plantpot"},
    {"breakable", "shatter"},     {"television", "Television"},  {"door", "Leveldoor"},
    {"moving wall", "WallMovements"}, {"fan", "fans"},           {"alert mark", "Alerttrigger"},
    {"cover spot", "coverposition"},  {"weapon timer", "Guntimer"},
};

std::string speed(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

}  // namespace

const std::vector<std::string>& campaignKinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Kind& k : kKinds) out.push_back(k.name);
        out.push_back("key");
        return out;
    }();
    return names;
}

LevelFacts factsOf(Content& content, Scene& scene, const std::string& name) {
    LevelFacts f;
    f.name = name;
    if (MatchController* gm = scene.findObjectOfType<MatchController>(true)) {
        // Starts above any ordinary hit points so that the first enemy's value replaces it: 100,
        // 60 and 80 end as 60. Without enemies the level gets 0, not this starting value.
        int weakest = 1 << 30;
        for (const Ref<Character>& e : gm->enemies) {
            if (!e) continue;
            ++f.enemies;
            if (Health* h = e->getComponent<Health>()) weakest = std::min(weakest, h->hitPoints);
            if (NavMeshAgent* a = e->getComponent<NavMeshAgent>()) f.fastest = std::max(f.fastest, a->speed);
        }
        f.weakest = f.enemies ? weakest : 0;
    }
    for (SceneObject* o : scene.allObjects())
        for (const auto& c : o->components())
            for (const Kind& k : kKinds)
                if (c->alive() && c->typeName() == k.storedType) f.kinds.insert(k.name);
    // The key has no row in the table, because a ragdoll's template may bring it without any Key
    // component in the scene.
    if (levelHasKey(content, scene)) f.kinds.insert("key");
    return f;
}

void checkCampaign(const std::vector<LevelFacts>& levels, std::vector<std::string>& warnings) {
    const std::string rule = ": the levels of the build list should never get easier";
    // Neighbours only, and equal values pass: with 2, 4, 3 and 3 enemies just the third level is
    // reported, against the 4 before it.
    for (size_t i = 1; i < levels.size(); ++i) {
        const LevelFacts& a = levels[i - 1];
        const LevelFacts& b = levels[i];
        if (b.enemies < a.enemies)
            warnings.push_back("campaign: " + b.name + " has " + std::to_string(b.enemies) +
                               (b.enemies == 1 ? " enemy" : " enemies") + ", fewer than " +
                               a.name + " before it (" + std::to_string(a.enemies) + ")" + rule);
        if (b.weakest < a.weakest)
            warnings.push_back("campaign: " + b.name + "'s weakest enemy has " + std::to_string(b.weakest) +
                               " hit points, fewer than " + a.name + "'s (" + std::to_string(a.weakest) + ")" + rule);
    }
    if (!levels.empty()) {
        float fastest = 0.f;
        for (const LevelFacts& l : levels) fastest = std::max(fastest, l.fastest);
        // The maximum includes the last level, so this holds only when an earlier one is faster:
        // 3.5, 5.0 and 4.0 give a warning that quotes 5.0.
        if (levels.back().fastest < fastest)
            warnings.push_back("campaign: the last level, " + levels.back().name + ", has no enemy as fast as " +
                               speed(fastest) + " m/s, the quickest of the campaign: the finale should hold it");
    }
    std::string missing;
    for (const std::string& kind : campaignKinds()) {
        bool shown = false;
        for (const LevelFacts& l : levels) shown = shown || l.kinds.count(kind);
        if (!shown) missing += (missing.empty() ? "" : ", ") + kind;
    }
    // With no levels every kind would count as missing, so an empty campaign stays silent.
    if (!levels.empty() && !missing.empty())
        warnings.push_back("campaign: no level of the build list shows " + missing +
                           ": the campaign shows every weapon and world object somewhere");
}

}  // namespace rb
