#pragma once
// JSON text as the loaders read it and as their messages quote it. The JSON
// library writes and copies values recursively, so a file that nests without
// end (100,000 arrays in 200 KB) would overflow the stack in the first
// message or copy: nesting is capped before a file is parsed, and a message
// quotes a value's first few dozen characters, never the whole of it.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace rb {

using Json = nlohmann::json;

// Arrays and objects inside each other, at most, in a content file: a level
// of 64 children nests about 130 deep.
constexpr int kMaxJsonDepth = 256;

// How deeply the arrays and objects of `text` nest (brackets inside strings
// do not count), counted up to `limit + 1` at most.
int jsonNesting(std::string_view text, int limit = kMaxJsonDepth);

// The value as a message shows it: its JSON text, cut to about 60
// characters with "..." after a cut.
std::string quoteValue(const Json& j);
// Text a message quotes (a key, a name), cut the same way, or after `length`
// bytes.
constexpr size_t kQuoteLength = 60;
std::string quoteText(std::string_view text, size_t length = kQuoteLength);

}  // namespace rb
