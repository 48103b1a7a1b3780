/*
 * Writes to a named file, or to standard output for "-", through a raw descriptor, keeping the
 * first error as text. open() starts afresh, and write() refuses data once failed() reports an
 * error. A regular file opened by name is cut back after a failed write to the end of the last
 * complete one.
 */
#include "engine/core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rb {

// The result is lost here; a caller that must know whether closing worked calls close() itself.
OutputFile::~OutputFile() { close(); }

void OutputFile::fail(const char* what, int err) {
    // Later errors are ignored, so the message names the first cause.
    if (m_error.empty()) m_error = std::string(what) + " " + m_path + ": " + std::strerror(err);
}

bool OutputFile::open(const std::string& path) {
    close();
    m_path = path == "-" ? "standard output" : path;
    m_error.clear();
    m_written = 0;
    if (path == "-") {
        m_fd = STDOUT_FILENO;
        m_stdout = true;
    } else {
        // O_NONBLOCK makes opening a pipe without a reader fail at once instead of waiting for
        // one.
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
        if (m_fd < 0) {
            // A pipe with no reader: ENXIO, which strerror calls "No such device or address".
            if (errno == ENXIO) m_error = "cannot write " + m_path + ": a pipe that nobody reads";
            else fail("cannot write", errno);
            return false;
        }
        // Writes wait as writes do (a pipe with a reader that is slow).
        int flags = ::fcntl(m_fd, F_GETFL);
        if (flags >= 0) ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    struct stat st {};
    m_regular = ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode);
    return true;
}

bool OutputFile::write(std::string_view data) {
    if (m_fd < 0 || failed()) return false;
    if (m_stdout) std::fflush(stdout);  // after what was printed before it
    size_t done = 0;
    while (done < data.size()) {
        // May take only part of the data: if 60 of 100 bytes go out, the next turn offers the
        // other 40.
        ssize_t n = ::write(m_fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so it is reported as a full disk.
            fail("writing", n < 0 ? errno : ENOSPC);
            if (m_regular && ::ftruncate(m_fd, off_t(m_written)) != 0) m_error += " (and it could not be cut back)";
            return false;
        }
        done += size_t(n);
    }
    // Advanced only once all of data is out, which makes it the length to cut back to.
    m_written += data.size();
    return true;
}

bool OutputFile::close() {
    // Standard output belongs to the process and stays open.
    if (m_fd >= 0 && !m_stdout && ::close(m_fd) != 0) fail("closing", errno);
    m_fd = -1;
    m_stdout = false;
    return !failed();
}

}  // namespace rb
