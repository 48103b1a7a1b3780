// The game's own qsort, in place of the C library's, so that elements that
// compare equal end in the same order on every platform. Detour sorts the
// navigation mesh's polygons with qsort to build its bounding-volume tree, and
// Recast sorts contour holes and diagonals with it; where two keys are equal,
// glibc (the desktop: a merge sort) and musl (the browser build: smoothsort)
// leave them in different orders. The tree's order decides which of two
// polygons at the same distance a nearest-polygon query returns, so an enemy
// fleeing off the mesh took a different path on each platform.
//
// A stable sort has one answer, whatever the algorithm: the one glibc's merge
// sort gives. Like float_functions.cpp, this definition takes the place of the
// library's for the whole program, Debian's Detour and Recast included.
//
// No <cstdlib> here: its declaration would clash with this definition.
#include <cstddef>
#include <cstring>
#include <new>

namespace {

using Compare = int (*)(const void*, const void*);

// Sorts n elements at `base` using `tmp` (room for n elements); on equal keys
// the earlier element stays first.
void mergeSort(unsigned char* base, size_t n, size_t size, Compare cmp, unsigned char* tmp) {
    if (n < 2) return;
    const size_t left = n / 2;
    unsigned char* right = base + left * size;
    mergeSort(base, left, size, cmp, tmp);
    mergeSort(right, n - left, size, cmp, tmp);
    const unsigned char *a = base, *aEnd = right, *b = right, *bEnd = base + n * size;
    unsigned char* out = tmp;
    while (a < aEnd && b < bEnd) {
        const unsigned char*& from = cmp(a, b) <= 0 ? a : b;
        std::memcpy(out, from, size);
        from += size;
        out += size;
    }
    std::memcpy(out, a, size_t(aEnd - a));
    out += aEnd - a;
    std::memcpy(out, b, size_t(bEnd - b));
    std::memcpy(base, tmp, n * size);
}

// Without memory for the merge: insertion sort, just as stable.
void insertionSort(unsigned char* base, size_t n, size_t size, Compare cmp) {
    unsigned char held[256];
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i; j > 0 && cmp(base + (j - 1) * size, base + j * size) > 0; --j)
            for (size_t done = 0; done < size; done += sizeof held) {  // swap, a piece at a time
                size_t part = size - done < sizeof held ? size - done : sizeof held;
                std::memcpy(held, base + (j - 1) * size + done, part);
                std::memcpy(base + (j - 1) * size + done, base + j * size + done, part);
                std::memcpy(base + j * size + done, held, part);
            }
}

}  // namespace

extern "C" void qsort(void* base, size_t n, size_t size, Compare cmp) {
    if (n < 2 || size == 0) return;
    auto* bytes = static_cast<unsigned char*>(base);
    if (unsigned char* tmp = new (std::nothrow) unsigned char[n * size]) {
        mergeSort(bytes, n, size, cmp, tmp);
        delete[] tmp;
    } else {
        insertionSort(bytes, n, size, cmp);
    }
}
