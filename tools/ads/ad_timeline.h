#pragma once
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/mox_ad_editor.h"
#include "ads/show_ad_type.h"
#include "game_trace.h"
#include "replay_options.h"

namespace tc {

// The kind of advertisement a show is, as store rules speak of them: "interstitial", "rewarded",
// "banner", "native" (native banners and floating icons), "patch", "video" (full-screen videos)
// or "other".
std::string ShowKindOf(ShowAdType type);

// What a player's session sees of the ad kit, moment by moment.
struct TimelineEntry {
  enum class Type {
    Show,    // the kit made a show call
    Hold,    // the kit held a request back
    Closed,  // the native layer reported a shown advertisement closed
  };

  double t = 0.0;
  Type type = Type::Show;
  std::string key;     // the placement's key
  std::string kind;    // show and closed: ShowKindOf
  std::string native;  // show: the native call
  // Hold: "first-time lock", "interval", "cool-down", "not ready" (the video had not loaded) or
  // "no placement" (the key has none).
  std::string reason;
  std::optional<double> left;  // cool-down: seconds it still had to run
  std::string screen;          // the game's screen at that moment (MENU, GAME, ...)
  // Show: the show came from a request of the game for its key (not from the kit's own refresh,
  // banner timer or banner switch).
  bool requested = false;
  // Closed: "kit" when the kit had asked for the close, else "player".
  std::string by;

  bool operator==(const TimelineEntry&) const = default;
};

struct Timeline {
  std::vector<TimelineEntry> entries;  // in time order
  double seconds = 0.0;                // the session's length
  // The start screen: the menu the session opens on, until the player first leaves it.
  double startScreenUntil = 0.0;
  // Shows per kind in each minute of session time, from minute 0 to the session's last.
  std::vector<std::map<std::string, int>> minutes;
};

// Replays the trace's requests and banner switches through the kit at their times, the native layer
// of the options answering (the simulated one for the timeline tool), and keeps what it did.
Timeline BuildTimeline(ReplayOptions options, const MOXAdEditor& settings, const GameTrace& trace);

// Writes a session line, the entries, then one summary line per minute, as JSON lines.
void WriteTimeline(const Timeline& timeline, std::ostream& out);
// Reads what WriteTimeline wrote; throws std::runtime_error naming the source and the line.
Timeline ParseTimeline(const std::string& text, const std::string& sourceName);

}  // namespace tc
