#pragma once
// Structure-aware mutation for the JSON targets: most of the time the input
// is parsed and one value of the tree is changed the way a broken content
// file would change it (a number at the edge of its type, a value of another
// type, a key removed, duplicated or misspelt, an array grown or emptied),
// then written out again. Inputs that do not parse, and a share of the others,
// get libFuzzer's byte mutations so the syntax is explored too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/json_text.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace rb::fuzz {

using Json = nlohmann::json;

// Values that break loaders: type edges, non-finite spellings, empties.
inline Json edgeValue(std::mt19937& rng) {
    static const char* numbers[] = {"0",          "-1",         "1e39",        "-1e39",      "3.5e38",
                                    "2147483647", "2147483648", "-2147483649", "4294967297", "18446744073709551615",
                                    "1e-45",      "0.5",        "-0.0",        "1e308",      "12"};
    switch (rng() % 9) {
        case 0: return Json::parse(numbers[rng() % (sizeof numbers / sizeof *numbers)]);
        case 1: return nullptr;
        case 2: return bool(rng() % 2);
        case 3: return Json::array();
        case 4: return Json::object();
        case 5: return std::string(rng() % 2 ? "" : "../../etc/passwd");
        case 6: return Json{{"ref", "missing/Child"}};
        case 7: return Json{{"asset", "assets/sounds.json"}};
        default: return Json{{"template", "templates/crate.json"}};
    }
}

// Every value of the tree, depth first, so one can be picked at random.
inline void collect(Json& j, std::vector<Json*>& out) {
    out.push_back(&j);
    if (j.is_object())
        for (auto& [k, v] : j.items()) collect(v, out);
    else if (j.is_array())
        for (auto& v : j) collect(v, out);
}

inline void mutateTree(Json& root, std::mt19937& rng) {
    std::vector<Json*> all;
    collect(root, all);
    Json& target = *all[rng() % all.size()];
    switch (rng() % 6) {
        case 0: target = edgeValue(rng); break;
        case 1:
            if (target.is_number()) target = target.get<double>() * (rng() % 2 ? 1e30 : -1.0);
            else target = edgeValue(rng);
            break;
        case 2:  // drop a key or an element
            if (target.is_object() && !target.empty()) {
                auto it = target.begin();
                std::advance(it, long(rng() % target.size()));
                target.erase(it.key());
            } else if (target.is_array() && !target.empty()) {
                target.erase(target.begin() + long(rng() % target.size()));
            }
            break;
        case 3:  // grow: repeat an element, or copy a value under a misspelt key
            if (target.is_array() && !target.empty()) {
                Json copy = target[rng() % target.size()];
                target.push_back(copy);
            } else if (target.is_object() && !target.empty()) {
                auto it = target.begin();
                std::advance(it, long(rng() % target.size()));
                target[it.key() + (rng() % 2 ? "_" : "")] = edgeValue(rng);
            }
            break;
        case 4: {  // move a subtree somewhere else
            Json copy = *all[rng() % all.size()];
            target = copy;
            break;
        }
        default:
            if (target.is_string()) target = target.get<std::string>() + (rng() % 2 ? "x" : "/..");
            else target = edgeValue(rng);
    }
}

inline size_t mutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::mt19937 rng(seed);
    // A tree nested past what the loaders take is left to the byte mutations:
    // walking and writing it would recurse once per level.
    const bool shallow = jsonNesting(std::string_view(reinterpret_cast<const char*>(data), size)) <= kMaxJsonDepth;
    if (rng() % 4 != 0 && shallow) {
        Json j = Json::parse(data, data + size, nullptr, false);
        if (!j.is_discarded()) {
            mutateTree(j, rng);
            std::string out = j.dump();
            if (out.size() <= maxSize) {
                std::memcpy(data, out.data(), out.size());
                return out.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace rb::fuzz

// Included by exactly one file of each JSON target.
#define RB_FUZZ_JSON_MUTATOR                                                                               \
    extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) { \
        return rb::fuzz::mutateJson(data, size, maxSize, seed);                                            \
    }
