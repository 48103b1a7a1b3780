#pragma once
// A content folder of a test's own in a fresh temporary directory, removed at
// the end: files the test writes, and the shipped folders it links in.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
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
    // Links content/<dir> of the repository in, as it ships.
    void linkShipped(const char* dir) const {
        std::filesystem::create_directory_symlink(std::filesystem::absolute(sourceDir() + "/content/" + dir),
                                                  std::filesystem::path(m_root) / dir);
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
