#include "engine/core/trace.h"

#include <cstdio>

namespace rb {

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) { return m_out.open(path); }

void Trace::close() { m_out.close(); }

std::string Trace::quote(std::string_view s) {
    std::string o = "\"";
    for (unsigned char c : s) {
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

}  // namespace rb
