// UI icons from PNG files of the content, packed into the renderer's atlas;
// files that cannot be used are refused with their name and the reason.
// And texts that wrap to their rectangle.
#include "engine/render/icon_atlas.h"

#include <stb_image_write.h>

#include "engine/render/flat_batch.h"
#include "engine/render/font_atlas.h"
#include "tests/engine/presentation_support.h"

namespace rb::test {
namespace {

// A square PNG of one colour, as file bytes.
std::string pngOf(int size, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int n) { static_cast<std::string*>(ctx)->append((char*)data, size_t(n)); }, &out,
        size, size, 4, px.data(), size * 4);
    return out;
}

class IconAtlasTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        std::filesystem::create_directories(root / "images");
        write("images/red.png", pngOf(16, 255, 0, 0, 255));
        write("images/blue.png", pngOf(IconAtlas::kCell, 0, 0, 255, 128));
        write("images/huge.png", pngOf(IconAtlas::kCell + 1, 0, 255, 0, 255));
        write("images/text.png", "not a picture");
    }
    // The pixel at the middle of a filled cell.
    static const uint8_t* middleOf(const IconAtlas::Cell& c) {
        return c.pixels.data() + (size_t(IconAtlas::kCell / 2) * IconAtlas::kCell + IconAtlas::kCell / 2) * 4;
    }
    IconAtlas atlas;
};

TEST_F(IconAtlasTest, PicturesGetACellEachOnceAndTheTextureIsGivenEachCellOnce) {
    EXPECT_TRUE(IconAtlas::isIconSprite("images/red.png"));
    EXPECT_FALSE(IconAtlas::isIconSprite("round"));
    EXPECT_FALSE(IconAtlas::isIconSprite(".png"));
    int red = atlas.slotOf("images/red.png", engine->content());
    int blue = atlas.slotOf("images/blue.png", engine->content());
    EXPECT_EQ(red, 0);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(atlas.slotOf("images/red.png", engine->content()), 0);  // not read again
    EXPECT_EQ(atlas.count(), 2);
    const std::vector<IconAtlas::Cell> filled = atlas.takeFilled();
    EXPECT_TRUE(atlas.takeFilled().empty());
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_EQ(filled[0].slot, red);
    EXPECT_EQ(filled[1].slot, blue);
    EXPECT_EQ(filled[1].x, IconAtlas::kCell);
    EXPECT_EQ(filled[1].y, 0);
    const uint8_t* r = middleOf(filled[0]);
    EXPECT_EQ(std::vector<int>(r, r + 4), (std::vector<int>{255, 0, 0, 255}));
    const uint8_t* b = middleOf(filled[1]);
    EXPECT_EQ(std::vector<int>(b, b + 4), (std::vector<int>{0, 0, 255, 128}));
    // The small picture is centred: its cell's corner stays clear.
    EXPECT_EQ(filled[0].pixels[3], 0);
    vec2 uv0, uv1;
    atlas.uvOf(blue, uv0, uv1);
    EXPECT_EQ(uv0, vec2(1.f / IconAtlas::kColumns, 0.f));
    EXPECT_EQ(uv1, vec2(2.f / IconAtlas::kColumns, 1.f / IconAtlas::kColumns));
}

TEST_F(IconAtlasTest, UnusableFilesAreRefusedWithTheirNameAndWhy) {
    struct Case {
        const char* sprite;
        const char* why;
    } cases[] = {
        {"images/huge.png", "larger than an icon cell"},
        {"images/text.png", "not a readable image"},
        {"images/missing.png", "cannot be opened"},
        {"../outside.png", ""},  // leaves the content folder: refused before any read
    };
    for (const Case& c : cases) {
        EXPECT_EQ(atlas.slotOf(c.sprite, engine->content()), -1) << c.sprite;
        EXPECT_NE(atlas.lastError().find(c.sprite), std::string::npos) << atlas.lastError();
        EXPECT_NE(atlas.lastError().find(c.why), std::string::npos) << atlas.lastError();
    }
    EXPECT_EQ(atlas.count(), 0);
    EXPECT_TRUE(atlas.takeFilled().empty());
    EXPECT_EQ(atlas.slotOf("images/red.png", engine->content()), 0);  // a refusal takes no cell
}

TEST(FontMipmapTest, EachTexelIsTheRoundedMeanOfTheTwoByTwoItCovers) {
    struct Case {
        int w, h;
        std::vector<uint8_t> pixels, halved;
    } cases[] = {
        {4, 2, {10, 20, 30, 40, 50, 60, 70, 80}, {35, 55}},
        {1, 4, {10, 20, 30, 40}, {15, 35}},  // one texel wide: the column is its own neighbour
        {2, 2, {0, 0, 0, 2}, {1}},
        {2, 2, {0, 0, 0, 1}, {0}},
        {2, 2, {255, 255, 255, 255}, {255}},
    };
    for (const Case& c : cases) EXPECT_EQ(FontAtlas::halved(c.pixels, c.w, c.h), c.halved) << c.w << " x " << c.h;
}

TEST(WrapLinesTest, LongLinesBreakAtSpacesToFitTheBox) {
    FontAtlas font;
    std::string error;
    if (!font.build(FontAtlas::defaultRegular(""), FontAtlas::defaultBold(""), error)) GTEST_SKIP() << error;
    const float size = 40.f;
    const float k = size / font.pixelHeight();
    auto width = [&](std::string_view s) { return font.lineWidth(s, false) * k; };
    const std::string goal = "Defeat every enemy";
    // Wide enough: one line. Narrower: words move down, none is split.
    EXPECT_EQ(wrapLines(font, goal, false, size, width(goal) + 1), (std::vector<std::string_view>{goal}));
    EXPECT_EQ(wrapLines(font, goal, false, size, width("Defeat every") + 1),
              (std::vector<std::string_view>{"Defeat every", "enemy"}));
    EXPECT_EQ(wrapLines(font, goal, false, size, width("Defeat") + 1),
              (std::vector<std::string_view>{"Defeat", "every", "enemy"}));
    // A word wider than the box stands alone; line breaks are kept; no box, no wrap.
    EXPECT_EQ(wrapLines(font, "Defeat every", false, size, 5), (std::vector<std::string_view>{"Defeat", "every"}));
    EXPECT_EQ(wrapLines(font, "LEVEL\nCOMPLETE", false, size, 1000),
              (std::vector<std::string_view>{"LEVEL", "COMPLETE"}));
    EXPECT_EQ(wrapLines(font, goal, false, size, 0), (std::vector<std::string_view>{goal}));
}

}  // namespace
}  // namespace rb::test
