#pragma once
// The presentation fixture with the game's shipped animations and sounds in
// its scratch content folder, for the tests of those files.
#include <filesystem>

#include "tests/engine/presentation_support.h"

namespace rb::test {

class ShippedMedia : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        namespace fs = std::filesystem;
        // Copies, not links: the content folder refuses links that lead out of it.
        for (const char* dir : {"animations", "sounds"})
            fs::copy(sourceDir() + "/content/" + dir, root / dir, fs::copy_options::recursive);
    }
};

}  // namespace rb::test
