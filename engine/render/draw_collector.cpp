/*
 * Turns the active scene into a frame's flat draw lists. The collector first builds the view,
 * since depths, billboards and the shadow rectangle depend on it, then walks the active objects
 * from the roots, carrying the world matrix down and turning components into items. Canvases met
 * on the way are set aside in a member list, sorted afterwards and walked in 2D with their own
 * rectangles and alpha. Burst particles are computed afresh from the frame time, which has to be
 * stored before the walk. Items keep pointers to scene objects, texts and components, so a list
 * must be consumed before those change or die.
 */
#include "engine/render/draw_collector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/core/engine_context.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/character_model.h"
#include "engine/render/icon_atlas.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace rb {

namespace {

// Shapes wider than this on the ground are floors, walls and tables: they
// get no blob (a blob only reads as a shadow under a small object).
constexpr float kMaxBlobExtent = 2.6f;

// Scale acts first, then rotation, then translation, so a parent's matrix multiplies this one from
// the left.
glm::mat4 localMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.f), t.localScale());
}

// A 2D affine matrix: the offset sits in the third column, so it moves points (z = 1) and leaves
// directions (z = 0) alone.
glm::mat3 translate2(vec2 v) {
    glm::mat3 m(1.f);
    m[2] = glm::vec3(v, 1.f);
    return m;
}

// The z rotation and x, y scale of a UI element about its pivot.
glm::mat3 rotateScale2(const Transform& t) {
    // The columns are the images of the x and y axes, scaled before they are turned: 90 degrees
    // with scale (2, 1) sends (1, 0) to (0, 2).
    float a = t.localEulerAngles().z * kDeg2Rad;
    vec3 s = t.localScale();
    glm::mat3 m(1.f);
    m[0] = glm::vec3(std::cos(a) * s.x, std::sin(a) * s.x, 0);
    m[1] = glm::vec3(-std::sin(a) * s.y, std::cos(a) * s.y, 0);
    return m;
}

// A repeatable number in [0, 1) from its three inputs. Particles are not stored between frames, so
// the same seed, index and salt must give the same value for a particle to keep its path.
float hash01(uint32_t seed, uint32_t i, uint32_t salt) {
    uint32_t h = seed * 0x9E3779B1u ^ (i + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the largest result stays below 1 instead of rounding up to
    // it.
    return float(h & 0xFFFFFF) / float(0x1000000);
}

// Height over the thinner horizontal side, rounded: (0.5, 2, 0.6) gives 2 / 0.5 = 4. The floor on
// the divisor keeps a flat size from dividing by zero, and the result stays within 1 to 8.
uint8_t capsuleLengthFor(vec3 size) {
    float d = std::max(std::min(size.x, size.z), 1e-4f);
    return uint8_t(std::clamp(int(std::lround(size.y / d)), 1, 8));
}

}  // namespace

// Matches the exact name; on failure it leaves the output untouched, so the caller must supply its
// own fallback.
bool parseSpriteShape(const std::string& name, FlatShape& out) {
    static const std::pair<const char*, FlatShape> names[] = {
        {"quad", FlatShape::Quad},   {"disc", FlatShape::Disc}, {"ring", FlatShape::Ring}, {"bar", FlatShape::Bar},
        {"arrow", FlatShape::Arrow}, {"mark", FlatShape::Mark}, {"foot", FlatShape::Foot},
    };
    for (auto& [n, s] : names)
        if (name == n) {
            out = s;
            return true;
        }
    return false;
}

namespace {
struct UiShapeName {
    const char* name;
    FlatShape shape;
};
// One table serves both lookups below, so they agree on the names. "round" is listed although it
// is also the fallback, which lets a deliberate "round" be told from an unknown name.
constexpr UiShapeName kUiShapes[] = {
    {"rect", FlatShape::Quad}, {"circle", FlatShape::Disc}, {"ring", FlatShape::Ring},   {"knob", FlatShape::Knob},
    {"hand", FlatShape::Hand}, {"arrow", FlatShape::Arrow}, {"mark", FlatShape::Mark},   {"round", FlatShape::Round},
};
}  // namespace

