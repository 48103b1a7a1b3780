// The arena workload: N characters on the navigation mesh of a 30 x 30 arena,
// each looking for character 0 every physics step (sphere overlap, cone, ray),
// re-planning its path twice a second, with projectiles flying. Runs headless
// on the engine's own frame loop with a fixed step and prints how much faster
// than real time it went.
//
//     build/arena_workload N SECONDS [SEED]
//
// RB_CROWD_STEP (seconds) and RB_NAV_CELL (units) override the crowd's step and
// the mesh's cell size (for comparisons with the engine's defaults).
// RB_ARENA_LAYOUT=FILE writes the arena as JSON (boxes, the navigation mesh's
// polygons and the characters' starting spots), for running the same arena on
// another engine.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "arena_scene.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"

namespace rb::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kSightRadius = 8.f;
constexpr int kSightEntries = 10;  // characters other than the asker
constexpr float kSightHalfAngle = 60.f;
constexpr float kReplanPeriod = 0.5f;
constexpr float kGoalTimeout = 8.f;
constexpr int kStepsPerSecond = 50;
// 0.5 s at 50 steps a second gives a path query every 25 steps.
constexpr int kReplanSteps = int(kReplanPeriod * kStepsPerSecond);

struct Counters {
    long pathQueries = 0;
    long sightQueries = 0;
    long zeroInOverlap = 0;
    long coneRays = 0;
    long clearSight = 0;
    long fired = 0;
    long hit = 0;
    long left = 0;
};

struct Run;

void writeLayout(const char* path, Scene& scene, NavWorld& nav, const std::vector<vec3>& spots) {
    std::ofstream out(path);
    auto v3 = [&](vec3 v) { out << '[' << v.x << ',' << v.y << ',' << v.z << ']'; };
    out.precision(9);
    out << "{\"boxes\":[";
    const char* sep = "";
    for (BoxCollider* b : scene.findObjectsOfType<BoxCollider>()) {
        out << sep << "{\"center\":";
        v3(b->transform().position());
        out << ",\"size\":";
        v3(b->size);
        out << '}';
        sep = ",";
    }
    out << "],\"polygons\":[";
    sep = "";
    for (const auto& loop : nav.debugPolygons()) {
        out << sep << '[';
        const char* s2 = "";
        for (vec3 p : loop) {
            out << s2;
            v3(p);
            s2 = ",";
        }
        out << ']';
        sep = ",";
    }
    out << "],\"spots\":[";
    sep = "";
    for (vec3 p : spots) {
        out << sep;
        v3(p);
        sep = ",";
    }
    out << "]}\n";
}

float random01(void* r) { return static_cast<Random*>(r)->value01(); }

// One character's goals: a random point, or (for all but character 0) chasing character 0.
class Walker : public Component {
public:
    Run* run = nullptr;
    int index = 0;
    NavMeshAgent* agent = nullptr;
    Collider* collider = nullptr;
    bool chasing = false;
    vec3 goal{0.f};
    // Seconds since the goal was chosen; re-planning the path does not reset it, so the timeout
    // still runs out.
    float goalTime = 0.f;
    // The step within each period of kReplanSteps, from 0 to 24, on which this character re-plans.
    int replanPhase = 0;

    void fixedUpdate() override;
    void lateUpdate() override {
        vec3 v = agent->velocity();
        v.y = 0.f;
        // Slower than about 0.001 units a second there is no usable direction, so the last facing
        // is kept. Sight and shots both depend on it.
        if (glm::dot(v, v) > 1e-6f) transform().setRotation(lookRotation(v));
    }
    void newGoal();
    void sight();
};

// Flies straight ahead and ends at its first contact or when it leaves the arena.
class Shot : public Component {
public:
    Run* run = nullptr;
    void update() override;
    void onCollisionEnter(const Collision&) override;
    // Set by whichever ending comes first, so a shot is counted once, as hit or as left.
    bool done = false;
};

