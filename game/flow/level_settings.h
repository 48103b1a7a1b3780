#pragma once
// Data asset with the number of level scenes (levels are build indexes 1..totalLevels).
namespace rb {

class Registry;

struct LevelSettings {
    // A file without TotalLevels counts the levels of the build list, so a new
    // level is one scene file and one line of build.json.
    static constexpr int kFromBuildList = -2147483647 - 1;
    int totalLevels = kFromBuildList;

    // The level count in effect: TotalLevels, or the build list's levels.
    int count(int scenesInBuild) const { return totalLevels == kFromBuildList ? scenesInBuild - 1 : totalLevels; }

    static void registerType(Registry& r);  // defined with the LevelManager that reads it
};

}  // namespace rb
