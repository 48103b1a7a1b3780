/*
 * Builds an ordered list of possible content folders and picks the first that holds build.json.
 * The binary's path, read from the system or made from argv0, yields two of the candidates; when
 * it is empty those two are left out.
 */
#include "app/content_location.h"

#include <filesystem>

namespace rb {

namespace fs = std::filesystem;

std::vector<std::string> contentCandidates(const std::string& program, const std::string& currentFolder) {
    std::vector<std::string> out;
    out.push_back((fs::path(currentFolder) / "content").string());
    if (!program.empty()) {
        fs::path bin = fs::path(program).parent_path();
        // For /opt/game/build/roombrawl, bin is /opt/game/build and this gives /opt/game/content.
        out.push_back((bin.parent_path() / "content").lexically_normal().string());
        out.push_back((bin.parent_path() / "share/roombrawl/content").lexically_normal().string());
    }
#ifdef RB_INSTALLED_CONTENT
    out.push_back(RB_INSTALLED_CONTENT);
#endif
    return out;
}

std::string findContentFolder(const std::string& program, const std::string& currentFolder) {
    std::error_code ec;
    // The error code makes a candidate that cannot be examined count as not found instead of
    // throwing.
    for (const std::string& c : contentCandidates(program, currentFolder))
        if (fs::is_regular_file(fs::path(c) / "build.json", ec)) return c;
    return "content";
}

std::string programPath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
    fs::path given = fs::absolute(argv0 ? argv0 : "", ec);
    // An empty result is allowed: contentCandidates then skips the folders beside the binary.
    return ec ? std::string() : given.string();
}

}  // namespace rb
