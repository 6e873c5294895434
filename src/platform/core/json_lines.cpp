/*
 * Splits a text into lines, parses each non-blank one and passes it on, adding the source and line
 * number to failures.
 */
#include "platform/core/json_lines.h"

#include <sstream>
#include <stdexcept>

namespace engine {

void ForEachJsonLine(const std::string& text, const std::string& sourceName,
                     const std::function<void(const Json& line, int number)>& reader) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Blank lines are skipped but still advance the number, so reports match the source text.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string where = sourceName + " line " + std::to_string(number) + ": ";
    Json json;
    try {
      json = ParseJson(line);
    } catch (const JsonError& e) {
      throw std::runtime_error(where + "not JSON (" + e.what() + ")");
    }
    try {
      reader(json, number);
    } catch (const std::runtime_error& e) {
      // Only std::runtime_error gains the prefix; other exceptions from the reader pass through
      // unchanged.
      throw std::runtime_error(where + e.what());
    }
  }
}

}  // namespace engine
