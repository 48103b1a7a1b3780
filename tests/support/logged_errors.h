#pragma once
// "This run logged no error": the log lines that mean something went wrong,
// whatever the test is about. A null reference or an exception that ended a
// callback, a scene or template that failed to load or spawn, an animator
// trigger or a named operation that does not exist.
#include <string>
#include <vector>

namespace rb::test {

inline bool isErrorLine(const std::string& traceLine) {
    static const char* const kMarkers[] = {"NullReferenceException", "Exception in",    "Scene not loaded",
                                           "Spawn failed",           "unknown trigger", "no such operation"};
    if (traceLine.find("\"kind\":\"log\"") == std::string::npos) return false;
    for (const char* m : kMarkers)
        if (traceLine.find(m) != std::string::npos) return true;
    return false;
}

// The error lines of a collected trace, for an assertion that names them.
inline std::vector<std::string> loggedErrors(const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    for (const auto& l : trace)
        if (isErrorLine(l)) out.push_back(l);
    return out;
}

}  // namespace rb::test
