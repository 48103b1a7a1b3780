#pragma once
// A character drawn as a figure of simple parts, posed every frame from the
// Animator (on this object, a parent or a child) by the motions described in
// character_pose.h. Objects carried in the hand are children of `hand`
// (default: the direct child named "Hand"): the renderer draws that subtree
// at the right palm of the pose. The hand object's own transform is left as
// the scene sets it, a fixed grip point, so what the game does with held
// objects (a muzzle's position and aim) never depends on the animation.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/render/character_pose.h"

namespace rb {

class Registry;
class Animator;
class SceneObject;

class CharacterModel final : public Component {
public:
    Color bodyColor{0.2f, 0.45f, 0.9f, 1};
    Color skinColor{0.98f, 0.8f, 0.65f, 1};
    Color legColor{0.18f, 0.2f, 0.3f, 1};
    Hat hat = Hat::None;  // what it wears on its head
    Color hatColor{0.9f, 0.2f, 0.2f, 1};
    float height = 1.8f;  // feet at the object's origin, facing +z
    float flash = 0.f;    // 0..1: how far the figure is drawn towards white (a hit)
    bool castShadow = true;
    Ref<Animator> animator;     // empty: found on this object, a parent or a child
    Ref<SceneObject> hand;      // empty: the child named "Hand"
    Ref<SceneObject> leftHand;  // empty: the child named "HandL", if any

    // The figure's pose as of the last refresh. Built when first asked for
    // after it: only drawing asks, so a headless run never builds one.
    const CharacterPose& pose() const;
    // Dresses the figure: its colours and its hat. Traced as a "look" record
    // when the body colour or the hat changes.
    void setLook(Color body, Color legs, Hat hat, Color hatColor);
    // The stored names of the hats, by value ("none", "cap", ...).
    static const std::vector<std::string>& hatNames();
    // Recomputes the pose from the animator now (also done every late update).
    void refreshPose();
    // Where the renderer draws an object of this figure's subtree in place of
    // its own transform: the palm frames for the hand objects, else nullptr.
    const glm::mat4* drawnPoseOf(const SceneObject* child) const;

    void awake() override;
    void lateUpdate() override;

    static void registerType(Registry& r);

private:
    JointAngles m_angles;     // taken at the refresh, so a later pose() sees that moment
    float m_poseHeight = 0.f;
    mutable bool m_poseStale = true;
    mutable CharacterPose m_pose;
};

}  // namespace rb
