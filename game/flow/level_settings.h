#pragma once
// Data asset with the number of level scenes (levels are build indexes 1..totalLevels).
namespace rb {

class Registry;

struct LevelSettings {
    int totalLevels = 0;

    static void registerType(Registry& r);  // defined with the LevelManager that reads it
};

}  // namespace rb
