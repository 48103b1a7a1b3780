#pragma once
// The key-value preferences store: integer keys kept in one small JSON file.
// Every write replaces the file atomically (temporary file, flush, sync,
// rename), so a crash or a full disk leaves the previous file whole; each
// writer uses a temporary file of its own, held locked until renamed, so
// several games on one file never see it empty, and the temporary files of a
// game stopped mid-save (which nobody holds) are removed at the next start.
// A corrupt file is reported, moved aside and replaced by defaults. A file
// that cannot be read (a permission), a path that is not a regular file (a
// folder, a device) and a link that loops are never touched: the values are
// kept in memory for the run. A path that is a link reads and replaces the
// file the link leads to (created if it is not there yet); the link stays.
#include <functional>
#include <map>
#include <string>

namespace rb {

class Preferences {
public:
    // Default location: $XDG_DATA_HOME/roombrawl/prefs.json, else ~/.local/share/roombrawl/prefs.json.
    static std::string defaultPath();

    // Empty path: kept in memory only (tests). Returns false when the file was
    // unreadable, corrupt, not a regular file or a looping link (the message
    // goes to `log`).
    bool open(const std::string& path);
    void setLog(std::function<void(const std::string&)> log) { m_log = std::move(log); }
    void setWriteHook(std::function<void(const std::string&, int)> hook) { m_onWrite = std::move(hook); }

    bool hasKey(const std::string& key) const { return m_values.count(key) != 0; }
    int getInt(const std::string& key, int fallback = 0) const;
    // Stores and writes the file; returns false (and logs) when the write failed,
    // in which case the value is still kept for this run.
    bool setInt(const std::string& key, int value);
    void deleteAll();
    const std::string& path() const { return m_path; }
    const std::map<std::string, int>& values() const { return m_values; }

private:
    bool save();
    void report(const std::string& msg) const {
        if (m_log) m_log(msg);
    }
    std::string m_path;
    std::string m_target;       // m_path with its links followed: the file read and replaced
    bool m_memoryOnly = false;  // the path is not ours to write: nothing goes to disk
    std::map<std::string, int> m_values;
    std::function<void(const std::string&)> m_log;
    std::function<void(const std::string&, int)> m_onWrite;
};

}  // namespace rb
