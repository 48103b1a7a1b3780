#pragma once
// Where the game's content folder is when --content does not say: the game
// runs from anywhere, not only from the folder that holds `content/`.
#include <string>
#include <vector>

namespace rb {

// The places looked at, in order: `content` in the current folder, the
// folder beside the binary's own folder (build/../content), and the installed
// data folder (<prefix>/share/roombrawl/content, found from the binary's
// <prefix>/bin, then the prefix it was built for).
std::vector<std::string> contentCandidates(const std::string& program, const std::string& currentFolder);

// The first candidate that holds a build list (build.json); "content" when none does.
std::string findContentFolder(const std::string& program, const std::string& currentFolder);

// The running binary's path (/proc/self/exe), else `argv0`.
std::string programPath(const char* argv0);

}  // namespace rb
