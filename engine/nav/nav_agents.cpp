// Agents on the crowd: joining, destinations, arrival, and the per-frame move.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourCommon.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine_context.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_internal.h"

namespace rb {

namespace {

constexpr float kArriveSlack = 0.05f;  // arrival when within stoppingDistance plus this
const float kSnapNear[3] = {2.f, 4.f, 2.f};
const float kSnapFar[3] = {10.f, 20.f, 10.f};

dtCrowdAgentParams paramsFor(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.01f, a.height);
    p.maxAcceleration = std::max(0.f, a.acceleration);
    p.maxSpeed = std::max(0.f, a.speed);
    p.collisionQueryRange = p.radius * 4.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

float dist2D(const float* a, const float* b) {
    float dx = b[0] - a[0], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dz * dz);
}

// Length of the way through the agent's corners; `complete` when they reach the end.
float cornerLength(const dtCrowdAgent& ag, bool& complete) {
    complete = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    float len = 0.f;
    const float* prev = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        len += dist2D(prev, &ag.cornerVerts[i * 3]);
        prev = &ag.cornerVerts[i * 3];
    }
    return len;
}

vec3 toVec(const float* p) { return vec3(p[0], p[1], p[2]); }

}  // namespace

bool NavWorld::Impl::snapDestination(const float* target, dtPolyRef& ref, float* out) {
    for (const SnappedDestination& d : snappedDestinations)
        if (std::memcmp(d.target, target, sizeof d.target) == 0) {  // the same bits: the same answer
            ref = d.ref;
            dtVcopy(out, d.point);
            return ref != 0;
        }
    if (!snap(target, kSnapNear, ref, out) && !snap(target, kSnapFar, ref, out)) ref = 0;
    // A short list: a step's re-plans aim at a handful of points.
    constexpr size_t kKept = 16;
    if (snappedDestinations.size() < kKept) {
        SnappedDestination d{{target[0], target[1], target[2]}, ref, {0.f, 0.f, 0.f}};
        if (ref) dtVcopy(d.point, out);
        snappedDestinations.push_back(d);
    }
    return ref != 0;
}

void NavWorld::Impl::createCrowd(int capacity) {
    crowd.reset(dtAllocCrowd());
    crowdCapacity = capacity;
    // The neighbour grid's cells (three times this) follow the largest agent's
    // neighbour range, so that a neighbour query looks at few cells.
    float maxRadius = 0.4f;
    for (NavMeshAgent* a : agents) maxRadius = std::max(maxRadius, a->radius);
    crowd->init(capacity, maxRadius * 2.f, mesh.get());
    crowd->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
    // A light avoidance setting: agents steer round each other without the cost of fine sampling.
    dtObstacleAvoidanceParams av = *crowd->getObstacleAvoidanceParams(0);
    av.velBias = 0.5f;
    av.adaptiveDivs = 5;
    av.adaptiveRings = 2;
    av.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &av);
}

bool NavWorld::Impl::placeAgent(NavMeshAgent& a) {
    a.m_crowdIndex = -1;
    if (!crowd) return false;
    vec3 p = a.transform().position() - vec3(0, a.baseOffset, 0);
    dtPolyRef ref;
    float pt[3];
    if (!snap(&p.x, kSnapNear, ref, pt)) return false;  // off the mesh: the agent stays put
    dtCrowdAgentParams params = paramsFor(a);
    int idx = crowd->addAgent(pt, &params);
    if (idx < 0) {
        // Crowd full: a bigger one, with everyone placed again.
        std::vector<std::pair<NavMeshAgent*, bool>> keep;
        for (NavMeshAgent* o : agents)
            if (o->m_crowdIndex >= 0) keep.push_back({o, o->m_hasPath});
        createCrowd(crowdCapacity * 2);
        for (auto& [o, hadPath] : keep) {
            o->m_crowdIndex = -1;
            vec3 q = o->transform().position() - vec3(0, o->baseOffset, 0);
            dtPolyRef r;
            float qp[3];
            if (!snap(&q.x, kSnapNear, r, qp)) continue;
            dtCrowdAgentParams op = paramsFor(*o);
            o->m_crowdIndex = crowd->addAgent(qp, &op);
            o->m_wantDestination = hadPath;
        }
        idx = crowd->addAgent(pt, &params);
        if (idx < 0) return false;
    }
    a.m_crowdIndex = idx;
    a.m_writtenVersion = a.transform().version();
    a.m_writtenPosition = a.transform().position();
    return true;
}

