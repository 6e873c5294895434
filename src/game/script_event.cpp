/*
 * Turns the text of an input script into a list of events, in line order. ParseScript hands each
 * JSON line to ParseLine, which checks the frame number, fills in the fields of the one action and
 * reads coordinates through ReadPair. A failed check throws, so the caller gets either the whole
 * list or an exception, never part of a script.
 */
#include "game/script_event.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/input.h"
#include "platform/core/json.h"
#include "platform/core/json_lines.h"

namespace tc {
namespace {

// Screen pixels or world units: far beyond any screen or level, still far within float range.
constexpr double kFarthest = 1e6;

glm::vec2 ReadPair(const engine::Json& value, const char* what) {
  // The range is tested on the double before the narrowing to float: 1e6 itself passes, while
  // 1e300 is refused rather than overflowing.
  const auto near = [](const engine::Json& n) { return n.is_number() && std::abs(n.get<double>()) <= kFarthest; };
  if (!value.is_array() || value.size() != 2 || !near(value[0]) || !near(value[1]))
    throw std::runtime_error(std::string("\"") + what + "\" must be [number, number], each within 1000000 of 0");
  return {value[0].get<float>(), value[1].get<float>()};
}

ScriptEvent ParseLine(const engine::Json& line) {
  if (!line.is_object()) throw std::runtime_error("each line must be a JSON object");
  if (!line.contains("frame") || !line["frame"].is_number_integer() || line["frame"].get<long>() < 1)
    throw std::runtime_error("\"frame\" must be a whole number of at least 1");
  ScriptEvent event;
  event.frame = line["frame"].get<long>();
  int actions = 0;
  for (const auto& [name, value] : line.items()) {
    if (name == "frame") continue;
    ++actions;
    if (name == "down" || name == "move") {
      event.kind = name == "down" ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Move;
      event.screen = ReadPair(value, name.c_str());
    } else if (name == "up" || name == "lose") {
      // The value carries no data, but false is refused so that "up": false cannot count as a
      // release.
      if (!value.is_boolean() || !value.get<bool>()) throw std::runtime_error("\"" + name + "\" must be true");
      event.kind = name == "up" ? ScriptEvent::Kind::Up : ScriptEvent::Kind::Lose;
    } else if (name == "key" || name == "tap") {
      if (!value.is_string() || value.get<std::string>().empty())
        throw std::runtime_error("\"" + name + "\" must be a non-empty text");
      event.kind = name == "key" ? ScriptEvent::Kind::Key : ScriptEvent::Kind::Tap;
      (name == "key" ? event.key : event.control) = value.get<std::string>();
      // The event keeps the name as text; this lookup only proves that it names a known key.
      if (name == "key" && engine::KeyFromName(event.key) == engine::Key::Unknown)
        throw std::runtime_error("unknown key \"" + event.key + "\"");
    } else if (name == "dig") {
      if (!value.is_array() || value.empty()) throw std::runtime_error("\"dig\" must be a list of [x, z] points");
      event.kind = ScriptEvent::Kind::Dig;
      for (const auto& point : value) event.stroke.push_back(ReadPair(point, "dig"));
    } else {
      throw std::runtime_error("unknown field \"" + name + "\"");
    }
  }
  // No action, as in {"frame": 3}, fails here, and so do two, whose kinds would have overwritten
  // each other in the loop.
  if (actions != 1) throw std::runtime_error("each line needs exactly one action besides \"frame\"");
  return event;
}

}  // namespace

std::vector<ScriptEvent> ParseScript(const std::string& text, const std::string& sourceName) {
  std::vector<ScriptEvent> events;
  engine::ForEachJsonLine(text, sourceName, [&](const engine::Json& line, int) { events.push_back(ParseLine(line)); });
  return events;
}

}  // namespace tc
