// The preferences file: whatever it holds, opening it and saving a value
// never loses it: a file that is refused is kept whole beside it, one that is
// read keeps every value it held.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/preferences.h"

namespace fs = std::filesystem;

static std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = fs::temp_directory_path() / ("rb_fuzz_prefs_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    rb::Preferences prefs;
    bool read = prefs.open(file.string());
    if (!read && readAll(dir / "prefs.json.corrupt") != bytes) std::abort();  // refused, yet not kept
    auto before = prefs.values();
    prefs.setInt("fuzz", 1);
    rb::Preferences again;
    if (!again.open(file.string())) std::abort();  // what we wrote must read back
    for (auto& [k, v] : before)
        if (k != "fuzz" && again.getInt(k, v + 1) != v) std::abort();
    if (again.getInt("fuzz", 0) != 1) std::abort();
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(dir)) entries += e.path().filename() != "prefs.json.corrupt";
    if (entries != 1) std::abort();  // no temporary file left behind
    fs::remove_all(dir);
    return 0;
}
