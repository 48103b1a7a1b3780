#pragma once
// A content folder of a test's own in a fresh temporary directory, removed at
// the end: files the test writes, and the shipped folders it copies in.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/test_support.h"

namespace rb::test {

class ScratchContent {
public:
    ScratchContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rb-content-XXXXXX").string();
        m_root = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchContent() {
        std::error_code ec;
        if (!m_root.empty()) std::filesystem::remove_all(m_root, ec);
    }
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    const std::string& root() const { return m_root; }
    // Copies content/<dir> of the repository in, as it ships (a link would
    // lead out of the content folder, which the loader refuses).
    void copyShipped(const char* dir) const {
        std::filesystem::copy(std::filesystem::absolute(sourceDir() + "/content/" + dir),
                              std::filesystem::path(m_root) / dir, std::filesystem::copy_options::recursive);
    }
    // What a level written by hand plays with: the shipped templates,
    // animations, images, sounds, sound list and looks, and a level list
    // without a count, which then is the build list's.
    void copyShippedKit() const {
        for (const char* dir : {"templates", "animations", "sounds", "images"}) copyShipped(dir);
        for (const char* asset : {"assets/sounds.json", "assets/looks.json"}) {
            std::ifstream in(sourceDir() + "/content/" + asset);
            std::stringstream text;
            text << in.rdbuf();
            write(asset, text.str());
        }
        write("assets/levels.json", R"({"type": "LevelAsset"})");
    }
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = std::filesystem::path(m_root) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

private:
    std::string m_root;
};

}  // namespace rb::test