void NavWorld::addAgent(NavMeshAgent& a) {
    if (std::find(m->agents.begin(), m->agents.end(), &a) == m->agents.end()) m->agents.push_back(&a);
    a.m_velocity = a.m_desiredVelocity = vec3(0.f);
    if (!m_dirty) m->placeAgent(a);
}

void NavWorld::removeAgent(NavMeshAgent& a) {
    if (m->crowd && a.m_crowdIndex >= 0) m->crowd->removeAgent(a.m_crowdIndex);
    a.m_crowdIndex = -1;
    a.m_hasPath = false;
    m->agents.erase(std::remove(m->agents.begin(), m->agents.end(), &a), m->agents.end());
}

bool NavWorld::agentSetDestination(NavMeshAgent& a, vec3 target) {
    ensureBuilt();
    a.m_wantDestination = false;
    a.m_destination = target;  // remembered even when no path can be made
    if (!m->crowd || a.m_crowdIndex < 0) {
        a.m_hasPath = false;
        a.m_velocity = a.m_desiredVelocity = vec3(0.f);
        return false;
    }
    dtCrowdAgent* ag = m->crowd->getEditableAgent(a.m_crowdIndex);
    dtPolyRef endRef;
    float endPt[3];
    if (!m->snapDestination(&target.x, endRef, endPt)) return false;
    dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (!startRef) return false;
    dtPolyRef path[kMaxPath];
    int n = 0;
    dtStatus st = m->query->findPath(startRef, endRef, ag->npos, endPt, &m->filter, path, &n, kMaxPath);
    if (dtStatusFailed(st) || n == 0) return false;
    // Unreachable: the path ends at the reachable point nearest the destination.
    float pathEnd[3] = {endPt[0], endPt[1], endPt[2]};
    bool partial = path[n - 1] != endRef;
    if (partial) m->query->closestPointOnPoly(path[n - 1], endPt, pathEnd, nullptr);
    ag->corridor.setCorridor(pathEnd, path, n);
    ag->boundary.reset();
    ag->partial = partial;
    ag->targetRef = path[n - 1];
    dtVcopy(ag->targetPos, pathEnd);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.f;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                            DT_CROWDAGENT_MAX_CORNERS, m->query.get(), &m->filter);
    a.m_destination = toVec(endPt);
    a.m_pathEnd = toVec(pathEnd);
    a.m_hasPath = true;
    a.m_arrived = false;
    a.m_remainingFrame = -1;  // measured when asked
    return true;
}

void NavWorld::agentWarp(NavMeshAgent& a, vec3 position) {
    a.transform().setPosition(position);
    if (m->crowd && a.m_crowdIndex >= 0) m->crowd->removeAgent(a.m_crowdIndex);
    a.m_hasPath = false;
    a.m_velocity = a.m_desiredVelocity = vec3(0.f);
    m->placeAgent(a);
    if (a.m_crowdIndex >= 0) {
        const dtCrowdAgent* ag = m->crowd->getAgent(a.m_crowdIndex);
        a.transform().setPosition(toVec(ag->npos) + vec3(0, a.baseOffset, 0));
        a.m_writtenVersion = a.transform().version();
        a.m_writtenPosition = a.transform().position();
    }
}

void NavWorld::agentResetPath(NavMeshAgent& a) {
    if (m->crowd && a.m_crowdIndex >= 0) m->crowd->resetMoveTarget(a.m_crowdIndex);
    a.m_hasPath = false;
    a.m_remaining = 0.f;
}