FlatShape uiImageShape(const std::string& sprite) {
    // Icons are tested first, so an icon sprite wins over a drawn shape.
    if (IconAtlas::isIconSprite(sprite)) return FlatShape::Icon;
    for (const UiShapeName& s : kUiShapes)
        if (sprite == s.name) return s.shape;
    return FlatShape::Round;
}

bool isUiShapeName(const std::string& sprite) {
    for (const UiShapeName& s : kUiShapes)
        if (sprite == s.name) return true;
    return false;
}

bool uiCovers(const DrawList& list, vec2 pointTopLeft) {
    // Items are placed with the origin at the bottom left: in a view 720 pixels tall, y = 100 from
    // the top becomes 620.
    const vec2 p(pointTopLeft.x, float(list.view.size.y) - pointTopLeft.y);
    for (const UiItem& u : list.ui) {
        // The colour's alpha already includes the canvas groups: an image of alpha 0.8 in a group
        // at 0.5 has 0.4 and does not cover.
        if (u.kind != UiItem::ImageKind || !u.image || !u.image->raycastTarget || u.color.a < 0.5f) continue;
        // Taking the point into element space lets a rotated or scaled image be tested as a plain
        // rectangle, edges included.
        glm::mat3 toElement = glm::inverse(u.toScreen);
        vec2 local = vec2(toElement * glm::vec3(p, 1.f));
        if (local.x >= u.min.x && local.x <= u.max.x && local.y >= u.min.y && local.y <= u.max.y) return true;
    }
    return false;
}

namespace {

// The rim around a figure's parts, in world units: about two pixels on a
// phone at the game's camera distance, enough to part a figure from a floor
// of a similar colour.
constexpr float kOutlineWidth = 0.055f;

// A shell the outline's width larger than the part on every side, in a dark
// shade of the figure's colour.
MeshItem outlineOf(const MeshItem& part, Color body) {
    MeshItem o = part;
    // Each axis gets its own factor so the rim is equally wide on a long and a short side. A side
    // of 0.5 becomes 0.61, a factor of 1.22. A capsule with diameter 0.2 and length 4 is 0.8 tall,
    // factor 1.1375; using 0.2 as its height would add 0.22 at each end instead of 0.055.
    for (int a = 0; a < 3; ++a) {
        const float len = glm::length(vec3(part.model[a]));
        // A capsule's unit mesh is `capsuleLength` diameters tall.
        const float extent = part.shape == Primitive::Capsule && a == 1 ? len * float(part.capsuleLength) : len;
        // An axis of almost no length is left as it is, which avoids a division by zero.
        if (extent > 1e-5f) o.model[a] *= (extent + 2.f * kOutlineWidth) / extent;
    }
    o.color = Color(vec3(body) * 0.18f, 1.f);
    return o;
}

}  // namespace

void DrawList::clear() {
    // Minimum above maximum marks an empty box: hasGround() is false until a ground mesh widens
    // it, and the first corner replaces both limits.
    groundMin = vec2(1e30f);
    groundMax = vec2(-1e30f);
    meshes.clear();
    outlines.clear();
    blobs.clear();
    sprites.clear();
    labels.clear();
    particles.clear();
    ui.clear();
    characters = 0;
}

