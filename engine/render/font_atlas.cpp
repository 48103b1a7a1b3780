/*
 * Bakes a regular and a bold face into one single-channel atlas and answers glyph and width
 * queries from the result. build() reads the files, packs both faces and fills the glyph tables,
 * whose order slot() must match. Text is then walked with nextCodepoint, and each code point goes
 * through glyph() to its entry. Measures are in baked pixels, so callers scale them by their size
 * over pixelHeight().
 */
#include "engine/render/font_atlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace rb {

namespace {

constexpr int kAtlasSize = 1024;
constexpr float kBakeHeight = 56.f;  // large enough to stay crisp on big titles
constexpr int kFirst[2] = {32, 160};
constexpr int kCount[2] = {95, 96};

// Maps a code point to its place in the glyph table: the first range fills 0 to 94, the second 95
// to 190. For example 233 gives 73 + 95 = 168. Code points outside both ranges share the slot of
// '?', 31.
int slot(uint32_t cp) {
    if (cp >= 32 && cp < 127) return int(cp - 32);
    if (cp >= 160 && cp < 256) return int(cp - 160) + kCount[0];
    return '?' - 32;
}

// Takes the first candidate that opens and holds more than 1024 bytes; shorter files are passed
// over. On failure `out` may still hold the bytes of a rejected file.
bool readFile(const std::vector<std::string>& candidates, std::vector<unsigned char>& out) {
    for (const std::string& path : candidates) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (out.size() > 1024) return true;
    }
    return false;
}

}  // namespace

// Needs i < s.size(). The lead byte is consumed first, so a caller's loop moves on even over bad
// input. A broken sequence returns '?' and leaves `i` on the byte that did not fit, which is read
// next as a new start. Bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return '?';
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

std::vector<std::string> FontAtlas::defaultRegular(const std::string& contentRoot) {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", contentRoot + "/fonts/DejaVuSans.ttf"};
}

std::vector<std::string> FontAtlas::defaultBold(const std::string& contentRoot) {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", contentRoot + "/fonts/DejaVuSans-Bold.ttf"};
}

bool FontAtlas::build(const std::vector<std::string>& regular, const std::vector<std::string>& bold,
                      std::string& error) {
    std::vector<unsigned char> faces[2];
    if (!readFile(regular, faces[0])) {
        error = "no font file found (install fonts-dejavu-core)";
        return false;
    }
    // Without a bold file the regular face is packed twice, so both glyph tables are filled either
    // way.
    if (!readFile(bold, faces[1])) faces[1] = faces[0];

    m_width = m_height = kAtlasSize;
    m_pixels.assign(size_t(m_width) * size_t(m_height), 0);
    stbtt_pack_context pc;
    // Stride 0 means tightly packed rows; the padding of 2 texels keeps filtered lookups from
    // picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pc, m_pixels.data(), m_width, m_height, 0, 2, nullptr)) {
        error = "cannot start packing the font atlas";
        m_pixels.clear();
        m_glyphs[0].clear();
        return false;
    }
    stbtt_PackSetOversampling(&pc, 1, 1);
    for (int f = 0; f < 2; ++f) {
        std::vector<stbtt_packedchar> chars(size_t(kCount[0] + kCount[1]));
        stbtt_pack_range ranges[kRanges];
        for (int r = 0; r < kRanges; ++r) {
            ranges[r] = {};
            ranges[r].font_size = kBakeHeight;
            ranges[r].first_unicode_codepoint_in_range = kFirst[r];
            ranges[r].num_chars = kCount[r];
            // Both ranges write into one array, the second right after the first, which is the
            // layout slot() counts on.
            ranges[r].chardata_for_range = chars.data() + (r == 0 ? 0 : kCount[0]);
        }
        if (!stbtt_PackFontRanges(&pc, faces[f].data(), 0, ranges, kRanges)) {
            error = "the font atlas is too small";
            stbtt_PackEnd(&pc);
            m_pixels.clear();
            // The regular table may already be filled when the bold face fails. ready() looks at
            // this table alone, so it has to be emptied.
            m_glyphs[0].clear();
            return false;
        }
        m_glyphs[f].resize(chars.size());
        for (size_t i = 0; i < chars.size(); ++i) {
            const stbtt_packedchar& c = chars[i];
            Glyph& g = m_glyphs[f][i];
            g.uv0 = vec2(c.x0, c.y0) / float(kAtlasSize);
            g.uv1 = vec2(c.x1, c.y1) / float(kAtlasSize);
            g.off0 = vec2(c.xoff, c.yoff);
            g.off1 = vec2(c.xoff2, c.yoff2);
            g.advance = c.xadvance;
        }
        if (f == 0) {
            float a, d, g;
            stbtt_GetScaledFontVMetrics(faces[0].data(), 0, kBakeHeight, &a, &d, &g);
            m_ascent = a;
            // stb_truetype gives the descent as a negative number; it is stored positive so that
            // lineHeight() can add it. These metrics come from the regular face and serve bold
            // text too.
            m_descent = -d;
            m_lineGap = g;
        }
    }
    stbtt_PackEnd(&pc);
    m_pixelHeight = kBakeHeight;
    return true;
}

const FontAtlas::Glyph& FontAtlas::glyph(uint32_t cp, bool bold) const {
    // An entry with zero size and zero advance, returned before a successful build, so measuring
    // text then gives 0.
    static const Glyph none;
    const auto& g = m_glyphs[bold ? 1 : 0];
    size_t s = size_t(slot(cp));
    return s < g.size() ? g[s] : none;
}

float FontAtlas::lineWidth(std::string_view line, bool bold) const {
    float w = 0;
    for (size_t i = 0; i < line.size();) {
        uint32_t cp = nextCodepoint(line, i);
        if (cp == '\n') break;
        w += glyph(cp, bold).advance;
    }
    return w;
}

std::vector<uint8_t> FontAtlas::halved(const std::vector<uint8_t>& pixels, int w, int h) {
    // Sides round down but stay at least 1. A width of 5 gives 2 texels, from columns 0-1 and 2-3.
    // With a width of 1 the min() below reads column 0 twice.
    const int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
    std::vector<uint8_t> out(size_t(hw) * size_t(hh));
    for (int y = 0; y < hh; ++y) {
        const uint8_t* r0 = pixels.data() + size_t(std::min(2 * y, h - 1)) * size_t(w);
        const uint8_t* r1 = pixels.data() + size_t(std::min(2 * y + 1, h - 1)) * size_t(w);
        for (int x = 0; x < hw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            out[size_t(y) * size_t(hw) + size_t(x)] = uint8_t((r0[x0] + r0[x1] + r1[x0] + r1[x1] + 2) / 4);
        }
    }
    return out;
}

}  // namespace rb