float NavWorld::agentRemainingDistance(const NavMeshAgent& a) const {
    if (!a.m_hasPath || !m->crowd || a.m_crowdIndex < 0) return a.m_remaining;
    long frame = m_engine->time().frame;
    if (a.m_remainingFrame == frame) return a.m_remaining;
    dtCrowdAgent* ag = m->crowd->getEditableAgent(a.m_crowdIndex);
    float verts[kMaxPath * 3];
    unsigned char flags[kMaxPath];
    dtPolyRef polys[kMaxPath];
    int n = ag->corridor.findCorners(verts, flags, polys, kMaxPath, m->query.get(), &m->filter);
    float len = 0.f;
    const float* prev = ag->npos;
    for (int i = 0; i < n; ++i) {
        len += dist2D(prev, &verts[i * 3]);
        prev = &verts[i * 3];
    }
    auto& mut = const_cast<NavMeshAgent&>(a);
    mut.m_remaining = len;
    mut.m_remainingFrame = frame;
    return len;
}

std::vector<vec3> NavWorld::agentPathCorners(const NavMeshAgent& a) const {
    std::vector<vec3> out;
    if (!a.m_hasPath || !m->crowd || a.m_crowdIndex < 0) return out;
    dtCrowdAgent* ag = m->crowd->getEditableAgent(a.m_crowdIndex);
    float verts[kMaxPath * 3];
    unsigned char flags[kMaxPath];
    dtPolyRef polys[kMaxPath];
    int n = ag->corridor.findCorners(verts, flags, polys, kMaxPath, m->query.get(), &m->filter);
    out.push_back(toVec(ag->npos));
    for (int i = 0; i < n; ++i) out.push_back(toVec(&verts[i * 3]));
    return out;
}

void NavWorld::updateAgents(float dt) {
    ensureBuilt();
    if (!m->crowd) return;
    for (NavMeshAgent* a : m->agents)
        if (a->m_crowdIndex < 0 && a->isActiveAndEnabled()) m->placeAgent(*a);
    if (dt <= 0.f) return;
    dtCrowd& crowd = *m->crowd;
    for (NavMeshAgent* a : m->agents) {
        if (a->m_crowdIndex < 0) continue;
        dtCrowdAgent* ag = crowd.getEditableAgent(a->m_crowdIndex);
        // An object placed by code takes its agent with it; one only turned by
        // code (controllers that face their own way) keeps its speed.
        if (a->transform().version() != a->m_writtenVersion &&
            glm::length(a->transform().position() - a->m_writtenPosition) > 1e-5f) {
            vec3 p = a->transform().position() - vec3(0, a->baseOffset, 0);
            dtPolyRef ref;
            float pt[3];
            if (m->snap(&p.x, kSnapNear, ref, pt)) {
                dtVcopy(ag->npos, pt);
                ag->corridor.reset(ref, pt);
                ag->boundary.reset();
                dtVset(ag->vel, 0, 0, 0);
                if (a->m_hasPath) agentSetDestination(*a, a->m_destination);
            }
            a->m_writtenVersion = a->transform().version();
            a->m_writtenPosition = a->transform().position();
        }
        // Stopping holds the agent at once, where it is shown.
        if (a->isStopped && !a->m_wasStopped) {
            vec3 shown = a->m_writtenPosition - vec3(0, a->baseOffset, 0);
            ag->corridor.movePosition(&shown.x, m->query.get(), &m->filter);
            dtVcopy(ag->npos, ag->corridor.getPos());
            dtVset(ag->vel, 0, 0, 0);
            a->m_velocity = a->m_desiredVelocity = vec3(0.f);
        }
        a->m_wasStopped = a->isStopped;
    }
    // The crowd moves in fixed steps; objects are placed every frame from the
    // last step, carried on by their velocity.
    const float stepLen = m_stepInterval > 0.f ? m_stepInterval : dt;
    m_stepClock += dt;
    int steps = 0;
    while (m_stepClock + 1e-6f >= stepLen) {
        if (steps == 4) {
            m_stepClock = 0.f;  // a long frame drops time rather than spiral
            break;
        }
        stepCrowd(stepLen);
        m_stepClock -= stepLen;
        ++steps;
    }
    if (m_stepInterval <= 0.f) m_stepClock = 0.f;
    const float ahead = std::max(0.f, m_stepClock);
    for (NavMeshAgent* a : m->agents) {
        if (a->m_crowdIndex < 0) continue;
        const dtCrowdAgent* ag = crowd.getAgent(a->m_crowdIndex);
        Transform& t = a->transform();
        vec3 pos = toVec(ag->npos) + a->m_velocity * ahead;
        t.setPosition(pos + vec3(0, a->baseOffset, 0));
        vec3 flat(a->m_velocity.x, 0.f, a->m_velocity.z);
        if (a->angularSpeed > 0.f && glm::length(flat) > 1e-3f) {
            quat want = lookRotation(flat);
            quat now = t.rotation();
            float angle = vectorAngle(now * vec3(0, 0, 1), flat);
            float maxTurn = a->angularSpeed * dt;
            t.setRotation(angle <= maxTurn ? want : glm::slerp(now, want, maxTurn / angle));
        }
        a->m_writtenVersion = t.version();
        a->m_writtenPosition = t.position();
    }
}