ViewSetup makeView(glm::ivec2 size) {
    ViewSetup v;
    // At least one pixel each way, so an empty window cannot make the aspect ratio divide by zero.
    v.size = glm::max(size, glm::ivec2(1));
    float aspect = float(v.size.x) / float(v.size.y);
    if (Camera* cam = Camera::main()) {
        v.hasCamera = true;
        v.view = cam->view();
        v.proj = cam->projection(aspect);
        const Transform& t = cam->transform();
        v.eye = t.position();
        v.right = t.right();
        v.up = t.up();
        v.forward = t.forward();
        v.background = cam->background;
    } else {
        // Looking down at the origin from above and behind, as the game's camera does.
        v.eye = vec3(0, 18, -12);
        v.forward = glm::normalize(vec3(0) - v.eye);
        v.right = vec3(1, 0, 0);
        // Forward is about (0, -0.83, 0.55), which with right (1, 0, 0) gives up as (0, 0.55,
        // 0.83). The two are perpendicular unit vectors, so the result needs no normalizing.
        v.up = glm::cross(v.forward, v.right);
        glm::mat4 world(1.f);
        world[0] = vec4(v.right, 0);
        world[1] = vec4(v.up, 0);
        world[2] = vec4(v.forward, 0);
        world[3] = vec4(v.eye, 1);
        // The inverse puts what lies ahead at positive z, while glm::perspective by default looks
        // along negative z; the flip joins the two.
        v.view = glm::scale(glm::mat4(1.f), vec3(1, 1, -1)) * glm::inverse(world);
        v.proj = glm::perspective(50.f * kDeg2Rad, aspect, 0.1f, 200.f);
    }
    v.viewProj = v.proj * v.view;
    return v;
}

void DrawCollector::collect(EngineContext& engine, glm::ivec2 size, DrawList& out) {
    out.clear();
    out.view = makeView(size);
    // Must precede the walk: addParticles works out each burst's age from it.
    m_time = engine.time().time;
    m_canvases.clear();
    Scene* scene = engine.activeScene();
    if (!scene) return;
    // Activity is checked before walk is entered, here for the roots and inside walk for the
    // children; walk itself does not test it.
    for (const SceneObject* root : scene->roots())
        if (root->activeInHierarchy()) walk(*root, glm::mat4(1.f), false, out);

    // The ground area under the view, for the blob shadow map: where the
    // corners of the view meet the floor plane, within reason.
    glm::mat4 inv = glm::inverse(out.view.viewProj);
    vec2 lo(1e9f), hi(-1e9f);
    for (float x : {-1.f, 1.f})
        for (float y : {-1.f, 1.f}) {
            // The same screen corner on the near (z = -1) and far (z = 1) planes; dividing by w
            // undoes the perspective and gives world points.
            vec4 n = inv * vec4(x, y, -1, 1), f = inv * vec4(x, y, 1, 1);
            vec3 a = vec3(n) / n.w, b = vec3(f) / f.w, d = b - a;
            // Crossing of the corner's ray with y = 0: from height 18 down to -18, d.y is -36 and
            // the factor 0.5. A ray that ends above the floor is clamped to its far point, and a
            // level or rising one takes the far point directly, avoiding a division by about zero.
            vec3 hit = d.y < -1e-4f ? a + d * std::clamp(-a.y / d.y, 0.f, 1.f) : b;
            lo = glm::min(lo, vec2(hit.x, hit.z));
            hi = glm::max(hi, vec2(hit.x, hit.z));
        }
    // One unit of margin on each side, capped at 40 from the centre, so a view towards the horizon
    // cannot stretch the rectangle beyond 80 by 80.
    vec2 centre = (lo + hi) * 0.5f, half = glm::min((hi - lo) * 0.5f + 1.f, vec2(40.f));
    out.shadowRect = vec4(centre - half, half * 2.f);

    // Canvases by sorting order, scene order among equals (an insertion sort:
    // a handful of canvases, and no scratch buffer every frame).
    auto order = [](const SceneObject* o) { return o->getComponent<Canvas>()->sortingOrder; };
    for (size_t i = 1; i < m_canvases.size(); ++i)
        for (size_t j = i; j > 0 && order(m_canvases[j - 1]) > order(m_canvases[j]); --j)
            std::swap(m_canvases[j - 1], m_canvases[j]);
    vec2 screen(out.view.size);
    for (const SceneObject* obj : m_canvases) {
        const Canvas* c = obj->getComponent<Canvas>();
        float k = c->scaleFactor(screen);
        // Canvas units: a 1920 by 1080 screen at factor 1.5 is a canvas of 1280 by 720.
        vec2 cs = screen / k;
        // The canvas object's own groups are multiplied in here because walkUi leaves them out for
        // an object with a Canvas; doing it in both places would fade the tree twice.
        float alpha = 1.f;
        for (const auto& cp : obj->components())
            if (auto* g = dynamic_cast<CanvasGroup*>(cp.get()); g && g->alive() && g->enabled())
                alpha *= clamp01(g->alpha);
        // Canvas space starts at the bottom left; the root rectangle is centred on its own origin,
        // so it is moved by half the canvas size.
        walkUi(*obj, translate2(cs * 0.5f), -cs * 0.5f, cs * 0.5f, alpha, k, out);
    }
}

