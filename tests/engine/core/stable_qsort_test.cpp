// The program's own qsort (engine/core/stable_qsort.cpp): sorted, equal keys
// in their first order, and the one every library of the process calls,
// Detour and Recast included.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace rb::test {
namespace {

struct Item {
    int key;
    int order;    // position before sorting
    char pad[40];  // an element wider than a word, like Detour's
};

int byKey(const void* a, const void* b) {
    int x = static_cast<const Item*>(a)->key, y = static_cast<const Item*>(b)->key;
    return x < y ? -1 : x > y ? 1 : 0;
}

TEST(StableQsort, SortsAndKeepsEqualKeysInTheirOrder) {
    uint32_t s = 7;
    for (int n : {0, 1, 2, 3, 17, 64, 1000}) {
        for (int keys : {1, 3, 1000}) {
            std::vector<Item> items(static_cast<size_t>(n));
            items.reserve(1);  // qsort takes no null array, not even of nothing
            for (int i = 0; i < n; ++i) {
                s = s * 1664525u + 1013904223u;
                items[size_t(i)] = Item{int(s >> 8) % keys, i, {}};
            }
            std::vector<Item> want = items;
            std::stable_sort(want.begin(), want.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
            std::qsort(items.data(), items.size(), sizeof(Item), byKey);
            for (size_t i = 0; i < items.size(); ++i) {
                ASSERT_EQ(items[i].key, want[i].key) << n << " items, " << keys << " keys, at " << i;
                ASSERT_EQ(items[i].order, want[i].order) << n << " items, " << keys << " keys, at " << i;
            }
        }
    }
}

// Were it the C library's, Detour would build its tree in another order in
// the browser build (musl) and the platforms would part again.
TEST(StableQsort, IsTheOneTheProcessLooksUp) {
    void* found = dlsym(RTLD_DEFAULT, "qsort");
    ASSERT_NE(found, nullptr);
    Dl_info info{}, self{};
    ASSERT_NE(dladdr(found, &info), 0);
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&byKey), &self), 0);
    EXPECT_STREQ(info.dli_fname, self.dli_fname) << "qsort comes from " << info.dli_fname;
}

}  // namespace
}  // namespace rb::test
