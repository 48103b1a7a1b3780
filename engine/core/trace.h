#pragma once
// The headless trace: one JSON object per line with `t` (unscaled seconds
// since start), `frame` and `kind`. Everything a level does that a player
// could notice goes through here, so a level can be checked without a screen.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/output_file.h"

namespace rb {

class Trace {
public:
    ~Trace();
    // "-" writes to standard output. Returns false when the file cannot be
    // opened (a pipe nobody reads included), the reason in error().
    bool open(const std::string& path);
    void close();
    bool enabled() const { return m_out.isOpen() || m_hook != nullptr; }
    // A write or the close failed (a full disk): the file holds the whole
    // records before it, and no record is written after it.
    bool failed() const { return m_out.failed(); }
    const std::string& error() const { return m_out.error(); }
    // Tests can watch records as they are written (the line without newline).
    void setHook(std::function<void(const std::string&)> hook) { m_hook = std::move(hook); }

    void setClock(double t, long frame) {
        m_t = t;
        m_frame = frame;
    }

    void event(std::string_view name);
    void log(std::string_view text);
    void sound(std::string_view op, int clip);
    void anim(std::string_view object, std::string_view trigger);
    void scene(std::string_view name, int index);
    void prefs(std::string_view key, int value);
    void timescale(float scale, float step);
    // A moment of game feel (a hit-stop, a camera kick) and how long it lasts.
    void feel(std::string_view cue, float seconds);
    void spawn(std::string_view object, std::string_view tmpl);
    void destroy(std::string_view object, std::string_view tmpl);
    void active(std::string_view object, bool value);
    void text(std::string_view object, std::string_view value);
    // Where a character stands and faces: `yaw` in degrees about world up, 0 along +z.
    void pose(std::string_view object, const float (&pos)[3], float yaw);
    // A character's look changed: its body colour (red, green, blue) and its hat ("" none).
    void look(std::string_view object, const float (&body)[3], std::string_view hat);

    static std::string quote(std::string_view s);  // JSON string literal

private:
    void write(std::string_view kind, const std::string& fields);
    OutputFile m_out;
    std::function<void(const std::string&)> m_hook;
    double m_t = 0;
    long m_frame = 0;
};

}  // namespace rb
