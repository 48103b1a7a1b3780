#pragma once
// Small pictures for the UI (weapon, diamond and enemy icons): PNG files of
// the content folder, read through stb_image and packed into one RGBA
// texture of square cells, so the whole UI stays one batch. A UI image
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

    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    // True once after new cells were filled: the texture needs uploading.
    bool takeChanged();
    const std::string& lastError() const { return m_error; }
    int count() const { return m_used; }

private:
    std::unordered_map<std::string, int> m_slots;  // -1 for refused files
    std::vector<uint8_t> m_pixels = std::vector<uint8_t>(size_t(kSize) * kSize * 4, 0);
    int m_used = 0;
    bool m_changed = false;
    std::string m_error;
};

}  // namespace rb
