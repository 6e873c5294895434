/*
 * Parses a replay script into events, one for each JSON line, and sorts them by time. ParseLine
 * finds the one action a line names, refuses members that action does not allow, then fills the
 * fields of its kind through small typed readers. A refusal is thrown from inside the per-line
 * callback, so a bad line yields no partial list.
 */
#include "replay_event.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/core/input.h"
#include "platform/core/json.h"
#include "platform/core/json_lines.h"
#include "platform/core/time_limits.h"

namespace tc {
namespace {

using Kind = ReplayEvent::Kind;

// The action members and the extra members each allows.
struct Action {
  const char* name;
  Kind kind;
  // Members allowed beside "at" and the action itself; ParseLine decides which of them are
  // required.
  std::set<std::string> extras;
};

// A new action needs an entry here, a case in ParseLine's switch and its name in the "no action"
// message.
const Action kActions[] = {
    {"request", Kind::Request, {"callback"}},
    {"banner", Kind::Banner, {"show"}},
    {"report", Kind::Report, {"type", "param"}},
    {"timeScale", Kind::TimeScale, {}},
    {"key", Kind::Key, {}},
    {"ready", Kind::Ready, {}},
    {"toast", Kind::Toast, {}},
    {"schedule", Kind::Schedule, {"interval", "delay", "once"}},
    {"cancel", Kind::Cancel, {}},
};

// The member must be present: callers pass the action's name, already found, or test with contains
// first.
std::string Text(const engine::Json& line, const std::string& name) {
  const engine::Json& value = line[name];
  if (!value.is_string()) throw std::runtime_error("\"" + name + "\" must be a text");
  return value.get<std::string>();
}

// The fallback covers only an absent member; a present one of another type, such as "once": 1, is
// refused.
bool Flag(const engine::Json& line, const std::string& name, bool fallback) {
  if (!line.contains(name)) return fallback;
  if (!line[name].is_boolean()) throw std::runtime_error("\"" + name + "\" must be true or false");
  return line[name].get<bool>();
}

// A time of the script: no run of the tool lasts beyond the longest run.
double Time(const engine::Json& line, const std::string& name, double fallback, double highest = engine::kLongestRun) {
  if (!line.contains(name)) return fallback;
  const engine::Json& value = line[name];
  if (!value.is_number()) throw std::runtime_error("\"" + name + "\" must be a number");
  return engine::CheckedTime("\"" + name + "\"", value.get<double>(), 0.0, highest);
}

ReplayEvent ParseLine(const engine::Json& line) {
  if (!line.is_object()) throw std::runtime_error("each line must be a JSON object");
  if (!line.contains("at")) throw std::runtime_error("\"at\" (seconds) is missing");
  const Action* action = nullptr;
  // Goes on after a match so that a second action is noticed: a line with both "key" and "toast"
  // is refused.
  for (const Action& candidate : kActions) {
    if (!line.contains(candidate.name)) continue;
    if (action)
      throw std::runtime_error(std::string("\"") + action->name + "\" and \"" + candidate.name +
                               "\" on one line: each line has one action");
    action = &candidate;
  }
  if (!action)
    throw std::runtime_error(
        "no action: expected one of request, banner, report, timeScale, key, ready, toast, schedule, cancel");
  // Catches misspelt members, which would otherwise leave a default in place unnoticed. For
  // example, "callback" on a banner line is refused, as it belongs to request.
  for (const auto& [name, value] : line.items())
    if (name != "at" && name != action->name && !action->extras.contains(name))
      throw std::runtime_error("unknown field \"" + name + "\" for \"" + action->name + "\"");

  ReplayEvent event;
  event.at = Time(line, "at", 0.0);
  event.kind = action->kind;
  switch (action->kind) {
    case Kind::Request:
      event.text = Text(line, "request");
      event.callback = Flag(line, "callback", false);
      break;
    case Kind::Banner:
      event.text = Text(line, "banner");
      // Tested here because Flag would quietly read a missing "show" as false.
      if (!line.contains("show")) throw std::runtime_error("\"show\" (true or false) is missing");
      event.show = Flag(line, "show", false);
      break;
    case Kind::Report:
      event.text = Text(line, "report");
      if (!line.contains("type") || !line.contains("param"))
        throw std::runtime_error("a report needs \"type\" and \"param\" (texts, such as \"40\" and \"12\")");
      event.type = Text(line, "type");
      event.param = Text(line, "param");
      break;
    // Not a time, but it shares the number and range check, with its own upper bound.
    case Kind::TimeScale: event.timeScale = Time(line, "timeScale", 1.0, engine::kLargestTimeScale); break;
    case Kind::Key:
      event.text = Text(line, "key");
      // Looked up now so that an unknown name fails while the script is read, not in the middle of
      // a run.
      if (engine::KeyFromName(event.text) == engine::Key::Unknown)
        throw std::runtime_error("unknown key \"" + event.text + "\"");
      break;
    case Kind::Schedule:
      event.text = Text(line, "schedule");
      event.interval = Time(line, "interval", 0.0);
      event.delay = Time(line, "delay", 0.0);
      event.once = Flag(line, "once", false);
      break;
    case Kind::Ready:
    case Kind::Toast:
    case Kind::Cancel: event.text = Text(line, action->name); break;
  }
  return event;
}

}  // namespace

std::vector<ReplayEvent> ParseReplayScript(const std::string& text, const std::string& sourceName) {
  std::vector<ReplayEvent> events;
  engine::ForEachJsonLine(text, sourceName, [&](const engine::Json& line, int number) {
    events.push_back(ParseLine(line));
    // Stored before the sort, after which an event's position no longer tells its line.
    events.back().line = number;
  });
  // Lines may stand in any order: times 3, 1, 1 become 1, 1, 3, and the stable sort keeps the two
  // at 1 as written.
  std::stable_sort(events.begin(), events.end(),
                   [](const ReplayEvent& a, const ReplayEvent& b) { return a.at < b.at; });
  return events;
}

}  // namespace tc
