#pragma once
// Data asset with the number of level scenes (levels are build indexes 1..TotalLevels).
namespace rb {

struct LevelSettings {
    int TotalLevels = 0;
};

}  // namespace rb
