#pragma once
// The content check's look at a level's key: who drops it, the television it
// unlocks and the point it flies to once collected.
#include <string>
#include <vector>

namespace rb {

class Content;
class Scene;

// Adds to `faults` a key with no television or no collecting point, and a
// television with no key to unlock it; `file` is the scene's file.
void checkLevelKey(Content& content, const std::string& file, Scene& scene, std::vector<std::string>& faults);

// Whether the level holds a key: placed, or dropped by a ragdoll.
bool levelHasKey(Content& content, Scene& scene);

}  // namespace rb
