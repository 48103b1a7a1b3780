#pragma once
// One frame's worth of things to draw, gathered from the scene by the
// DrawCollector and consumed by a renderer. The vectors are kept between
// frames so a steady scene allocates nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/primitives.h"

namespace rb {

class SceneObject;
class Image;
class Text;
struct Mesh;

// Shapes of flat quads: world sprites, UI images, glyphs, particles, shadows.
enum class FlatShape : uint8_t {
    Quad = 0,
    Disc,
    Ring,
    Bar,
    Arrow,
    Mark,
    Foot,  // world sprites
    Round,
    Knob,
    Hand,  // UI images (rect is Quad, circle Disc)
    Glyph = 20,
    Blob,
    Soft,
    Solid,
    Icon,  // UI images from a PNG of the content (icon_atlas.h)
};
bool parseSpriteShape(const std::string& name, FlatShape& out);  // world sprites
FlatShape uiImageShape(const std::string& sprite);               // UI images, unknown: Round
// Whether a UI image's sprite names one of the drawn shapes (rect, circle,
// ring, round, ...); any other name that is not a picture file draws the
// plain rounded box of an unknown sprite.
bool isUiShapeName(const std::string& sprite);

struct ViewSetup {
    glm::mat4 view{1.f}, proj{1.f}, viewProj{1.f};
    vec3 eye{0.f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // world, forward away from the eye
    Color background{0.2f, 0.22f, 0.26f, 1};
    glm::ivec2 size{1, 1};
    bool hasCamera = false;
};

struct MeshItem {
    glm::mat4 model{1.f};
    Color color{1.f};
    Primitive shape = Primitive::Box;
    uint8_t capsuleLength = 4;  // capsules: total length in diameters (1..8)
    bool receiveShadow = true;
    const Mesh* custom = nullptr;
    const SceneObject* object = nullptr;
    float depth = 0.f;  // distance along the view, for sorting transparent ones
};

struct BlobItem {
    vec3 centre{0.f};
    vec2 halfExtent{0.5f};  // world x, z
    float strength = 0.6f;
};

struct SpriteItem {
    glm::mat4 model{1.f};  // unit quad (-0.5..0.5 in x, y) to world
    Color color{1.f};
    FlatShape shape = FlatShape::Quad;
    float fill = 1.f, thickness = 0.1f;
    int order = 0;
    float depth = 0.f;
    bool onGround = false;  // kept to the ground area, drawn before see-through meshes
    const SceneObject* object = nullptr;
};

struct LabelItem {
    vec3 position{0.f};
    Color color{1.f};
    float height = 1.f;
    const std::string* text = nullptr;
    float depth = 0.f;
    const SceneObject* object = nullptr;
};

struct ParticleItem {
    vec3 position{0.f};
    Color color{1.f};
    float size = 0.2f;
    FlatShape shape = FlatShape::Soft;
    float depth = 0.f;
};

// A UI element in screen pixels, origin bottom-left (GL's window frame).
struct UiItem {
    enum Kind : uint8_t { ImageKind, TextKind } kind = ImageKind;
    glm::mat3 toScreen{1.f};  // element space (its pivot at the origin) to pixels
    vec2 min{0.f}, max{0.f};  // the element's rectangle in element space
    float scale = 1.f;        // pixels per canvas unit
    Color color{1.f};         // alpha already multiplied by the canvas groups
    const Image* image = nullptr;
    const Text* text = nullptr;
    const SceneObject* object = nullptr;
};

struct DrawList {
    ViewSetup view;
    std::vector<MeshItem> meshes;  // opaque and transparent; renderers split them
    // Dark shells a little larger than each part of a figure, drawn from the
    // inside (front faces culled) so only a rim shows around the figure.
    std::vector<MeshItem> outlines;
    std::vector<BlobItem> blobs;
    std::vector<SpriteItem> sprites;
    std::vector<LabelItem> labels;
    std::vector<ParticleItem> particles;
    std::vector<UiItem> ui;  // in drawing order
    int characters = 0;
    vec4 shadowRect{0.f};  // x0, z0, width, depth of the ground area the blobs cover
    // The footprint (world x, z) of the meshes marked as ground; empty when
    // none is, and then ground sprites are not clipped.
    vec2 groundMin{1e30f}, groundMax{-1e30f};
    bool hasGround() const { return groundMin.x <= groundMax.x; }

    void clear();
};

// Whether the UI of a frame hides the point (pixels, origin top-left): an
// image that takes presses and is at least half opaque lies over it. The
// floating stick is not drawn under a panel.
bool uiCovers(const DrawList& list, vec2 pointTopLeft);

}  // namespace rb
