#pragma once
// The engine's JSON reader and writer. Game code includes this header, never the JSON library.
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::json;
// Keeps members in insertion order: for output that people read line by line.
using OrderedJson = nlohmann::ordered_json;
using JsonError = nlohmann::json::exception;
}  // namespace engine