// Components are handled in their order, then the children. The figure flag is passed by value, so
// it reaches later components and descendants but not siblings.
void DrawCollector::walk(const SceneObject& obj, const glm::mat4& parent, bool inFigure, DrawList& out) {
    glm::mat4 world = parent * localMatrix(obj.transform());
    const CharacterModel* figure = nullptr;
    const ViewSetup& v = out.view;
    for (const auto& cp : obj.components()) {
        Component* c = cp.get();
        // Skips just this component; the object's children are still walked.
        if (!c->alive() || !c->enabled()) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
            MeshItem m;
            if (!parsePrimitive(mr->shape, m.shape)) m.shape = Primitive::Box;
            if (m.shape == Primitive::Custom) {
                m.custom = mr->customMesh();
                if (!m.custom || m.custom->triangles.empty()) continue;
                m.model = world * glm::translate(glm::mat4(1.f), mr->offset) * glm::scale(glm::mat4(1.f), mr->size);
            } else {
                vec3 s = mr->size;
                if (m.shape == Primitive::Capsule) {
                    m.capsuleLength = capsuleLengthFor(s);
                    // The size gives the full height, but the unit mesh is already several
                    // diameters tall: (0.5, 1.8, 0.5) rounds to length 4, so y becomes 0.45 and
                    // the drawn height is still 1.8.
                    s.y /= float(m.capsuleLength);
                }
                m.model = world * glm::translate(glm::mat4(1.f), mr->offset) * glm::scale(glm::mat4(1.f), s);
            }
            m.color = mr->color;
            m.object = &obj;
            if (mr->ground)
                for (float x : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) {
                        // World corners of the unit footprint; a turned ground mesh therefore adds
                        // the axis-aligned box around it.
                        const vec3 c = vec3(m.model * vec4(x, 0.f, z, 1.f));
                        out.groundMin = glm::min(out.groundMin, vec2(c.x, c.z));
                        out.groundMax = glm::max(out.groundMax, vec2(c.x, c.z));
                    }
            vec3 centre(m.model[3]);
            m.depth = glm::dot(centre - v.eye, v.forward);
            // Ground footprint of the shape (half extents along world x and z).
            vec3 ex = glm::abs(vec3(m.model[0])) * 0.5f + glm::abs(vec3(m.model[1])) * 0.5f +
                      glm::abs(vec3(m.model[2])) * 0.5f;
            // Held objects and parts of a figure leave the shadow to the figure's blob.
            // Custom meshes are not unit sized and their origin need not be their
            // middle: they cast none rather than a blob in the wrong place.
            bool blob = !inFigure && mr->castShadow && m.shape != Primitive::Plane && m.shape != Primitive::Custom &&
                        std::max(ex.x, ex.z) * 2.f <= kMaxBlobExtent;
            // A shape with a blob of its own takes no shadows, so its blob cannot darken it.
            m.receiveShadow = mr->receiveShadow && !blob;
            if (blob) {
                float bottom = centre.y - ex.y;
                // The blob weakens with the height of the shape's underside over y = 0: at 1.5
                // units the fade is 0.5 and the strength 0.25, from 3 units up none is added.
                float fade = std::clamp(1.f - bottom / 3.f, 0.f, 1.f);
                if (fade > 0.f) out.blobs.push_back({centre, vec2(ex.x, ex.z) * 1.15f + 0.05f, 0.5f * fade});
            }
            out.meshes.push_back(m);
        } else if (auto* cm = dynamic_cast<CharacterModel*>(c)) {
            const CharacterPose& pose = cm->pose();
            // A hit flash draws the whole figure towards white.
            const float f = std::clamp(cm->flash, 0.f, 1.f);
            // Mixes towards white and keeps alpha: at a flash of 0.5 a channel of 0.4 becomes 0.7.
            auto lit = [f](Color c) { return Color(vec3(c) + (vec3(1.f) - vec3(c)) * f, c.a); };
            const Color colours[3] = {lit(cm->bodyColor), lit(cm->skinColor), lit(cm->legColor)};
            for (const auto& part : pose.parts) {
                MeshItem m;
                m.model = world * part.model;
                m.shape = Primitive(part.shape);
                m.capsuleLength = uint8_t(kLimbCapsuleLength);
                m.color = colours[part.colour];
                m.receiveShadow = false;
                m.object = &obj;
                m.depth = glm::dot(vec3(m.model[3]) - v.eye, v.forward);
                out.meshes.push_back(m);
                // Takes the colour without the flash, so the rim stays dark while the figure
                // lights up.
                out.outlines.push_back(outlineOf(m, cm->bodyColor));
            }
            // The hat rides on the head, in its own colour.
            HatPiece hat[6];
            for (int i = 0, n = hatPieces(cm->hat, hat); i < n; ++i) {
                MeshItem m;
                // Read from the right: piece to head frame, head frame to character, character to
                // world.
                m.model = world * pose.head * hat[i].model;
                m.shape = Primitive(hat[i].shape);
                m.color = lit(cm->hatColor);
                m.receiveShadow = false;
                m.object = &obj;
                m.depth = glm::dot(vec3(m.model[3]) - v.eye, v.forward);
                out.meshes.push_back(m);
                out.outlines.push_back(outlineOf(m, cm->hatColor));
            }
            ++out.characters;
            // From here on, mesh renderers on this object and below it add no blob. One listed
            // before the CharacterModel has already been handled without the flag.
            inFigure = true;
            figure = cm;
            if (cm->castShadow) {
                vec3 feet(world[3]);
                // 0.42 units for a figure of 1.8 at scale 1; half the height or half the scale
                // halves it.
                float r = 0.42f * cm->height / 1.8f * glm::length(vec3(world[0]));
                out.blobs.push_back({feet, vec2(r), 0.7f});
            }
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
            SpriteItem s;
            if (!parseSpriteShape(sr->shape, s.shape)) s.shape = FlatShape::Quad;
            if (sr->billboard) {
                // Only the lengths of the world axes are used: a billboard keeps its scale but
                // drops its rotation for the camera's axes.
                float sx = glm::length(vec3(world[0])), sy = glm::length(vec3(world[1]));
                s.model = glm::mat4(vec4(v.right * sx * sr->size.x, 0), vec4(v.up * sy * sr->size.y, 0),
                                    vec4(-v.forward, 0), world[3]);
            } else {
                s.model = world * glm::scale(glm::mat4(1.f), vec3(sr->size, 1.f));
            }
            s.color = sr->color;
            s.fill = clamp01(sr->fillAmount);
            s.thickness = sr->thickness;
            s.order = sr->sortingOrder;
            s.onGround = sr->onGround && !sr->billboard;
            s.depth = glm::dot(vec3(world[3]) - v.eye, v.forward);
            s.object = &obj;
            if (s.color.a > 0.f && s.fill > 0.f) out.sprites.push_back(s);
        } else if (auto* tm = dynamic_cast<TextMesh*>(c)) {
            if (tm->text().empty() || tm->color.a <= 0.f) continue;
            LabelItem l;
            l.position = vec3(world[3]);
            l.color = tm->color;
            l.height = tm->size * glm::length(vec3(world[1]));
            // Points at the component's own string instead of copying it.
            l.text = &tm->text();
            l.depth = glm::dot(l.position - v.eye, v.forward);
            l.object = &obj;
            out.labels.push_back(l);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            addParticles(*ps, out);
        } else if (dynamic_cast<Canvas*>(c)) {
            // Set aside until the whole scene has been walked. The return also skips this object's
            // remaining components and children here; walkUi visits them later.
            m_canvases.push_back(&obj);
            return;  // a UI tree is drawn on the screen, not in the world
        }
    }
    for (const SceneObject* ch : obj.children()) {
        if (!ch->activeInHierarchy()) continue;
        // A figure's hand is drawn at the animated palm, its held models with it.
        const glm::mat4* palm = figure ? figure->drawnPoseOf(ch) : nullptr;
        // walk multiplies by the child's local matrix again, so its inverse is put in first: world
        // * palm * inverse(local) * local leaves world * palm. Without it the hand's rest
        // placement would be added to the animated one.
        if (palm) walk(*ch, world * *palm * glm::inverse(localMatrix(ch->transform())), inFigure, out);
        else walk(*ch, world, inFigure, out);
    }
}

