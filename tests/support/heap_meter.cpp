/*
 * Replaces the global operator new and delete so the bytes held through them can be counted. The
 * new forms allocate and count through take, the delete forms subtract and free through give. They
 * share atomic totals, so a caller marks first, does its work, then reads the peak.
 */
#include "tests/support/heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace rb::test {
namespace {

std::atomic<size_t> g_held{0}, g_peak{0}, g_mark{0};

void count(void* p) {
    // fetch_add returns the total before the addition, hence the second addition. The usable size
    // is counted, not the requested one, because give can ask for it again from the pointer alone.
    const size_t held = g_held.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    for (size_t peak = g_peak.load(std::memory_order_relaxed);
         held > peak && !g_peak.compare_exchange_weak(peak, held, std::memory_order_relaxed);) {}
}

void* take(size_t size, size_t align, bool nothrow) {
    // malloc(0) may return null, which would be taken for a failed allocation below.
    if (size == 0) size = 1;
    // aligned_alloc gets a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 * 64
    // = 128.
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                : std::malloc(size);
    if (!p) {
        if (nothrow) return nullptr;
        throw std::bad_alloc();
    }
    count(p);
    return p;
}

void give(void* p) {
    if (!p) return;
    g_held.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

void markHeapPeak() {
    g_mark = g_held.load();
    g_peak = g_mark.load();
}

// With 1000 bytes held at the mark, a rise to 1500 and a fall to 1200, this gives 500.
size_t heapPeakSinceMark() { return g_peak.load() - g_mark.load(); }

}  // namespace rb::test

// Every form of the global operator new and delete, so that each block is
// taken and given back by the same pair (AddressSanitizer checks the pairs).
void* operator new(size_t size) { return rb::test::take(size, 0, false); }
void* operator new[](size_t size) { return rb::test::take(size, 0, false); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return rb::test::take(size, 0, true); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return rb::test::take(size, 0, true); }
void* operator new(size_t size, std::align_val_t a) { return rb::test::take(size, size_t(a), false); }
void* operator new[](size_t size, std::align_val_t a) { return rb::test::take(size, size_t(a), false); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return rb::test::take(size, size_t(a), true);
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return rb::test::take(size, size_t(a), true);
}
void operator delete(void* p) noexcept { rb::test::give(p); }
void operator delete[](void* p) noexcept { rb::test::give(p); }
// The size passed in is not needed, since give asks the allocator for it.
void operator delete(void* p, size_t) noexcept { rb::test::give(p); }
void operator delete[](void* p, size_t) noexcept { rb::test::give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { rb::test::give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { rb::test::give(p); }
void operator delete(void* p, std::align_val_t) noexcept { rb::test::give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { rb::test::give(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { rb::test::give(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { rb::test::give(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { rb::test::give(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { rb::test::give(p); }
