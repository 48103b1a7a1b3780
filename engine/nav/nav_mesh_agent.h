#pragma once
// An agent on the navigation mesh (a DetourCrowd agent). It moves its object's
// transform in the AfterUpdate phase of each frame.
//
// No mesh: setDestination returns false, the agent stays where it is and its
// velocities are zero. An off-mesh destination is replaced by the nearest point
// on the mesh; an unreachable one by the nearest reachable point (the path ends
// there). On arrival (remaining distance within stoppingDistance, or at the end
// of the path) the agent stops and both velocities are zero.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;
class NavWorld;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 120.f;  // degrees/s; 0: never turns the object
    float acceleration = 8.f;
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    float height = 2.f;
    bool autoBraking = true;
    bool isStopped = false;
    float baseOffset = 0.f;  // object height above the mesh surface

    bool setDestination(vec3 target);
    // The last destination asked for, moved onto the mesh when a path was made.
    vec3 destination() const { return m_destination; }
    float remainingDistance() const;
    vec3 velocity() const { return m_velocity; }
    vec3 desiredVelocity() const { return m_desiredVelocity; }
    bool hasPath() const { return m_hasPath; }
    bool isOnNavMesh() const { return m_crowdIndex >= 0; }
    void warp(vec3 position);
    void resetPath();
    // The current path from the agent's position to its end (debug drawing).
    std::vector<vec3> pathCorners() const;

    void onEnable() override;
    void onDisable() override;

    static void registerType(Registry& r);

    // Engine internals -----------------------------------------------------------
    int m_crowdIndex = -1;
    NavWorld* m_world = nullptr;
    vec3 m_destination{0.f};
    vec3 m_velocity{0.f};
    vec3 m_desiredVelocity{0.f};
    bool m_hasPath = false;
    bool m_arrived = false;
    bool m_wasStopped = false;
    bool m_wantDestination = false;  // destination given before the agent joined a crowd
    float m_remaining = 0.f;
    long m_remainingFrame = -1;
    vec3 m_pathEnd{0.f};
    uint64_t m_writtenVersion = 0;  // transform version after the agent last moved its object
    vec3 m_writtenPosition{0.f};    // and its position then: turning the object is not placing it
};

}  // namespace rb
