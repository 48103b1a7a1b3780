#pragma once
// The bytes a test binary holds through operator new, and the most it held
// since a mark: what a load costs in memory, counted rather than guessed
// from the process's size. (tests/support/heap_meter.cpp replaces the global
// operator new and delete of the binary that links it.)
#include <cstddef>

namespace rb::test {

// Starts a new peak at the bytes held now.
void markHeapPeak();
// The most bytes held at once since the mark, beyond those held at the mark.
size_t heapPeakSinceMark();

}  // namespace rb::test