// Fires two shots every fifth physics step.
class Gunner : public Component {
public:
    Run* run = nullptr;
    void fixedUpdate() override;
};

// Shared state of one run. Components keep plain pointers to it, so it must outlive the frames;
// walkers are owned by the scene and only borrowed here. zero() needs at least one walker.
struct Run {
    ArenaEngine arena;
    Random rnd;
    std::vector<Walker*> walkers;
    Counters count;
    long step = 0;
    explicit Run(uint64_t seed) : rnd(seed) {}
    NavWorld& nav() { return arena.nav(); }
    Walker& zero() { return *walkers[0]; }
};

// A chase goal is a copy of character 0's position, which goes stale until the next re-plan. If no
// random point is found, the walker's own position serves, which counts as reached on the next
// step and brings a new choice.
void Walker::newGoal() {
    goalTime = 0.f;
    if (chasing) {
        goal = run->zero().transform().position();
    } else if (!run->nav().randomPoint(random01, &run->rnd, goal)) {
        goal = transform().position();
    }
    agent->setDestination(goal);
    ++run->count.pathQueries;
}

void Walker::fixedUpdate() {
    const float dt = engine().time().deltaTime;
    goalTime += dt;
    vec3 p = transform().position();
    bool due = false;
    if (chasing) {
        vec3 z = run->zero().transform().position();
        if (glm::distance(p, z) <= 2.f || goalTime >= kGoalTimeout) {
            chasing = false;
            due = true;
        }
    } else if (glm::distance(p, goal) <= 1.f || goalTime >= kGoalTimeout) {
        chasing = index != 0;  // the others alternate; character 0 keeps walking to points
        due = true;
    }
    if (due) {
        // A fresh goal has just been planned, so the periodic re-plan is skipped in that step.
        // With phase 3 it falls on steps 3, 28, 53 and so on.
        newGoal();
    } else if (run->step % kReplanSteps == replanPhase) {
        if (chasing) goal = run->zero().transform().position();
        agent->setDestination(goal);
        ++run->count.pathQueries;
    }
    sight();
}

void Walker::sight() {
    ++run->count.sightQueries;
    vec3 eye = transform().position() + vec3(0, kEyeHeight, 0);
    // Ten others: the sphere always holds the asking character itself, and
    // the results come in creation order, so one more entry is asked for and
    // the asker left out.
    Collider* found[kSightEntries + 1];
    int n = physics::overlapSphere(eye, kSightRadius, found, kSightEntries + 1, 1u << kCharacterLayer);
    if (index == 0) return;
    Collider* target = run->zero().collider;
    bool seen = false;
    int others = 0;
    for (int i = 0; i < n && others < kSightEntries; ++i) {
        if (found[i] == collider) continue;
        ++others;
        seen = seen || found[i] == target;
    }
    if (!seen) return;
    ++run->count.zeroInOverlap;
    vec3 to = run->zero().transform().position() + vec3(0, kEyeHeight, 0) - eye;
    if (vectorAngle(transform().forward(), vec3(to.x, 0, to.z)) > kSightHalfAngle) return;
    ++run->count.coneRays;
    physics::RaycastHit hit;
    if (physics::raycast(eye, to, hit, glm::length(to) + 0.5f, (1u << kWorldLayer) | (1u << kCharacterLayer)) &&
        hit.collider == target)
        ++run->count.clearSight;
}

void Shot::update() {
    if (done) return;
    Transform& t = transform();
    vec3 p = t.position() + t.forward() * 30.f * engine().time().deltaTime;
    t.setPosition(p);
    if (std::abs(p.x) > kHalf || std::abs(p.z) > kHalf) {
        done = true;
        ++run->count.left;
        scene().destroy(object());
    }
}

void Shot::onCollisionEnter(const Collision&) {
    if (done) return;
    done = true;
    ++run->count.hit;
    scene().destroy(object());
}

