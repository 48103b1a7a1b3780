#pragma once
// A file the game writes as it runs or at the end (the trace, a recording, a
// screenshot), with every failure told rather than lost. Opening never
// waits: a pipe with no reader is refused at once instead of holding the
// game forever. A failed write (a full disk, /dev/full) is remembered, every
// later write fails too, and a regular file is cut back to its length before
// that write, so it never ends in half of what was written.
#include <cstdint>
#include <string>
#include <string_view>

namespace rb {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // "-" is standard output. False, with the reason in error(), when the path
    // cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return m_fd >= 0; }
    // All of `data`, or false (see above).
    bool write(std::string_view data);
    // Closes; false when closing failed or any write had.
    bool close();

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }  // "" while all is well
    const std::string& path() const { return m_path; }

private:
    void fail(const char* what, int err);
    int m_fd = -1;
    bool m_regular = false;  // a regular file: cut back after a failed write
    bool m_stdout = false;
    uint64_t m_written = 0;  // bytes of the whole writes so far
    std::string m_path, m_error;
};

}  // namespace rb
