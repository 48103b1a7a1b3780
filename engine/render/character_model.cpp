#include "engine/render/character_model.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"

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
    refreshPose();
}

void CharacterModel::refreshPose() {
    JointAngles j;
    if (const Animator* a = animator.get()) {
        if (const AnimState* s = a->state()) j = motionAngles(s->motion, a->stateTime(), s->duration);
        if (const AnimState* p = a->previousState())
            j = blendAngles(j, motionAngles(p->motion, a->previousStateTime(), p->duration), a->blendWeight());
    } else {
        AnimMotion idle;
        j = motionAngles(idle, 0.f, 1.f);
    }
    m_pose = buildPose(j, height);
}

void CharacterModel::lateUpdate() {
    refreshPose();
    // The palm frames are in this object's space; the hand objects may sit deeper.
    const Transform& self = transform();
    auto place = [&self](SceneObject* obj, const glm::mat4& m) {
        if (!obj) return;
        obj->transform().setPosition(self.transformPoint(vec3(m[3])));
        obj->transform().setRotation(self.rotation() * glm::normalize(glm::quat_cast(glm::mat3(m))));
    };
    place(hand.get(), m_pose.handR);
    place(leftHand.get(), m_pose.handL);
}

}  // namespace rb
