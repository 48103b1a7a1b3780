#pragma once
// Reading the running scene again while a level is being written: the window
// does it when one of the scene's files changes on disk (the scene file, its
// templates, assets) and on F5, keeping the camera's view.
#include <filesystem>
#include <map>
#include <string>

namespace rb {

class Engine;

// The modification times of the active scene's files.
class SceneWatch {
public:
    // Takes the times of the files the active scene was read from.
    void look(Engine& engine);
    // Whether a file has changed (or gone) since the last look.
    bool changed(Engine& engine) const;

private:
    std::map<std::string, std::filesystem::file_time_type> m_times;
};

// Reads the active scene again from its files (templates and assets too) and
// enters it, the camera's pose, field of view and the rig's zoom kept. On a
// file that fails to load the scene runs on; `message` says which happened.
bool reloadScene(Engine& engine, std::string& message);

}  // namespace rb
