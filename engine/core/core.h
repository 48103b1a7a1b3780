/*
 * Pulls together the headers a behaviour works with, and defines Component's lookup templates here
 * because they need SceneObject and Scene as complete types, which component.h only
 * forward-declares.
 */
#pragma once
// Everything a behaviour needs from the engine core.
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/services.h"
#include "engine/core/transform.h"
#include "engine/scene/content.h"
#include "engine/tween/tween.h"

namespace rb {

template <class T>
T* Component::getComponent() const {
    return m_object->getComponent<T>();
}

template <class T>
T& Component::require(const char* what) const {
    return m_object->require<T>(what);
}

template <class T>
T* Component::findObjectOfType() const {
    // Searches through the owning object's scene, so m_object must already be set.
    return m_object->scene().findObjectOfType<T>();
}

}  // namespace rb
