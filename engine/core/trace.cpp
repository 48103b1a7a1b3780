#include "engine/core/trace.h"

#include <cstdio>

namespace rb {

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) { return m_out.open(path); }

void Trace::close() { m_out.close(); }

namespace {

// The length of the UTF-8 character that starts `s` (1 to 4), or 0 when the
// bytes there are not one: a stray or truncated byte, an overlong form, a
// surrogate or a value past U+10FFFF.
size_t utf8Length(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0;                                           // overlong
    if (n == 3 && ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) >= 0xA0)))  // overlong, surrogate
        return 0;
    if (n == 4 && ((c == 0xF0 && b(1) < 0x90) || c > 0xF4 || (c == 0xF4 && b(1) >= 0x90))) return 0;
    return n;
}

}  // namespace

// Names and texts come from files and the command line and may hold any
// byte; the trace stays UTF-8: a byte that is not part of a UTF-8 character
// is written as \u00XX of its value (a real character past ASCII is always
// written as it is, so the escape tells the two apart).
std::string Trace::quote(std::string_view s) {
    std::string o = "\"";
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            if (size_t n = utf8Length(s.substr(i))) {
                o.append(s.substr(i, n));
                i += n - 1;
            } else {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                o += buf;
            }
            continue;
        }
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += char(c);
                }
        }
    }
    o += '"';
    return o;
}

// Fixed to four decimals, so 1.23456 is written as 1.2346 and smaller differences don't show in
// the trace.
static std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

void Trace::write(std::string_view kind, const std::string& fields) {
    if (!enabled()) return;
    std::string line =
        "{\"t\":" + num(m_t) + ",\"frame\":" + std::to_string(m_frame) + ",\"kind\":" + quote(kind) + fields + "}";
    if (m_hook) m_hook(line);
    if (m_out.isOpen()) {
        // Written record by record: a run that dies (a crash, a kill) leaves
        // whole lines behind, and a write that fails is cut back, so the file
        // never ends in half a record.
        line += '\n';
        m_out.write(line);
    }
}

void Trace::event(std::string_view name) { write("event", ",\"name\":" + quote(name)); }
void Trace::log(std::string_view text) { write("log", ",\"text\":" + quote(text)); }
void Trace::sound(std::string_view op, int clip) {
    write("sound", ",\"op\":" + quote(op) + ",\"clip\":" + std::to_string(clip));
}
void Trace::anim(std::string_view object, std::string_view trigger) {
    write("anim", ",\"object\":" + quote(object) + ",\"trigger\":" + quote(trigger));
}
void Trace::scene(std::string_view name, int index) {
    write("scene", ",\"name\":" + quote(name) + ",\"index\":" + std::to_string(index));
}
void Trace::prefs(std::string_view key, int value) {
    write("prefs", ",\"key\":" + quote(key) + ",\"value\":" + std::to_string(value));
}
void Trace::timescale(float scale, float step) {
    write("timescale", ",\"scale\":" + num(scale) + ",\"step\":" + num(step));
}
void Trace::feel(std::string_view cue, float seconds) {
    write("feel", ",\"cue\":" + quote(cue) + ",\"seconds\":" + num(seconds));
}
void Trace::spawn(std::string_view object, std::string_view tmpl) {
    write("spawn", ",\"object\":" + quote(object) + ",\"template\":" + quote(tmpl));
}
void Trace::destroy(std::string_view object, std::string_view tmpl) {
    write("destroy", ",\"object\":" + quote(object) + ",\"template\":" + quote(tmpl));
}
void Trace::active(std::string_view object, bool value) {
    write("active", ",\"object\":" + quote(object) + ",\"value\":" + (value ? "true" : "false"));
}
void Trace::text(std::string_view object, std::string_view value) {
    write("text", ",\"object\":" + quote(object) + ",\"value\":" + quote(value));
}

void Trace::pose(std::string_view object, const float (&pos)[3], float yaw) {
    write("pose", ",\"object\":" + quote(object) + ",\"pos\":[" + num(pos[0]) + "," + num(pos[1]) + "," + num(pos[2]) +
                      "],\"yaw\":" + num(yaw));
}

void Trace::look(std::string_view object, const float (&body)[3], std::string_view hat) {
    write("look", ",\"object\":" + quote(object) + ",\"body\":[" + num(body[0]) + "," + num(body[1]) + "," +
                      num(body[2]) + "],\"hat\":" + quote(hat));
}

}  // namespace rb
