#pragma once
// The content check's look at a level as it will be played (roombrawl
// --check-content): the floor under everything, the navigation mesh under
// every enemy and a walk from each of them to the player with the doors
// open, a clear start, a weapon within the player's reach, doors whose leaves
// close and clear their opening, and the pictures the UI draws.
#include <string>
#include <vector>

namespace rb {

class Engine;
class Scene;

struct CheckFindings {
    std::vector<std::string> errors;    // play goes wrong: the check fails
    std::vector<std::string> warnings;  // worth a look, the level still plays
};

// Every level (a scene with a Gamemanager) is looked at for play; every scene
// for its pictures. `file` is the scene's file. Uses the engine's navigation
// world and leaves it without a mesh.
void checkPlay(Engine& engine, const std::string& file, Scene& scene, CheckFindings& out);

}  // namespace rb
