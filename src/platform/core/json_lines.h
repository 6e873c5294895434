#pragma once
#include <functional>
#include <string>

#include "platform/core/json.h"

namespace engine {

// Hands every non-blank line of a JSON-lines text to the reader, with its line number (from 1).
// A line that is not JSON, or that the reader rejects with std::runtime_error, stops the reading
// with a std::runtime_error of the form "SOURCE line N: problem".
void ForEachJsonLine(const std::string& text, const std::string& sourceName,
                     const std::function<void(const Json& line, int number)>& reader);

}  // namespace engine
