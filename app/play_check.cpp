#include "app/play_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/presentation/weapon_hud.h"
#include "game/world/bat_pickup.h"
#include "game/world/furniture.h"
#include "game/world/sliding_door.h"

namespace rb {

namespace {

// How far off the navigation mesh a character may stand: the mesh keeps an
// agent's radius from walls, so a character placed by a wall stands a little off it.
constexpr float kOnMesh = 0.6f;
// How near a walk must end to what it goes for: a pickup is taken by touch.
constexpr float kReach = 1.2f;
constexpr float kChestFrom = 0.3f, kChestTo = 1.8f;  // the part of a capsule a wall may not touch at the start
constexpr float kCapsuleRadius = 0.4f;

std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}
std::string at2(vec3 p) { return "(" + num(p.x) + ", " + num(p.z) + ")"; }

std::string objectAt(const std::string& file, const SceneObject& o) { return file + ": object '" + o.path() + "'"; }

float flat(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

bool isStatic(const Collider& c) { return !c.isTrigger && !c.attachedRigidbody(); }

bool inUi(const SceneObject& o) { return o.getComponentInParent<RectTransform>() != nullptr; }

bool underNamed(const SceneObject& o, const char* name) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->name() == name) return true;
    return false;
}

struct Rect {
    vec2 min, max;
    const Collider* box;
};

// The floors: fixed colliders whose top lies at the ground, where characters stand.
std::vector<Rect> floorsOf(Scene& scene) {
    std::vector<Rect> out;
    for (Collider* c : scene.findObjectsOfType<Collider>(true)) {
        if (!isStatic(*c)) continue;
        const Bounds b = c->worldBounds();
        if (b.max.y < -0.5f || b.max.y > 0.5f) continue;
        out.push_back({vec2(b.min.x, b.min.z), vec2(b.max.x, b.max.z), c});
    }
    return out;
}

bool onFloor(const std::vector<Rect>& floors, vec3 p) {
    constexpr float m = 0.05f;
    for (const Rect& r : floors)
        if (p.x >= r.min.x - m && p.x <= r.max.x + m && p.z >= r.min.y - m && p.z <= r.max.y + m) return true;
    return false;
}

// A piece of the level: something placed that is not the fixed geometry
// itself (the floors and walls define where the floor is).
bool isPiece(const SceneObject& o) {
    if (o.getComponent<NavMeshAgent>() || o.getComponent<Character>()) return true;
    for (Collider* c : o.getComponents<Collider>())
        if (!isStatic(*c) || !underNamed(o, "Geometry")) return true;
    return false;
}

void checkPiecesOnTheFloor(const std::string& file, Scene& scene, const std::vector<Rect>& floors,
                           CheckFindings& out) {
    for (SceneObject* o : scene.allObjects()) {
        if (inUi(*o) || !isPiece(*o)) continue;
        bool inner = false;  // a part of a piece already looked at (a character's ring, a door's leaf)
        for (const SceneObject* p = o->parent(); p && !inner; p = p->parent()) inner = isPiece(*p);
        if (inner) continue;
        const vec3 p = o->transform().position();
        if (!onFloor(floors, p))
            out.errors.push_back(objectAt(file, *o) + ": at " + at2(p) +
                                 ", outside the floor: nothing stands there to walk or to be reached");
    }
}

// The player's capsule at his start meets no wall or pillar.
void checkStartIsClear(const std::string& file, Scene& scene, const PlayerController& player, CheckFindings& out) {
    const vec3 p = player.transform().position();
    for (Collider* c : scene.findObjectsOfType<Collider>(true)) {
        if (!isStatic(*c) || &c->object() == &player.object()) continue;
        const Bounds b = c->worldBounds();
        if (b.max.y < p.y + kChestFrom || b.min.y > p.y + kChestTo) continue;  // a floor under him, a fan above
        const float dx = std::max({0.f, b.min.x - p.x, p.x - b.max.x});
        const float dz = std::max({0.f, b.min.z - p.z, p.z - b.max.z});
        if (std::sqrt(dx * dx + dz * dz) < kCapsuleRadius)
            out.errors.push_back(objectAt(file, player.object()) + ": starts at " + at2(p) + " inside or against '" +
                                 c->object().path() + "': his start must be clear");
    }
}

