#pragma once
// The campaign's rules, on the levels of the build list in their order: the
// enemies never get fewer or weaker from one level to the next, and every
// weapon and kind of world object shows in some level. roombrawl
// --check-content warns where the build list breaks them (a level added by
// hand may well be easier); tools/gen_levels.py refuses a campaign.txt that
// breaks them.
#include <set>
#include <string>
#include <vector>

namespace rb {

class Content;
class Scene;

struct LevelFacts {
    std::string name;
    int enemies = 0;
    int weakest = 0;       // the fewest hit points of an enemy
    float fastest = 0.f;   // the quickest enemy's speed on the mesh
    std::set<std::string> kinds;  // the kinds of weapon and world object it shows
};

LevelFacts factsOf(Content& content, Scene& scene, const std::string& name);
// The kinds the campaign shows between its levels, by name.
const std::vector<std::string>& campaignKinds();
// One warning per broken rule.
void checkCampaign(const std::vector<LevelFacts>& levels, std::vector<std::string>& warnings);

}  // namespace rb