void DrawCollector::addParticles(const ParticleSystem& ps, DrawList& out) {
    float age = float(m_time - ps.playTime());
    // Keeps the divisions by lifetime below away from zero.
    float life = std::max(ps.lifetime, 0.01f);
    if (age < 0.f || age > life || ps.burst <= 0) return;
    const vec3 origin = ps.playPosition();
    const std::string& fx = ps.effect;
    int n = std::min(ps.burst, 256);
    for (int i = 0; i < n; ++i) {
        uint32_t k = uint32_t(i);
        // Lifetimes spread from 60 to 100 percent, so a burst thins out gradually. The last
        // argument differs for each property, which keeps lifetime, angle, lift and speed
        // unrelated.
        float myLife = life * (0.6f + 0.4f * hash01(ps.seed(), k, 1));
        if (age > myLife) continue;
        float f = age / myLife;
        float th = hash01(ps.seed(), k, 2) * 6.2831853f, up = hash01(ps.seed(), k, 3);
        float sp = ps.speed * (0.5f + 0.5f * hash01(ps.seed(), k, 4));
        ParticleItem p;
        p.color = ps.color;
        if (fx == "smoke") {
            vec3 dir(std::cos(th) * (1 - up * 0.5f), 0.3f + up, std::sin(th) * (1 - up * 0.5f));
            // The factor 1 - f / 2 makes the outward speed fall evenly to zero at the end of life,
            // while the drift of 0.6 units per second upwards goes on.
            p.position = origin + dir * sp * 0.5f * age * (1.f - 0.5f * f) + vec3(0, 0.6f * age, 0);
            p.size = ps.size * (1.f + 2.f * f);
            p.color.a *= 0.8f * (1.f - f);
        } else if (fx == "flash") {
            // Maps the 0 to 1 value to -1 to 1, so a flash spreads downwards as well as up.
            vec3 dir(std::cos(th), up * 2 - 1, std::sin(th));
            p.position = origin + dir * sp * age;
            p.size = ps.size * (1.5f - f);
            p.color.a *= 1.f - f;
        } else {  // sparks and debris fly out and fall
            bool debris = fx == "debris";
            vec3 dir(std::cos(th) * 0.8f, 0.6f + up, std::sin(th) * 0.8f);
            // Half of 9.8 times the age squared: free fall. Any effect name other than smoke,
            // flash or debris also lands here and draws as sparks.
            p.position = origin + dir * sp * age + vec3(0, -4.9f * age * age, 0);
            // Particles that would sink through the floor slide along just above y = 0.
            p.position.y = std::max(p.position.y, 0.03f);
            p.size = ps.size * (debris ? 1.f : 0.4f * (1.f - f));
            p.shape = debris ? FlatShape::Quad : FlatShape::Soft;
            // Debris stays solid for 70 percent of its life, then fades: 1 at f = 0.7, so there is
            // no jump, and 0.5 at 0.85. Sparks fade from the start.
            if (!debris || f > 0.7f) p.color.a *= debris ? (1.f - f) / 0.3f : 1.f - f;
        }
        p.depth = glm::dot(p.position - out.view.eye, out.view.forward);
        if (p.color.a > 0.f && p.size > 0.f) out.particles.push_back(p);
    }
}

