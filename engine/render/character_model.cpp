/*
 * Samples the animator's state into joint angles, from which the figure's matrices are built. Each
 * late update takes a fresh sample and marks the built pose stale; pose() rebuilds on demand, and
 * drawnPoseOf() reads the palms through it. Waking fills only references still empty.
 */
#include "engine/render/character_model.h"

#include "engine/animation/animator.h"
#include "engine/core/engine_context.h"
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
    // Until a first sample is taken the pose height is 0, and pose() would build a figure shrunk
    // to a point.
    refreshPose();
}

void CharacterModel::refreshPose() {
    JointAngles j;
    if (const Animator* a = animator.get()) {
        if (const AnimState* s = a->state()) j = motionAngles(s->motion, a->stateTime(), s->duration);
        // The weight is the outgoing state's share: at 0.25, a lean of 12 now and 0 before gives
        // 9.
        if (const AnimState* p = a->previousState())
            j = blendAngles(j, motionAngles(p->motion, a->previousStateTime(), p->duration), a->blendWeight());
    } else {
        AnimMotion idle;
        j = motionAngles(idle, 0.f, 1.f);
    }
    m_angles = j;
    m_poseHeight = height;
    m_poseStale = true;
}

const CharacterPose& CharacterModel::pose() const {
    if (m_poseStale) {
        m_pose = buildPose(m_angles, m_poseHeight);
        m_poseStale = false;
    }
    return m_pose;
}

void CharacterModel::lateUpdate() { refreshPose(); }

const std::vector<std::string>& CharacterModel::hatNames() {
    // Order must follow the values of Hat, since setLook() indexes this list by them.
    static const std::vector<std::string> names{"none", "cap", "beanie", "tophat", "crown", "band"};
    return names;
}

void CharacterModel::setLook(Color body, Color legs, Hat newHat, Color newHatColor) {
    // Compared before the fields are overwritten; vec3 drops alpha, so a change of alpha alone
    // leaves no trace record.
    const bool changed = vec3(body) != vec3(bodyColor) || newHat != hat;
    bodyColor = body;
    legColor = legs;
    hat = newHat;
    hatColor = newHatColor;
    if (!changed) return;
    const float rgb[3] = {body.r, body.g, body.b};
    context().trace().look(object().path(), rgb, newHat == Hat::None ? "" : hatNames()[size_t(newHat)]);
}

const glm::mat4* CharacterModel::drawnPoseOf(const SceneObject* child) const {
    // The null check keeps a null child from matching an empty hand reference. The pointer leads
    // into the cached pose, whose contents change at the next rebuild.
    if (child && child == hand.get()) return &pose().handR;
    if (child && child == leftHand.get()) return &pose().handL;
    return nullptr;
}

void CharacterModel::registerType(Registry& r) {
    TypeBuilder<CharacterModel>(r, "CharacterModel")
        .field("bodyColor", &CharacterModel::bodyColor)
        .field("skinColor", &CharacterModel::skinColor)
        .field("legColor", &CharacterModel::legColor)
        .enumField("hat", &CharacterModel::hat, hatNames())
        .field("hatColor", &CharacterModel::hatColor)
        .field("height", &CharacterModel::height)
        .field("castShadow", &CharacterModel::castShadow)
        .field("animator", &CharacterModel::animator)
        .field("hand", &CharacterModel::hand)
        .field("leftHand", &CharacterModel::leftHand);
}

}  // namespace rb