struct Mesh {
    NavWorld& nav;
    // The mesh point a character at `p` stands on; false when it stands off the mesh.
    bool standsOn(vec3 p, vec3& onMesh, float& off) const {
        if (!nav.nearestPoint(p, onMesh)) return false;
        off = flat(p, onMesh);
        return true;
    }
    bool walk(vec3 from, vec3 to) const {
        std::vector<vec3> corners;
        return nav.findPath(from, to, corners) && !corners.empty() && flat(corners.back(), to) < kReach;
    }
};

void checkDoor(const std::string& file, Scene& scene, SlidingDoor& door, CheckFindings& out) {
    const std::string where = objectAt(file, door.object()) + ", component Leveldoor";
    NavMeshObstacle* passage = door.object().getComponent<NavMeshObstacle>();
    if (!passage) {
        out.errors.push_back(where + ": the door's object has no NavMeshObstacle over its opening: enemies walk "
                                     "through it closed (templates/sliding_door.json has one)");
        return;
    }
    if (!door.leftLeaf || !door.rightLeaf || (!door.slideAlongX && !door.slideAlongZ)) return;  // told elsewhere
    vec3 local(0.f);
    local[door.slideAlongX ? 0 : 2] = 1.f;
    const vec3 axis = rotate(door.transform().rotation(), local);
    // The opening: the passage's box, across the slide axis.
    const vec3 c = door.transform().transformPoint(passage->center);
    const float halfOpening = 0.5f * (door.slideAlongX ? passage->size.x : passage->size.z);
    auto statics = [&](vec3 q) {
        for (Collider* col : scene.findObjectsOfType<Collider>(true)) {
            if (!isStatic(*col) || col->object().getComponentInParent<SlidingDoor>()) continue;
            const Bounds b = col->worldBounds();
            if (glm::all(glm::greaterThanEqual(q, b.min)) && glm::all(glm::lessThanEqual(q, b.max))) return true;
        }
        return false;
    };
    for (const auto& [leaf, sign] : {std::pair{door.leftLeaf.get(), 1.f}, std::pair{door.rightLeaf.get(), -1.f}}) {
        Collider* box = leaf->getComponent<Collider>();
        if (!box) {
            out.errors.push_back(where + ": leaf '" + leaf->path() + "' has no collider: the closed door stops nobody");
            continue;
        }
        const Bounds b = box->worldBounds();
        const vec3 centre = b.center();
        const float half = 0.5f * std::abs(glm::dot(b.size(), glm::abs(axis)));
        const float from = glm::dot(centre - c, axis) * sign;  // along the leaf's own way out
        // Closed: from the middle of the opening out to the wall beside it.
        if (from - half > 0.1f)
            out.errors.push_back(where + ": leaf '" + leaf->path() + "' leaves a gap of " + num(from - half) +
                                 " m in the middle of the closed door");
        const vec3 beyond = c + axis * sign * (from + half + 0.1f) + vec3(0.f, centre.y - c.y, 0.f);
        if (from + half < halfOpening - 0.05f || !statics(beyond))
            out.errors.push_back(where + ": leaf '" + leaf->path() +
                                 "' does not reach the wall beside the opening: the closed door leaves a gap");
        // Open: slid by `movement`, out of the opening.
        if (from + door.slideDistance - half < halfOpening - 0.05f)
            out.errors.push_back(where + ": leaf '" + leaf->path() + "' slid open by movement " +
                                 num(door.slideDistance) + " still stands in the " + num(2.f * halfOpening) +
                                 " m opening");
    }
}