void DrawCollector::walkUi(const SceneObject& obj, const glm::mat3& parentToCanvas, vec2 pMin, vec2 pMax, float alpha,
                           float scale, DrawList& out) {
    // Same placement as the pointer presses use (ui_layout.cpp): the pivot sits
    // at the anchor reference point plus the anchored and local positions.
    glm::mat3 toCanvas = parentToCanvas;
    // Without a RectTransform these stay the parent's rectangle, so a plain grouping object hands
    // it on to its children.
    vec2 mn = pMin, mx = pMax;
    bool isCanvas = obj.getComponent<Canvas>() != nullptr;
    if (!isCanvas) {
        if (const RectTransform* rt = obj.getComponent<RectTransform>()) {
            vec2 parentSize = pMax - pMin;
            vec2 boxMin = pMin + parentSize * rt->anchorMin, boxMax = pMin + parentSize * rt->anchorMax;
            vec2 size = rt->sizeIn(parentSize);
            // With both anchors at the middle of a parent from -100 to 100, the anchor box shrinks
            // to the point 0 and the pivot lands at the anchored plus local position.
            vec2 pivotAt =
                boxMin + (boxMax - boxMin) * rt->pivot + rt->anchoredPosition + vec2(obj.transform().localPosition());
            toCanvas = parentToCanvas * translate2(pivotAt) * rotateScale2(obj.transform());
            // The rectangle is relative to the pivot, which is the element's origin: size (100,
            // 40) with pivot (0, 0.5) spans (0, -20) to (100, 20), so rotation and scale turn
            // about the pivot.
            mn = -size * rt->pivot;
            mx = size * (vec2(1.f) - rt->pivot);
        } else {
            toCanvas =
                parentToCanvas * translate2(vec2(obj.transform().localPosition())) * rotateScale2(obj.transform());
        }
        for (const auto& cp : obj.components())
            if (auto* g = dynamic_cast<CanvasGroup*>(cp.get()); g && g->alive() && g->enabled())
                alpha *= clamp01(g->alpha);
    }
    // Alpha is only ever multiplied by values up to 1 further down, so nothing below could show
    // and the whole subtree is skipped.
    if (alpha <= 0.f) return;
    // The pixel scale goes on last and only into this copy; children receive the unscaled matrix,
    // or the factor would be applied again at each level.
    glm::mat3 toScreen = glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(0, 0, 1)) * toCanvas;
    for (const auto& cp : obj.components()) {
        Component* c = cp.get();
        if (!c->alive() || !c->enabled()) continue;
        UiItem u;
        u.toScreen = toScreen;
        u.min = mn;
        u.max = mx;
        u.scale = scale;
        u.object = &obj;
        if (auto* im = dynamic_cast<Image*>(c)) {
            u.kind = UiItem::ImageKind;
            u.image = im;
            u.color = im->color;
        } else if (auto* tx = dynamic_cast<Text*>(c)) {
            if (tx->text().empty()) continue;
            u.kind = UiItem::TextKind;
            u.text = tx;
            u.color = tx->color;
        } else {
            continue;
        }
        u.color.a *= alpha;
        // A fully clear element is left out, but its children are still walked, since an element's
        // own colour does not fade them.
        if (u.color.a > 0.f) out.ui.push_back(u);
    }
    // Parents are added before children and siblings in order, which gives the list its drawing
    // order.
    for (const SceneObject* ch : obj.children())
        if (ch->activeInHierarchy()) walkUi(*ch, toCanvas, mn, mx, alpha, scale, out);
}

}  // namespace rb
