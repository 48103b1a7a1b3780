// Drawing components hold what the renderer needs; the ones with behaviour
// (text labels, particle bursts, custom meshes) work without a screen.
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "tests/engine/presentation_support.h"

namespace rb::test {
namespace {

// Loads one scene with a custom mesh, a sprite, a label and a particle system, then checks the
// components directly, with no render call. The first test compares loaded fields with the JSON;
// the others change a component and look at the trace, the playing state or the mesh. Each test
// gets a freshly loaded scene, so changes do not carry over.
const char* kRenderScene = R"({"objects": [
  {"name": "Crate", "components": [{"type": "MeshRenderer", "shape": "box", "color": [0.5, 0.3, 0.1, 1],
     "size": [1, 2, 1], "offset": [0, 1, 0], "castShadow": false, "receiveShadow": true}]},
  {"name": "Wedge", "components": [{"type": "MeshFilter", "mesh": {"asset": "assets/wedge.json"}},
     {"type": "MeshRenderer", "shape": "custom"}]},
  {"name": "Ring", "rotation": [90, 0, 0], "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.4],
     "shape": "ring", "size": [6, 6], "billboard": false, "fillAmount": 1, "thickness": 0.05, "sortingOrder": 1}]},
  {"name": "Enemy", "children": [{"name": "Bullets", "components": [{"type": "TextMesh", "color": [1, 1, 1, 1],
     "size": 0.8, "text": "12"}]}]},
  {"name": "Smoke", "components": [{"type": "ParticleSystem", "effect": "smoke", "color": [0.8, 0.8, 0.8, 1],
     "burst": 20, "lifetime": 0.6, "speed": 3, "size": 0.4, "playOnAwake": false}]}
]})";

class RenderTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // The mesh file has to exist before the scene loads, since Wedge's MeshFilter refers to it
        // by path.
        write("assets/wedge.json", R"({"type": "Mesh", "vertices": [[0,0,0],[50,0,0],[0,-50,0]],
            "uv": [[0,0],[0,0],[0,0]], "triangles": [0, 1, 2]})");
        scene = &loadScene("Render", kRenderScene);
    }
    Scene* scene = nullptr;
};

TEST_F(RenderTest, SceneFileSetsEveryDrawingField) {
    auto* crate = scene->findByName("Crate")->getComponent<MeshRenderer>();
    EXPECT_EQ(crate->size, vec3(1, 2, 1));
    EXPECT_FALSE(crate->castShadow);
    auto* wedge = scene->findByName("Wedge")->getComponent<MeshRenderer>();
    // The renderer on Wedge names no mesh of its own; it gets the one from the MeshFilter on the
    // same object. The assertion is fatal because the next lines dereference it.
    ASSERT_NE(wedge->customMesh(), nullptr);
    EXPECT_EQ(wedge->customMesh()->vertices[1], vec3(50, 0, 0));
    EXPECT_TRUE(wedge->customMesh()->valid());
    auto* ring = scene->findByName("Ring")->getComponent<SpriteRenderer>();
    EXPECT_EQ(ring->shape, "ring");
    EXPECT_FLOAT_EQ(ring->thickness, 0.05f);
    EXPECT_EQ(ring->sortingOrder, 1);
    auto* label = scene->findByName("Bullets")->getComponent<TextMesh>();
    EXPECT_EQ(label->text(), "12");
    EXPECT_FLOAT_EQ(label->size, 0.8f);
    auto* smoke = scene->findByName("Smoke")->getComponent<ParticleSystem>();
    EXPECT_EQ(smoke->burst, 20);
    // playOnAwake is false, so loading the scene must not start a burst.
    EXPECT_EQ(smoke->playCount(), 0);
}

TEST_F(RenderTest, TextMeshSetTextIsTraced) {
    scene->findByName("Bullets")->getComponent<TextMesh>()->setText("11");
    // The trace names the object by its path from the root, and exactly one line may hold all
    // three parts.
    EXPECT_EQ(traced({"\"kind\":\"text\"", "\"object\":\"Enemy/Bullets\"", "\"value\":\"11\""}).size(), 1u);
}

TEST_F(RenderTest, ParticleBurstPlaysWhereItsObjectIsAndEnds) {
    SceneObject* obj = scene->findByName("Smoke");
    auto* smoke = obj->getComponent<ParticleSystem>();
    // Moved before play, so the recorded position must be the current one and not the one from
    // loading.
    obj->transform().setPosition(vec3(2, 0, 3));
    smoke->play();
    EXPECT_EQ(smoke->playCount(), 1);
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_EQ(smoke->playPosition(), vec3(2, 0, 3));
    // 0.7 s outlasts the 0.6 s lifetime, so the burst has ended by itself.
    runSeconds(0.7);
    EXPECT_FALSE(smoke->isPlaying());
}

TEST_F(RenderTest, MeshBuiltInCodeReplacesTheFiltersMesh) {
    auto* filter = scene->findByName("Wedge")->getComponent<MeshFilter>();
    // Keeps hold of the loaded asset before ownMesh replaces it in the filter, so the last check
    // can still read it.
    std::shared_ptr<Mesh> shared = filter->mesh;
    Mesh& m = filter->ownMesh();
    m.vertices = {vec3(0), vec3(1, 0, 0), vec3(0, 1, 0)};
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    m.triangles = {0, 1, 3};
    EXPECT_FALSE(m.valid());  // index 3 names no vertex
    m.triangles = {0, 1, 2};
    EXPECT_TRUE(m.valid());
    // The new mesh has (1, 0, 0) at this index; finding the old (50, 0, 0) shows that the edits
    // went to a separate mesh.
    EXPECT_EQ(shared->vertices[1], vec3(50, 0, 0));  // the asset is untouched
}

}  // namespace
}  // namespace rb::test
