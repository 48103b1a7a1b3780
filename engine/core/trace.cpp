#include "engine/core/trace.h"

#include <cstdio>

namespace rb {

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) {
    close();
    if (path == "-") {
        m_out = stdout;
        m_ownsFile = false;
        return true;
    }
    m_out = std::fopen(path.c_str(), "w");
    m_ownsFile = m_out != nullptr;
    return m_out != nullptr;
}

void Trace::close() {
    if (m_out) {
        std::fflush(m_out);
        if (m_ownsFile) std::fclose(m_out);
    }
    m_out = nullptr;
    m_ownsFile = false;
}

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
    if (m_out) {
        // Flushed record by record: a run that dies (a crash, a kill) leaves
        // whole lines behind, never half a record.
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), m_out);
        std::fflush(m_out);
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
