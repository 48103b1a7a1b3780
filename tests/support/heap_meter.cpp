#include "tests/support/heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace rb::test {
namespace {

std::atomic<size_t> g_held{0}, g_peak{0}, g_mark{0};

void* take(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    size_t held = g_held.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    for (size_t peak = g_peak.load(std::memory_order_relaxed);
         held > peak && !g_peak.compare_exchange_weak(peak, held, std::memory_order_relaxed);) {
    }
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

size_t heapPeakSinceMark() { return g_peak.load() - g_mark.load(); }

}  // namespace rb::test

void* operator new(size_t size) { return rb::test::take(size); }
void* operator new[](size_t size) { return rb::test::take(size); }
void operator delete(void* p) noexcept { rb::test::give(p); }
void operator delete[](void* p) noexcept { rb::test::give(p); }
void operator delete(void* p, size_t) noexcept { rb::test::give(p); }
void operator delete[](void* p, size_t) noexcept { rb::test::give(p); }
