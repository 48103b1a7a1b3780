#pragma once
// Text glyphs baked once into a single-channel texture with stb_truetype
// (DejaVu Sans, regular and bold, Latin-1). Both the UI texts and the 3D
// labels are drawn from it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math_types.h"

namespace rb {

class FontAtlas {
public:
    struct Glyph {
        vec2 uv0{0.f}, uv1{0.f};    // atlas rectangle
        vec2 off0{0.f}, off1{0.f};  // quad corners from the pen on the baseline, pixels, y down
        float advance = 0.f;
    };

    // Bakes the first readable font file of each list (bold falls back to
    // the regular face). False with a message when no font can be read.
    bool build(const std::vector<std::string>& regular, const std::vector<std::string>& bold, std::string& error);
    bool ready() const { return !m_glyphs[0].empty(); }

    // The glyph of a code point ('?' for one outside the baked ranges).
    const Glyph& glyph(uint32_t codepoint, bool bold) const;
    float pixelHeight() const { return m_pixelHeight; }  // the baked size
    float ascent() const { return m_ascent; }            // above the baseline, baked pixels
    float descent() const { return m_descent; }          // below the baseline (positive)
    float lineHeight() const { return m_ascent + m_descent + m_lineGap; }
    // Width of one line of text in baked pixels.
    float lineWidth(std::string_view line, bool bold) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    // Frees the pixels once they are in a texture; the glyphs stay.
    void dropPixels() { std::vector<uint8_t>().swap(m_pixels); }

    // The font files looked for: the system's DejaVu, then a copy under content/fonts.
    static std::vector<std::string> defaultRegular(const std::string& contentRoot);
    static std::vector<std::string> defaultBold(const std::string& contentRoot);

    // The next smaller mipmap level of a one-channel picture of w x h: each
    // texel the rounded mean of the 2 x 2 it covers (a side of one texel
    // is repeated). Done here because the software GL driver's own
    // mipmap pass compiles a shader at start-up, some 50 ms.
    static std::vector<uint8_t> halved(const std::vector<uint8_t>& pixels, int w, int h);

private:
    static constexpr int kRanges = 2;  // printable ASCII and Latin-1
    std::vector<Glyph> m_glyphs[2];    // regular, bold: indexed by slot()
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
    float m_pixelHeight = 0, m_ascent = 0, m_descent = 0, m_lineGap = 0;
};

// Decodes the UTF-8 code point at `i` and moves past it (bad bytes read as '?').
uint32_t nextCodepoint(std::string_view s, size_t& i);

}  // namespace rb
