#pragma once
// Keeps the player in sight: every wall of `walls` that stands between the
// camera and the player's body is drawn see-through (`fadedAlpha`) until it
// is out of the way again. Walls are the boxes under `walls` taller than
// `minHeight` (floors stay solid).
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class MeshRenderer;

class WallCutaway : public Component {
public:
    Ref<Transform> walls;
    Ref<Transform> target;  // empty: the match's player
    float fadedAlpha = 0.3f;
    float minHeight = 1.f;

    void start() override;
    void lateUpdate() override;

    // Whether the segment from `from` to `to` passes through the box of `m`.
    static bool blocks(const MeshRenderer& m, vec3 from, vec3 to);
    // The same, with the points already in the box's own space (the wall's
    // worldToLocal()), for several segments against one wall.
    static bool blocksLocal(const MeshRenderer& m, vec3 a, vec3 b);
    int fadedCount() const;
    // Whether a wall drawn solid (not faded) stands between `eye` and `point`:
    // what the camera cannot see past.
    bool hides(vec3 eye, vec3 point) const;

    static void registerType(Registry& r);

private:
    struct Wall {
        Ref<MeshRenderer> renderer;
        float alpha;  // its own, restored when it stops blocking
        bool faded;
    };
    std::vector<Wall> m_walls;
};

}  // namespace rb
