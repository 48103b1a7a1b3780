#pragma once
// Keeps its object at the offset from a target that it had when it began.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class FollowTarget : public Component {
public:
    Ref<Transform> target;

private:
    vec3 m_offset{0.f};

public:
    void start() override;
    void update() override;

    static void registerType(Registry& r);
};

}  // namespace rb
