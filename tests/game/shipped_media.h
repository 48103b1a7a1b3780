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
        for (const char* dir : {"animations", "sounds"})
            fs::create_directory_symlink(fs::absolute(sourceDir() + "/content/" + dir), root / dir);
    }
};

}  // namespace rb::test
