/*
 * Turns image files into numbered cells of an icon texture and hands the new pixels over for
 * upload. On first sight of a sprite, slotOf decodes it, claims the next cell and queues its
 * pixels; takeFilled later empties that queue, so its caller has to upload what it gets. uvOf
 * needs only the slot number, which it splits into column and row just as slotOf did when placing
 * the cell.
 */
#include "engine/render/icon_atlas.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/math_types.h"
#include "engine/scene/content.h"

namespace rb {

bool IconAtlas::isIconSprite(const std::string& sprite) {
    return sprite.size() > 4 && sprite.compare(sprite.size() - 4, 4, ".png") == 0;
}

int IconAtlas::slotOf(const std::string& sprite, const Content& content) {
    if (auto it = m_slots.find(sprite); it != m_slots.end()) return it->second;
    // Stored as -1 before loading, so each early return below leaves the refusal remembered and
    // the file is not read again.
    int& slot = m_slots[sprite];
    slot = -1;
    auto refuse = [&](const std::string& why) {
        m_error = sprite + ": " + why;
        return -1;
    };
    if (m_used >= kColumns * kColumns) return refuse("no room left in the icon atlas");
    std::string bytes;
    try {
        bytes = content.readText(sprite);
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> img(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &channels, 4),
        stbi_image_free);
    if (!img) return refuse(std::string("not a readable image (") + stbi_failure_reason() + ")");
    if (w > kCell || h > kCell)
        return refuse("is " + std::to_string(w) + " x " + std::to_string(h) + ", larger than an icon cell (" +
                      std::to_string(kCell) + ")");
    slot = m_used++;
    // Centred in its cell, the rest clear; rows stored bottom first, as the
    // texture's v runs up.
    Cell& cell = m_filled.emplace_back();
    cell.slot = slot;
    cell.x = (slot % kColumns) * kCell;
    cell.y = (slot / kColumns) * kCell;
    cell.pixels.assign(size_t(kCell) * kCell * 4, 0);
    // A 64 x 32 picture gets cx 32 and cy 48; the size check above keeps both from going negative.
    const int cx = (kCell - w) / 2, cy = (kCell - h) / 2;
    for (int y = 0; y < h; ++y) {
        uint8_t* dst = cell.pixels.data() + (size_t(cy + y) * kCell + size_t(cx)) * 4;
        std::memcpy(dst, img.get() + size_t(h - 1 - y) * size_t(w) * 4, size_t(w) * 4);
    }
    return slot;
}

// Slot 10 is column 2, row 1, which gives uv0 (0.25, 0.125) and uv1 (0.375, 0.25).
void IconAtlas::uvOf(int slot, vec2& uv0, vec2& uv1) const {
    const float cell = 1.f / float(kColumns);
    uv0 = vec2(float(slot % kColumns), float(slot / kColumns)) * cell;
    uv1 = uv0 + vec2(cell);
}

std::vector<IconAtlas::Cell> IconAtlas::takeFilled() {
    std::vector<Cell> out;
    out.swap(m_filled);
    return out;
}

}  // namespace rb