void Gunner::fixedUpdate() {
    ++run->step;
    if (run->step % 5 != 0) return;
    for (int k = 0; k < 2; ++k) {
        Walker& w = *run->walkers[run->rnd.range(0, int(run->walkers.size()))];
        const Transform& t = w.transform();
        vec3 at = t.position() + vec3(0, kEyeHeight, 0) + t.forward() * 0.65f;
        SceneObject& o = scene().createObject("Shot");
        o.transform().setPosition(at);
        o.transform().setRotation(t.rotation());
        auto& c = o.addComponent<SphereCollider>();
        c.radius = 0.1f;
        c.layer = kProjectileLayer;
        auto& rb = o.addComponent<Rigidbody>();
        rb.setKinematic(true);
        rb.useGravity = false;
        rb.continuousDetection = true;
        o.addComponent<Shot>().run = run;
        ++run->count.fired;
    }
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s N SECONDS [SEED]\n", argv[0]);
        return 2;
    }
    const int n = std::max(1, std::atoi(argv[1]));
    const double seconds = std::atof(argv[2]);
    const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;

    auto t0 = Clock::now();
    Run run(seed);
    Engine& engine = *run.arena.engine;
    engine.setFixedDeltaTime(1.f / kStepsPerSecond);
    Scene& scene = *run.arena.scene;
    Random layout(20240611);  // the same arena for every run
    auto boxes = buildArena(scene, layout);
    // Optional overrides of engine defaults (docs/benchmarks.md): a crowd
    // step in seconds, and the navigation mesh's cell size.
    if (const char* step = std::getenv("RB_CROWD_STEP")) run.nav().setStepInterval(float(std::atof(step)));
    if (const char* cell = std::getenv("RB_NAV_CELL"))
        if (auto* surface = scene.findObjectOfType<NavMeshSurface>()) surface->cellSize = float(std::atof(cell));
    run.nav().build(scene);
    for (int i = 0; i < n; ++i) {
        NavMeshAgent& a = addCharacter(scene, freeSpot(run.rnd, boxes), 4.f);
        auto& w = a.object().addComponent<Walker>();
        w.run = &run;
        w.index = i;
        w.agent = &a;
        w.collider = a.object().getComponent<Collider>();
        w.chasing = (i % 2) == 1;
        w.replanPhase = int(long(i) * kReplanSteps / n) % kReplanSteps;
        run.walkers.push_back(&w);
    }
    if (const char* layout = std::getenv("RB_ARENA_LAYOUT")) {
        std::vector<vec3> spots;
        for (Walker* w : run.walkers) spots.push_back(w->transform().position());
        writeLayout(layout, scene, run.nav(), spots);
    }
    scene.createObject("Gunner").addComponent<Gunner>().run = &run;
    for (Walker* w : run.walkers) w->newGoal();
    double setupMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();

    const long frames = long(seconds * 60.0 + 0.5);
    auto t1 = Clock::now();
    for (long f = 0; f < frames; ++f) engine.frame(1.f / 60.f);
    double wall = std::chrono::duration<double>(Clock::now() - t1).count();
    double simulated = double(frames) / 60.0;

    std::printf("arena N=%d simulated_s=%.2f wall_s=%.4f speedup=%.1f frames=%ld\n", n, simulated, wall,
                simulated / wall, frames);
    std::printf("setup_ms=%.2f navmesh_polygons=%d\n", setupMs, run.nav().polygonCount());
    const Counters& c = run.count;
    std::printf(
        "counters path_queries=%ld sight_queries=%ld zero_in_overlap=%ld cone_rays=%ld clear_sight=%ld "
        "projectiles_fired=%ld projectiles_hit=%ld projectiles_left=%ld\n",
        c.pathQueries, c.sightQueries, c.zeroInOverlap, c.coneRays, c.clearSight, c.fired, c.hit, c.left);
    return 0;
}

}  // namespace
}  // namespace rb::bench

// The inner main is an ordinary function in a namespace, so the program needs this one.
int main(int argc, char** argv) { return rb::bench::main(argc, argv); }
