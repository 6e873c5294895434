#pragma once
#include <string>
#include <vector>

namespace tc {

// One line of a replay script: what is fed to the kit once the real clock reaches `at`.
struct ReplayEvent {
  enum class Kind { Request, Banner, Report, TimeScale, Key, Ready, Toast, Schedule, Cancel };

  double at = 0.0;  // real seconds
  int line = 0;     // its line in the script
  Kind kind = Kind::Request;
  // The key of a request, banner, ready query, schedule or cancel; the report's name; the key's
  // name; the toast's text.
  std::string text;
  bool callback = false;  // request: pass a callback
  bool show = false;      // banner: switch on
  std::string type;       // report: type code
  std::string param;      // report: handle as text
  double timeScale = 1.0;
  double interval = 0.0;  // schedule: seconds between firings
  double delay = 0.0;     // schedule: game seconds before the first count
  bool once = false;      // schedule: fire once

  bool operator==(const ReplayEvent&) const = default;
};

// Reads a script of JSON lines, each {"at": SECONDS, ACTION...}; blank lines are skipped. The
// events come back in time order (lines of one time keep their order). Throws std::runtime_error
// naming the source and the line on anything it cannot read.
std::vector<ReplayEvent> ParseReplayScript(const std::string& text, const std::string& sourceName);

}  // namespace tc
