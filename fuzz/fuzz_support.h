#pragma once
// What the content targets share: one engine with every engine and game type
// registered, quiet, over a scratch copy of the shipped content folder (so
// templates, sounds and animations referenced by an input resolve), and the
// one file each input is written to before the loader reads it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/register_engine.h"
#include "engine/scene/content.h"
#include "game/register_game.h"

namespace rb::fuzz {

namespace fs = std::filesystem;

// The relative path every input is read from.
inline const char* kInputPath = "fuzz/input.json";

class FuzzWorld {
public:
    static FuzzWorld& get() {
        static FuzzWorld world;
        return world;
    }
    Engine& engine() { return m_engine; }
    Content& content() { return m_engine.content(); }
    const fs::path& root() const { return m_root; }

    // Writes the input where the loaders read it and forgets what they read
    // before, so every input is read afresh.
    void put(const uint8_t* data, size_t size, const char* relative = kInputPath) {
        std::ofstream(m_root / relative, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), std::streamsize(size));
        content().forgetLoaded();
    }

private:
    FuzzWorld() {
        m_root = fs::temp_directory_path() / ("rb_fuzz_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::copy(RB_SOURCE_DIR "/content", m_root, fs::copy_options::recursive);
        fs::create_directories(m_root / "fuzz");
        m_engine.setQuiet(true);
        registerEngineTypes(m_engine);
        registerGameTypes(m_engine.registry());
        m_engine.content().setRoot(m_root.string());
        m_engine.prefs().open("");
    }
    ~FuzzWorld() {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    Engine m_engine;
    fs::path m_root;
};

}  // namespace rb::fuzz
