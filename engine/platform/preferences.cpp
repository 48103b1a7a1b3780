#include "engine/platform/preferences.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace rb {

namespace fs = std::filesystem;

std::string Preferences::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A variable that is set but empty counts as unset; an empty base would put the file under the
    // root folder.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/roombrawl/prefs.json";
}

namespace {

// What stands at `path` when it is not a regular file, for the message; empty
// when it is one (or a link to one) or nothing is there.
std::string notAFile(const std::string& path) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    // A path whose status cannot be determined also gives an empty answer, leaving the problem to
    // the code that opens the file.
    if (ec || !fs::exists(st) || fs::is_regular_file(st)) return {};
    if (fs::is_directory(st)) return "a folder";
    return "not a regular file";
}

// The file a path names once its links are followed, link by link, so a link
// that leads nowhere yet still names the file to create. False for a link
// that loops (or a chain too long to be anything else).
bool followLinks(const std::string& path, std::string& target) {
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) {
            target = p.string();
            return true;
        }
        fs::path to = fs::read_symlink(p, ec);
        if (ec) return false;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return false;
}

// mkstemp's names: the file's name, a dot and six letters or digits.
bool isTemporaryOf(const std::string& name, const std::string& base) {
    if (name.size() != base.size() + 7 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
        return false;
    for (size_t i = base.size() + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// A writer holds its temporary file locked from creation to rename; one that
// nobody holds was left by a game that died mid-save.
bool removeIfStale(const fs::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat held = {};
    struct stat now = {};
    bool stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                 ::lstat(p.c_str(), &now) == 0 && now.st_ino == held.st_ino && now.st_dev == held.st_dev &&
                 ::unlink(p.c_str()) == 0;
    ::close(fd);
    return stale;
}

int removeStaleTemporaries(const std::string& target) {
    fs::path file(target);
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string base = file.filename().string();
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (isTemporaryOf(it->path().filename().string(), base) && removeIfStale(it->path())) ++removed;
    return removed;
}

}  // namespace

bool Preferences::open(const std::string& path) {
    m_path = path;
    m_target = path;
    m_values.clear();
    m_memoryOnly = false;
    if (path.empty()) return true;
    auto inMemory = [&](const std::string& why) {
        m_memoryOnly = true;
        report("Preferences: " + why + "; it is left alone and preferences are kept in memory for this run");
        return false;
    };
    // Through a link, the file it leads to is read and replaced; the link stays.
    if (!followLinks(path, m_target)) return inMemory(path + " is a link that loops");
    if (std::string what = notAFile(m_target); !what.empty())
        return inMemory(path + " is " + what + ", not a preferences file");
    if (int n = removeStaleTemporaries(m_target))
        report("Preferences: removed " + std::to_string(n) + " temporary file" + (n == 1 ? "" : "s") + " beside " +
               m_target + " left by a game that stopped while saving");
    int fd = ::open(m_target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;  // the first run: defaults
        // Not ours to read (a permission, a failing disk): nothing says it is
        // damaged, so it is neither moved nor replaced.
        return inMemory("the file " + path + " cannot be read (" + std::strerror(errno) + ")");
    }
    std::string text;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) text.append(chunk, size_t(n));
    const int readError = n < 0 ? errno : 0;
    ::close(fd);
    if (readError) return inMemory("the file " + path + " cannot be read (" + std::strerror(readError) + ")");
    std::string problem;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problem = "is not a JSON object of integers";
    } else {
        for (auto& [k, v] : j.items()) {
            if (!v.is_number_integer()) {
                problem = "holds a non-integer value for \"" + k + "\"";
                break;
            }
            if (v.is_number_unsigned() ? v.get<unsigned long long>() > uint64_t(INT32_MAX)
                                       : (v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX)) {
                problem = "holds an out-of-range value for \"" + k + "\"";
                break;
            }
            m_values[k] = int(v.get<long long>());
        }
    }
    if (problem.empty()) return true;
    m_values.clear();
    // Keep the damaged file for inspection instead of overwriting it.
    std::error_code ec;
    std::string aside = m_target + ".corrupt";
    for (int i = 1; fs::exists(aside, ec); ++i) aside = m_target + ".corrupt" + std::to_string(i);
    if (::rename(m_target.c_str(), aside.c_str()) == 0) {
        report("Preferences file " + path + " " + problem + "; kept as " + aside + ", starting with defaults");
    } else {
        // It could not be moved aside: writing now would overwrite it.
        std::string why = std::strerror(errno);
        m_memoryOnly = true;
        report("Preferences file " + path + " " + problem + "; it could not be kept as " + aside + " (" + why +
               "), so it is left as it is and preferences are kept in memory for this run");
    }
    return false;
}

int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

bool Preferences::setInt(const std::string& key, int value) {
    m_values[key] = value;
    // The hook runs before the save and whatever its result, also when values are kept in memory
    // only.
    if (m_onWrite) m_onWrite(key, value);
    return save();
}

void Preferences::deleteAll() {
    m_values.clear();
    save();
}

bool Preferences::save() {
    if (m_path.empty() || m_memoryOnly) return true;
    if (std::string what = notAFile(m_target); !what.empty()) {
        report("Preferences: cannot write " + m_path + ": it is " + what + " now; it is left alone");
        return false;
    }
    std::error_code ec;
    fs::path target(m_target);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : m_values) j[k] = v;
    std::string text = j.dump(2) + "\n";
    // A name of its own in the same folder (so the rename stays atomic): two
    // games saving at once never write into each other's temporary file. It
    // is held locked until renamed, which tells it from one a game left when
    // it stopped mid-save (removed at the next start); one removed between
    // its creation and the lock is made anew.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        tmp = m_target + ".XXXXXX";
        fd = ::mkstemp(tmp.data());
        if (fd < 0) break;
        struct stat mine = {};
        struct stat there = {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &mine) == 0 && ::stat(tmp.c_str(), &there) == 0 &&
            mine.st_ino == there.st_ino && mine.st_dev == there.st_dev)
            break;
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        report("Preferences: cannot write a temporary file beside " + m_target + ": " + std::strerror(errno));
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    bool ok = ::fchmod(fd, 0644) == 0;
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    int err = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        ::close(fd);
        report("Preferences: writing " + m_path + " failed (" + std::strerror(err) + "); the previous file is kept");
        return false;
    }
    if (std::rename(tmp.c_str(), m_target.c_str()) != 0) {
        report("Preferences: cannot replace " + m_path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        ::close(fd);
        return false;
    }
    // Closed (and unlocked) only now that the temporary file has its final name.
    if (::close(fd) != 0) {
        report("Preferences: writing " + m_path + " failed (" + std::strerror(errno) + ")");
        return false;
    }
    return true;
}

}  // namespace rb
