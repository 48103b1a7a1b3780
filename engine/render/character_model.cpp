/*
 * Turns the state of an Animator into the pose of a figure. awake() fills the references the scene
 * left empty, and refreshPose() then works out joint angles from the current and previous states
 * and builds the pose that drawnPoseOf() hands out for the two hands.
 */
#include "engine/render/character_model.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/scene/type_builder.h"

namespace rb {

void CharacterModel::awake() {
    if (!animator) {
        Animator* a = object().getComponentInParent<Animator>();
        if (!a) a = object().getComponentInChildren<Animator>(true);
        if (a) animator = a;
    }
    if (!hand)
        if (SceneObject* h = object().findChild("Hand")) hand = h;
    if (!leftHand)
        if (SceneObject* h = object().findChild("HandL")) leftHand = h;
    // Gives the figure a pose before its first late update.
    refreshPose();
}

void CharacterModel::refreshPose() {
    JointAngles j;
    if (const Animator* a = animator.get()) {
        if (const AnimState* s = a->state()) j = motionAngles(s->motion, a->stateTime(), s->duration);
        // The weight belongs to the previous state: at 1 the pose is still wholly the old motion,
        // at 0 wholly the new one.
        if (const AnimState* p = a->previousState())
            j = blendAngles(j, motionAngles(p->motion, a->previousStateTime(), p->duration), a->blendWeight());
    } else {
        // Without an animator the figure holds a default-constructed motion at time 0.
        AnimMotion idle;
        j = motionAngles(idle, 0.f, 1.f);
    }
    m_pose = buildPose(j, height);
}

void CharacterModel::lateUpdate() { refreshPose(); }

const glm::mat4* CharacterModel::drawnPoseOf(const SceneObject* child) const {
    // The null test matters because an empty hand reference would otherwise match a null child.
    if (child && child == hand.get()) return &m_pose.handR;
    if (child && child == leftHand.get()) return &m_pose.handL;
    return nullptr;
}

void CharacterModel::registerType(Registry& r) {
    TypeBuilder<CharacterModel>(r, "CharacterModel")
        .field("bodyColor", &CharacterModel::bodyColor)
        .field("skinColor", &CharacterModel::skinColor)
        .field("legColor", &CharacterModel::legColor)
        .field("height", &CharacterModel::height)
        .field("castShadow", &CharacterModel::castShadow)
        .field("animator", &CharacterModel::animator)
        .field("hand", &CharacterModel::hand)
        .field("leftHand", &CharacterModel::leftHand);
}

}  // namespace rb