void checkReach(const std::string& file, Scene& scene, MatchController& gm, PlayerController& player, NavWorld& nav,
                CheckFindings& out) {
    const Mesh mesh{nav};
    vec3 start;
    float off = 0.f;
    if (!mesh.standsOn(player.transform().position(), start, off) || off > kOnMesh) {
        out.errors.push_back(objectAt(file, player.object()) + ": starts at " + at2(player.transform().position()) +
                             " off the navigation mesh: inside a wall or off the floor");
        return;
    }
    for (const Ref<Character>& e : gm.enemies) {
        if (!e) continue;
        const std::string where = objectAt(file, e->object());
        if (!e->getComponent<NavMeshAgent>()) {
            out.errors.push_back(where + ": has no NavMeshAgent: it never moves");
            continue;
        }
        vec3 onMesh;
        const vec3 p = e->transform().position();
        if (!mesh.standsOn(p, onMesh, off)) {
            out.errors.push_back(where + ": at " + at2(p) + ", off the navigation mesh: it never moves");
            continue;
        }
        if (off > kOnMesh) {
            out.errors.push_back(where + ": at " + at2(p) + ", " + num(off) +
                                 " m off the navigation mesh: in a wall or off the floor");
            continue;
        }
        if (!mesh.walk(onMesh, start))
            out.errors.push_back(where + ": cannot walk to the player, even with every door open: its room is "
                                         "sealed off");
    }
    // Something to win with: a spot gun, a bat or a piece of furniture the player can walk to.
    std::vector<const SceneObject*> weapons;
    for (const Ref<SceneObject>& g : gm.spotGuns)
        if (g) weapons.push_back(g.get());
    for (BatPickup* b : scene.findObjectsOfType<BatPickup>(true)) weapons.push_back(&b->object());
    for (Furniture* f : scene.findObjectsOfType<Furniture>(true)) weapons.push_back(&f->object());
    for (const SceneObject* w : weapons) {
        vec3 onMesh;
        if (mesh.standsOn(w->transform().position(), onMesh, off) && off < kReach && mesh.walk(start, onMesh)) return;
    }
    out.errors.push_back(objectAt(file, player.object()) +
                         ": no spot gun, bat or piece of furniture he can walk to: the level cannot be won");
}

// Pictures: an image file that is not there draws nothing; a name that is no
// shape and no file draws a plain rounded box.
void checkImages(Engine& engine, const std::string& file, Scene& scene, CheckFindings& out) {
    for (Image* img : scene.findObjectsOfType<Image>(true)) {
        const std::string& s = img->sprite;
        const std::string where = objectAt(file, img->object()) + ", component Image, field 'sprite'";
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) {
            if (!engine.content().exists(s)) out.errors.push_back(where + ": the image '" + s + "' is not there");
        } else if (!isUiShapeName(s)) {
            out.warnings.push_back(where + ": '" + s +
                                   "' is no shape (rect, circle, ring, knob, hand, arrow, mark, round) and no "
                                   "image file: it is drawn as a plain rounded box");
        }
    }
    for (WeaponHud* hud : scene.findObjectsOfType<WeaponHud>(true))
        for (size_t i = 0; i < hud->sprites.size(); ++i)
            if (!engine.content().exists(hud->sprites[i]))
                out.errors.push_back(objectAt(file, hud->object()) + ", component WeaponHud, field 'sprites[" +
                                     std::to_string(i) + "]': the image '" + hud->sprites[i] + "' is not there");
}

}  // namespace

void checkPlay(Engine& engine, const std::string& file, Scene& scene, CheckFindings& out) {
    checkImages(engine, file, scene, out);
    MatchController* gm = scene.findObjectOfType<MatchController>(true);
    if (!gm) return;  // not a level: nothing is played here
    PlayerController* player = scene.findObjectOfType<PlayerController>(true);
    if (!player) {
        out.errors.push_back(file + ": a level without a Player");
        return;
    }
    const std::vector<Rect> floors = floorsOf(scene);
    if (floors.empty()) {
        out.errors.push_back(file + ": no floor: no fixed collider whose top lies at the ground");
        return;
    }
    checkPiecesOnTheFloor(file, scene, floors, out);
    checkStartIsClear(file, scene, *player, out);
    std::vector<SlidingDoor*> doors = scene.findObjectsOfType<SlidingDoor>(true);
    for (SlidingDoor* d : doors) checkDoor(file, scene, *d, out);

    NavWorld* nav = engine.services().nav.get();
    if (!nav) return;
    // The doors' passages are gates of the mesh (as they are in play), all open:
    // the walks below may go through every door, the key being the player's job.
    std::vector<NavMeshObstacle*> passages;
    for (SlidingDoor* d : doors)
        if (auto* p = d->object().getComponent<NavMeshObstacle>()) {
            p->gate = true;
            passages.push_back(p);
        }
    if (!nav->build(scene)) {
        out.errors.push_back(file + ": no navigation mesh: the level needs a NavMeshSurface and a floor of fixed "
                                    "colliders under it; no enemy can walk");
        nav->clear();
        return;
    }
    for (NavMeshObstacle* p : passages) nav->setGateOpen(*p, true);
    checkReach(file, scene, *gm, *player, *nav, out);
    nav->clear();
}

}  // namespace rb