void NavWorld::stepCrowd(float dt) {
    if (!m->crowd || dt <= 0.f) return;
    m->snappedDestinations.clear();
    dtCrowd& crowd = *m->crowd;
    for (NavMeshAgent* a : m->agents) {
        if (a->m_crowdIndex < 0) continue;
        if (a->m_wantDestination) agentSetDestination(*a, a->m_destination);
        dtCrowdAgent* ag = crowd.getEditableAgent(a->m_crowdIndex);
        dtCrowdAgentParams p = paramsFor(*a);
        // Nobody near at the last update: steering round others is not needed
        // (walls are kept by the mesh itself).
        if (ag->nneis == 0) p.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        if (a->isStopped || !a->m_hasPath) {
            p.maxSpeed = 0.f;
        } else {
            bool complete;
            float rem = cornerLength(*ag, complete);
            if (complete) {
                float speed = p.maxSpeed;
                if (a->autoBraking)
                    speed =
                        std::min(speed, std::sqrt(2.f * p.maxAcceleration * std::max(0.f, rem - a->stoppingDistance)));
                // Detour slows agents within two radii of the end; make up for it so the
                // braking above (or none) decides the approach.
                float slow = p.radius * 2.f;
                float toEnd = dist2D(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]);
                if (toEnd < slow) speed /= std::max(toEnd / slow, 0.2f);
                // A floor keeps braking from stalling just short of the end, but never
                // above the agent's own speed: speed 0 means standing still.
                p.maxSpeed = std::min(p.maxSpeed, std::max(speed, 0.05f));
                // Avoidance keeps a radius from the mesh's edges, which already lie a radius
                // from the walls: on the last stretch it would stop the agent short of an
                // end by a wall.
                if (toEnd < std::max(1.f, slow)) p.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
            }
        }
        const dtCrowdAgentParams& cur = ag->params;
        if (cur.maxSpeed != p.maxSpeed || cur.maxAcceleration != p.maxAcceleration || cur.radius != p.radius ||
            cur.height != p.height || cur.updateFlags != p.updateFlags)
            crowd.updateAgentParameters(a->m_crowdIndex, &p);
    }
    crowd.update(dt, nullptr);
    for (NavMeshAgent* a : m->agents) {
        if (a->m_crowdIndex < 0) continue;
        dtCrowdAgent* ag = crowd.getEditableAgent(a->m_crowdIndex);
        if (a->isStopped) {
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
        }
        a->m_remainingFrame = -1;
        if (a->m_hasPath) {
            bool complete;
            float rem = cornerLength(*ag, complete);
            // Past the corners the path only gets longer: the exact length is needed
            // only when the corners alone are short enough to mean arrival.
            if (!complete && rem <= a->stoppingDistance + kArriveSlack) rem = agentRemainingDistance(*a);
            a->m_remaining = rem;
            if (complete) a->m_remainingFrame = m_engine->time().frame;
            if (rem <= a->stoppingDistance + kArriveSlack) {
                // Arrived: report at most the stopping distance, as callers test
                // remainingDistance <= stoppingDistance to know they are there.
                a->m_remaining = std::min(rem, a->stoppingDistance);
                crowd.resetMoveTarget(a->m_crowdIndex);
                dtVset(ag->vel, 0, 0, 0);
                dtVset(ag->nvel, 0, 0, 0);
                dtVset(ag->dvel, 0, 0, 0);
                a->m_hasPath = false;
                a->m_arrived = true;
            }
        }
        a->m_velocity = toVec(ag->vel);
        a->m_desiredVelocity = a->m_hasPath && !a->isStopped ? toVec(ag->nvel) : vec3(0.f);
    }
}

}  // namespace rb
