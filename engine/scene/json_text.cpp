#include "engine/scene/json_text.h"

#include <nlohmann/json.hpp>

namespace rb {

namespace {

// The longest prefix of `s` of at most `n` bytes that ends between characters.
std::string_view headOf(std::string_view s, size_t n) {
    if (s.size() <= n) return s;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

// Appends the text of `j` while `out` is shorter than the quote: a value is
// cut off mid-way, so the recursion never goes deeper than the quote is long.
void append(const Json& j, std::string& out, bool& cut) {
    if (out.size() >= kQuoteLength) {
        cut = true;
        return;
    }
    auto text = [&](std::string_view s) {
        std::string_view head = headOf(s, out.size() < kQuoteLength ? kQuoteLength - out.size() : 0);
        if (head.size() < s.size()) cut = true;
        out += Json(std::string(head)).dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    if (j.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && !cut; ++it) {
            if (!first) out += ',';
            first = false;
            text(it.key());
            out += ':';
            append(it.value(), out, cut);
        }
        if (!cut) out += '}';
    } else if (j.is_array()) {
        out += '[';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && !cut; ++it) {
            if (!first) out += ',';
            first = false;
            append(*it, out, cut);
        }
        if (!cut) out += ']';
    } else if (j.is_string()) {
        text(j.get_ref<const std::string&>());
    } else {
        out += j.dump();  // a number, true, false or null: a few characters
    }
}

}  // namespace

int jsonNesting(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string quoteValue(const Json& j) {
    std::string out;
    bool cut = false;
    append(j, out, cut);
    if (cut) out += "...";
    return out;
}

std::string quoteText(std::string_view text, size_t length) {
    std::string_view head = headOf(text, length);
    return head.size() < text.size() ? std::string(head) + "..." : std::string(text);
}

}  // namespace rb
