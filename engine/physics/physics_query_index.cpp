// The indexes behind the queries: each layer's colliders in creation order
// with their broad-phase bounds packed alongside (sphere overlaps walk them),
// and a grid of them over x and z (rays walk it).
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace rb {

// Groups the colliders by layer and packs their bounds so that queries scan plain arrays. When
// layerListsDirty is set, the next indexFor call rebuilds the layer lists; it then finds or makes
// the index for the asked mask and refreshes that index if its step or sync count is out of date.
// A refresh clears the grid's built flag, and buildRayGrid reads the packed bounds and the extent,
// so it must run after the refresh.
const btCollisionObject* ColliderEntry::boundsObject() const {
    return object ? object.get() : (body ? body->body.get() : nullptr);
}

void PhysicsWorld::Impl::rebuildLayerLists() {
    layerListsDirty = false;
    for (auto& l : byLayer) {
        l.entries.clear();
        l.boundsStep = -1;
    }
    // An entry without an object of its own is listed only if it is a child of a body's compound.
    for (auto& e : colliders)
        if (e && e->shape && (e->object || e->childIndex >= 0))
            byLayer[std::clamp(e->layer, 0, 31)].entries.push_back(e.get());
    for (auto& l : byLayer)
        std::sort(l.entries.begin(), l.entries.end(),
                  [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    // The cached masks hold raw entry pointers and the choice of filled layers, both out of date
    // once the lists change.
    byMask.clear();
}

// Returns null when none of the asked layers holds an entry; that answer is cached too, until the
// next rebuild.
LayerIndex* PhysicsWorld::Impl::indexFor(uint32_t layerMask) {
    if (layerListsDirty) rebuildLayerLists();
    LayerIndex* index = nullptr;
    auto known = std::find_if(byMask.begin(), byMask.end(), [&](const MaskIndex& k) { return k.mask == layerMask; });
    if (known != byMask.end()) {
        index = known->index;
    } else {
        MaskIndex& k = byMask.emplace_back();
        k.mask = layerMask;
        uint32_t used = 0;  // the asked layers that hold anything
        // Each round drops the lowest set bit. For mask 0b1100 with only layer 3 filled, used
        // becomes 0b1000 and the layer's own index is shared instead of a merged copy.
        for (uint32_t bits = layerMask; bits; bits &= bits - 1)
            if (!byLayer[std::countr_zero(bits)].entries.empty()) used |= bits & (~bits + 1);
        if (std::popcount(used) == 1) {
            k.index = &byLayer[std::countr_zero(used)];
        } else if (used) {
            // The merged index lives on the heap, so the pointer to it stays good when byMask
            // grows.
            k.merged = std::make_unique<LayerIndex>();
            for (uint32_t bits = used; bits; bits &= bits - 1) {
                const auto& l = byLayer[std::countr_zero(bits)].entries;
                k.merged->entries.insert(k.merged->entries.end(), l.begin(), l.end());
            }
            std::sort(k.merged->entries.begin(), k.merged->entries.end(),
                      [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
            k.index = k.merged.get();
        }
        index = k.index;
    }
    if (index && (index->boundsStep != steps || index->boundsSync != syncedChangeCount)) refreshLayerBounds(*index);
    return index;
}

// Bounds are stored in blocks of B entries, as six rows of B floats: min x, y, z, then max x, y,
// z. If B were 8, entry 10 would be lane 2 of block 1, with its min x at 48 + 2 = 50 and its max x
// at 74.
void PhysicsWorld::Impl::refreshLayerBounds(LayerIndex& l) {
    constexpr size_t B = LayerIndex::kBlock;
    constexpr float kFar = 1e30f;
    l.boundsStep = steps;
    l.boundsSync = syncedChangeCount;
    l.grid.built = false;
    const size_t blocks = (l.entries.size() + B - 1) / B;
    l.bounds.resize(blocks * 6 * B);
    l.flags.resize(l.entries.size());
    l.colliders.resize(l.entries.size());
    btVector3 lo(kFar, kFar, kFar), hi(-kFar, -kFar, -kFar);
    // Runs past the last entry to the end of its block, so that the spare lanes hold empty bounds
    // and whole blocks can be tested.
    for (size_t i = 0; i < blocks * B; ++i) {
        float* row = &l.bounds[(i / B) * 6 * B + i % B];
        const ColliderEntry* e = i < l.entries.size() ? l.entries[i] : nullptr;
        const btCollisionObject* o = e ? e->boundsObject() : nullptr;
        const btBroadphaseProxy* h = o ? o->getBroadphaseHandle() : nullptr;
        for (int k = 0; k < 3; ++k) {
            // No sphere reaches empty bounds.
            row[k * B] = h ? float(h->m_aabbMin[k]) : kFar;
            row[(3 + k) * B] = h ? float(h->m_aabbMax[k]) : -kFar;
        }
        if (h) {
            lo.setMin(h->m_aabbMin);
            hi.setMax(h->m_aabbMax);
        }
        if (!e) continue;
        int type = e->shape->getShapeType();
        bool closedForm =
            type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
        // The closed form flag covers just the types for which rayShape gives an answer other than
        // -1.
        l.flags[i] = uint8_t((h ? LayerIndex::kPlaced : 0) | (e->trigger ? LayerIndex::kTrigger : 0) |
                             (closedForm ? LayerIndex::kClosedForm : 0));
        l.colliders[i] = e->c;
    }
    l.lo = lo;
    l.hi = hi;
}

// A counting sort in two passes: the first counts the entries of each cell, the second writes
// their indices, so that cell c owns items[start[c]] up to items[start[c + 1]].
void PhysicsWorld::Impl::buildRayGrid(LayerIndex& l) {
    constexpr size_t B = LayerIndex::kBlock;
    LayerIndex::Grid& g = l.grid;
    g.built = true;
    const size_t n = l.entries.size();
    g.seen.assign(n, 0);
    g.ray = 0;
    g.wide.clear();
    // Cells of about one entry each over the entries' extent, at most 128 a side.
    float w = std::max(float(l.hi.x() - l.lo.x()), 1e-3f), d = std::max(float(l.hi.z() - l.lo.z()), 1e-3f);
    if (!(w < 1e20f && d < 1e20f)) w = d = 1e-3f;  // nothing placed
    // For 100 entries over 100 by 25 units the cell is sqrt(25) = 5, giving 21 by 6 cells. The
    // divisions by 128 take over when the extent is long or crowded.
    g.cell = std::max({std::sqrt(w * d / float(std::max<size_t>(n, 1))), w / 128.f, d / 128.f, 1e-3f});
    g.x0 = float(l.lo.x());
    g.z0 = float(l.lo.z());
    g.nx = std::clamp(int(w / g.cell) + 1, 1, 129);
    g.nz = std::clamp(int(d / g.cell) + 1, 1, 129);
    const size_t cells = size_t(g.nx) * size_t(g.nz);
    // The cells each entry's bounds cover, a little widened so that a ray that
    // meets the bounds on a cell's edge finds it in either cell (the bounds lie
    // inside the grid, so the cell numbers are never below zero but by the pad).
    const float pad = g.cell * 1e-3f, inv = 1.f / g.cell;
    constexpr int kWideCells = 16;
    g.spans.resize(n);
    g.start.assign(cells + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        const float* b = &l.bounds[i / B * 6 * B + i % B];
        auto& sp = g.spans[i];
        // An inverted span makes the loops of both passes run zero times, so a skipped entry is in
        // no cell.
        sp = {0, -1, 0, -1};
        if (!(b[0] <= b[3 * B] && b[2 * B] <= b[5 * B])) continue;  // empty bounds
        sp[0] = std::clamp(int((b[0] - pad - g.x0) * inv), 0, g.nx - 1);
        sp[1] = std::clamp(int((b[3 * B] + pad - g.x0) * inv), 0, g.nx - 1);
        sp[2] = std::clamp(int((b[2 * B] - pad - g.z0) * inv), 0, g.nz - 1);
        sp[3] = std::clamp(int((b[5 * B] + pad - g.z0) * inv), 0, g.nz - 1);
        // A span of 4 by 4 cells still goes into the grid, but 5 by 4 goes to the wide list, which
        // caps the items at 16 per entry.
        if ((sp[1] - sp[0] + 1) * (sp[3] - sp[2] + 1) > kWideCells) {
            g.wide.push_back(uint32_t(i));
            sp[1] = sp[0] - 1;  // in no cell
            continue;
        }
        for (int z = sp[2]; z <= sp[3]; ++z)
            for (int x = sp[0]; x <= sp[1]; ++x) ++g.start[size_t(z) * size_t(g.nx) + size_t(x) + 1];
    }
    // Counts were stored one place up, so the running sum turns them into first slots: counts 2,
    // 0, 3 give starts 0, 2, 2, 5.
    for (size_t c = 0; c < cells; ++c) g.start[c + 1] += g.start[c];
    g.items.resize(g.start[cells]);
    // The second pass advances this copy and leaves start intact. Entries are visited in order, so
    // each cell keeps creation order.
    g.cursor.assign(g.start.begin(), g.start.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        const auto& sp = g.spans[i];
        for (int z = sp[2]; z <= sp[3]; ++z)
            for (int x = sp[0]; x <= sp[1]; ++x)
                g.items[g.cursor[size_t(z) * size_t(g.nx) + size_t(x)]++] = uint32_t(i);
    }
}

}  // namespace rb
