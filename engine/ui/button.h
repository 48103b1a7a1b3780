#pragma once
// A UI control bound to a named operation of a component on `target`.
// Pressed by the pointer in the windowed game, or by operation name from the
// input state ("press <operation>" in an input script).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rb {

class Registry;
class SceneObject;

class Button : public Component {
public:
    Ref<SceneObject> target;
    std::string operation;
    bool interactable = true;

    // Calls `operation` on the first component of `target` that has it.
    void click();
    // Active, enabled, interactable and not locked by a canvas group.
    bool usable() const;
    int clickCount() const { return m_clicks; }

    static void registerType(Registry& r);

private:
    int m_clicks = 0;
};

}  // namespace rb
