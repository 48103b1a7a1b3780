#pragma once
// Small pictures for the UI (weapon, diamond and enemy icons): PNG files of
// the content folder, read through stb_image and packed into one RGBA
// texture of square cells, so the whole UI stays one batch. Only the cells
// filled since the texture last took them are kept here, not the whole
// atlas (the texture has it). A UI image
// whose sprite names a .png file draws its cell; a file that cannot be used
// (missing, not a PNG, larger than a cell, the atlas full) is refused once,
// with its name and the reason, and the image draws as a plain round shape.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math_fwd.h"

namespace rb {

class Content;

class IconAtlas {
public:
    static constexpr int kCell = 128;   // pixels of a cell; smaller pictures are centred in it
    static constexpr int kColumns = 8;  // 8 x 8 cells
    static constexpr int kSize = kCell * kColumns;

    static bool isIconSprite(const std::string& sprite);

    // The cell of a sprite, loading it on first use; -1 when it was refused
    // (the reason is in `lastError`, logged once by the caller).
    int slotOf(const std::string& sprite, const Content& content);
    // Texture coordinates of a cell: bottom-left and top-right, v running up.
    void uvOf(int slot, vec2& uv0, vec2& uv1) const;

    struct Cell {
        int slot = 0;
        int x = 0, y = 0;             // its lower-left texel in the atlas
        std::vector<uint8_t> pixels;  // kCell x kCell RGBA, rows bottom first
    };
    // The cells filled since the last call, for the texture; then forgotten.
    std::vector<Cell> takeFilled();
    const std::string& lastError() const { return m_error; }
    int count() const { return m_used; }

private:
    std::unordered_map<std::string, int> m_slots;  // -1 for refused files
    std::vector<Cell> m_filled;
    int m_used = 0;
    std::string m_error;
};

}  // namespace rb
