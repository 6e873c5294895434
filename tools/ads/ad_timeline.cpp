#include "ad_timeline.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "ads/mox_ad_manager.h"
#include "ads/mox_global.h"
#include "platform/core/json_lines.h"
#include "replay_output.h"
#include "replay_session.h"

namespace tc {
namespace {

using Type = TimelineEntry::Type;

// The kit's diagnostic lines that tell why a request was held back.
constexpr std::string_view kPrefix = "mox:::";
constexpr std::string_view kFirstLock = "lock for first";
constexpr std::string_view kIntervalLock = "lock!!! , number of intervals - 1.";
// Matched as a prefix, because the remaining seconds follow it; the other three must equal the
// whole rest of the line.
constexpr std::string_view kCoolDown = "存在间隔剩余间隔";
constexpr std::string_view kNoRecord = "error!!!!! the key is null";

// The result points into the given fields and is null if the name is missing. Take uses it
// unchecked, so native lines must carry "args" and report lines "param".
const engine::Json* Member(std::span<const ReplayOutput::Field> fields, std::string_view name) {
  for (const auto& [fieldName, value] : fields)
    if (fieldName == name) return &value;
  return nullptr;
}

// Turns the replay's decisions, as they come, into the entries of a timeline.
class TimelineRecorder {
 public:
  // Keeps a reference, so the trace has to outlive the recorder.
  explicit TimelineRecorder(const GameTrace& trace) : trace_(trace) {}

  // The first field decides: its name is the kind of event and its value the main text. Fields
  // must not be empty, and events of other kinds are ignored.
  void Take(double t, std::span<const ReplayOutput::Field> fields) {
    const auto& [name, value] = fields.front();
    if (name == "request") OnRequest(t, value.get<std::string>());
    else if (name == "native") OnNativeCall(t, value.get<std::string>(), *Member(fields, "args"));
    else if (name == "log") OnLog(t, value.get<std::string>());
    else if (name == "report") OnReport(t, value.get<std::string>(), Member(fields, "param")->get<std::string>());
  }

  std::vector<TimelineEntry> entries;

 private:
  struct ShowRecord {
    std::string key;
    ShowAdType type;
  };

  void OnRequest(double t, std::string key) {
    feedAt_ = t;
    // Cleared so that a second request fed at the same time can still record an interval hold of
    // its own.
    firstLockAt_ = -1.0;
    ++unanswered_[key];
    // Moved last, since the count above still needs the key.
    feedKey_ = std::move(key);
  }

  void OnNativeCall(double t, const std::string& method, const engine::Json& args) {
    // Only calls whose first argument is an integer matter here, as that integer is the handle
    // that links a show to its later reports.
    if (args.empty() || !args[0].is_number_integer()) return;
    const auto param = args[0].get<std::int32_t>();
    // Noted before the close is reported, so that OnReport can tell the kit's closing from the
    // player's.
    if (method.starts_with("close")) closing_.insert(param);
    if (!method.starts_with("show")) return;
    const ShowRecord* record = RecordOf(param);
    if (!record) return;
    shownKeys_[param] = record->key;
    // The reference stays valid until the next Add, which may move the vector's storage; Answer
    // below does not touch the entries.
    TimelineEntry& show = Add(t, Type::Show, record->key);
    show.kind = ShowKindOf(record->type);
    show.native = method;
    // False if nothing was waiting. A request at first held back counts as answered by that hold,
    // so a refresh that shows the ad later is not marked as requested.
    show.requested = Answer(record->key);
  }

  void OnLog(double t, std::string_view line) {
    if (!line.starts_with(kPrefix)) return;
    line.remove_prefix(kPrefix.size());
    // A request's own rules write at the moment it is fed; at any other moment the kit's refresh
    // pass made the request.
    const std::string key = t == feedAt_ ? feedKey_ : RefreshingKey();
    if (line == kFirstLock) {
      // The interval line written at the same t is then skipped: both lines at 12.0 s give one
      // hold and not two.
      firstLockAt_ = t;
      Hold(t, key, "first-time lock");
    } else if (line == kIntervalLock) {
      // The first-time lock also starts the interval count; that is not a hold of its own.
      if (firstLockAt_ != t) Hold(t, key, "interval");
    } else if (line == kNoRecord) {
      Hold(t, key, "no placement");
    } else if (line.starts_with(kCoolDown)) {
      // The seconds left, then "秒".
      const std::string rest(line.substr(kCoolDown.size()));
      char* end = nullptr;
      // Parsing stops at the first character that is not part of a number. If there is no number,
      // end stays at the start and the hold is recorded without the seconds left.
      const double left = std::strtod(rest.c_str(), &end);
      if (end == rest.c_str()) Hold(t, feedKey_, "cool-down");
      else Hold(t, CoolingKey(left), "cool-down").left = left;
    }
  }

  void OnReport(double t, const std::string& name, const std::string& param) {
    if (name != "onAdFailed" && name != "onAdClose") return;
    std::int32_t handle = 0;
    try {
      // The report carries the handle as text. One that is no number, or too large for an int,
      // throws and the report is dropped.
      handle = std::stoi(param);
    } catch (const std::exception&) {
      return;
    }
    const auto shown = shownKeys_.find(handle);
    // Only handles with a recorded show count, so a second close of the same handle adds nothing.
    if (shown == shownKeys_.end()) return;
    if (name == "onAdFailed") {
      // The show entry made at the native call stays; the failure follows it as a hold under the
      // same key.
      Hold(t, shown->second, "not ready");
    } else {
      TimelineEntry& closed = Add(t, Type::Closed, shown->second);
      // Not null: a handle gets into shownKeys_ only after a record was found for it, and records
      // are never removed.
      closed.kind = ShowKindOf(RecordOf(handle)->type);
      // Erasing also uses up the note, so the next ad under the same handle is judged afresh.
      closed.by = closing_.erase(handle) > 0 ? "kit" : "player";
    }
    // Comes last, because erasing ends the iterator whose key was used above.
    shownKeys_.erase(shown);
  }

  TimelineEntry& Hold(double t, const std::string& key, std::string reason) {
    // A hold is an answer too: it clears the waiting requests for the key.
    Answer(key);
    TimelineEntry& hold = Add(t, Type::Hold, key);
    hold.reason = std::move(reason);
    return hold;
  }

  // The returned reference is for filling in the remaining fields at once; the next Add may
  // invalidate it.
  TimelineEntry& Add(double t, Type type, std::string key) {
    TimelineEntry& entry = entries.emplace_back();
    entry.t = t;
    entry.type = type;
    entry.key = std::move(key);
    entry.screen = ScreenAt(t);
    return entry;
  }

  // Whether a request of the game for the key was waiting for an answer; it has one now.
  bool Answer(const std::string& key) {
    const auto waiting = unanswered_.find(key);
    if (waiting == unanswered_.end() || waiting->second == 0) return false;
    // Clears the whole count, so several requests made before one show or hold are answered
    // together.
    waiting->second = 0;
    return true;
  }

  // The screen up at t: the last of the trace's screens before the first that comes after t. The
  // replay's moments only move forward, so the search goes on from where the last one ended.
  const std::string& ScreenAt(double t) {
    for (; nextScreen_ < trace_.screens.size() && trace_.screens[nextScreen_].at <= t; ++nextScreen_)
      screen_ = trace_.screens[nextScreen_].state;
    return screen_;
  }

  // The show record of a handle: of the keys sharing it, the one the game asked for last.
  const ShowRecord* RecordOf(std::int32_t param) {
    // Loaded at the first need and not in the constructor, because the recorder is created before
    // the session.
    if (records_.empty()) LoadRecords();
    const auto range = records_.equal_range(param);
    const ShowRecord* found = nullptr;
    // The first record is the fallback; a later one replaces it only if its key is the one last
    // requested.
    for (auto it = range.first; it != range.second; ++it)
      if (!found || it->second.key == feedKey_) found = &it->second;
    return found;
  }

  void LoadRecords() {
    const MOXAdManager* manager = MOXGlobal::Manager();
    // Copies key and type, leaving out records marked isClose, so later lookups do not go back to
    // the manager's list.
    for (const MOXAdManager::Record& record : manager->showAdList)
      if (!record->isClose) records_.emplace(record->param, ShowRecord{record->key, record->showAdType});
  }

  // The key whose running cool-down has about that much left.
  std::string CoolingKey(double left) const {
    // With cool-downs of 12.4 s and 30.1 s running and 12 reported, the distances are 0.4 and 18.1
    // and the first key wins. A tie keeps the earlier key, and an empty pool gives an empty key.
    std::string key;
    double nearest = 0.0;
    for (const auto& [candidate, seconds] : MOXGlobal::Manager()->CDTimePool) {
      const double distance = std::abs(seconds - left);
      if (key.empty() || distance < nearest) {
        key = candidate;
        nearest = distance;
      }
    }
    return key;
  }

  // The first key whose working record refreshes itself.
  std::string RefreshingKey() const {
    for (const auto& [key, record] : MOXGlobal::Manager()->adParamPool)
      if (record->isRefresh) return key;
    // With no refreshing record the line is put down to the last request.
    return feedKey_;
  }

  const GameTrace& trace_;
  std::multimap<std::int32_t, ShowRecord> records_;
  std::map<std::int32_t, std::string> shownKeys_;  // handles on screen, by the key shown
  std::set<std::int32_t> closing_;                 // handles the kit asked to close
  std::map<std::string, int> unanswered_;
  double feedAt_ = -1.0;
  double firstLockAt_ = -1.0;
  std::string feedKey_;
  size_t nextScreen_ = 0;
  std::string screen_;
};

std::vector<std::map<std::string, int>> MinuteSummaries(const std::vector<TimelineEntry>& entries, double seconds) {
  // One slot for each started minute, plus one if the length is a whole number of minutes: 125 s
  // gives 3 slots and so does 120 s.
  std::vector<std::map<std::string, int>> minutes(static_cast<size_t>(std::floor(seconds / 60.0)) + 1);
  for (const TimelineEntry& entry : entries) {
    if (entry.type != Type::Show) continue;
    const auto minute = static_cast<size_t>(entry.t / 60.0);
    // An entry past the stated length still counts: at 185 s in a 125 s session the list grows to
    // 4 slots.
    if (minute >= minutes.size()) minutes.resize(minute + 1);
    ++minutes[minute][entry.kind];
  }
  return minutes;
}

// Zero is accepted; a missing, non-numeric or negative value gives the same error, which names the
// member.
double Seconds(const engine::Json& line, const char* name) {
  const auto member = line.find(name);
  if (member == line.end() || !member->is_number() || member->get<double>() < 0.0)
    throw std::runtime_error(std::string("\"") + name + "\" must be a number of at least 0");
  return member->get<double>();
}

std::string Text(const engine::Json& line, const char* name) {
  const auto member = line.find(name);
  if (member == line.end() || !member->is_string()) throw std::runtime_error(std::string("\"") + name + "\" must be a text");
  return member->get<std::string>();
}

}  // namespace

// Folds the kit's many show types into the few words that timeline lines carry as "kind" and that
// the minute counts are grouped by. A type not listed becomes "other" and is still counted.
std::string ShowKindOf(ShowAdType type) {
  switch (type) {
    case ShowAdType::showInterstitialAd:
    case ShowAdType::showInterstitialVideoAd:
    case ShowAdType::showNativeInterstitialAd:
    case ShowAdType::showNativeInterstitialTemplate:
    case ShowAdType::showFallsInterstitial: return "interstitial";
    case ShowAdType::showRewardVideo:
    case ShowAdType::showFallsRewardVideo: return "rewarded";
    case ShowAdType::showBanner:
    case ShowAdType::showFallsBanner: return "banner";
    case ShowAdType::showNativeBanner:
    case ShowAdType::showNativeBannerTemplate:
    case ShowAdType::showFallsFloat:
    case ShowAdType::showIcon: return "native";
    case ShowAdType::showNativePatch:
    case ShowAdType::showFallsPatch: return "patch";
    case ShowAdType::showFullVideo: return "video";
    default: return "other";
  }
}

// The options are taken by value, so the caller's copy keeps its settings while frame time, end
// and annotation are set for this trace.
Timeline BuildTimeline(ReplayOptions options, const MOXAdEditor& settings, const GameTrace& trace) {
  options.frameTime = trace.frameTime;
  options.until = trace.seconds;
  options.annotate = true;
  // As on a device, a banner stays up until the kit or the player closes it.
  options.simulated.bannerSeconds = 0.0f;
  // Declared outside the session's block: the output callback holds a reference to it, and its
  // entries are still needed after the session has gone.
  TimelineRecorder recorder(trace);
  {
    ReplaySession session(options, settings, ReplayOutput([&](double t, std::span<const ReplayOutput::Field> fields) {
                            recorder.Take(t, fields);
                          }));
    session.Run(trace.requests);
  }
  Timeline timeline;
  timeline.seconds = trace.seconds;
  // Stays at the full length if the trace never leaves the menu; otherwise the first screen with
  // another state sets it. MENU at 0 and another screen at 8.5 give 8.5.
  timeline.startScreenUntil = trace.seconds;
  for (const GameTrace::Screen& screen : trace.screens) {
    if (screen.state == "MENU") continue;
    timeline.startScreenUntil = screen.at;
    break;
  }
  timeline.entries = std::move(recorder.entries);
  // Counts from the timeline's own list, as the recorder's has just been moved away.
  timeline.minutes = MinuteSummaries(timeline.entries, timeline.seconds);
  return timeline;
}

// Writes the session line first, then the entries in their order, then one line per minute.
void WriteTimeline(const Timeline& timeline, std::ostream& out) {
  out << engine::JsonText(engine::OrderedJson{{"session", timeline.seconds}, {"startScreenUntil", timeline.startScreenUntil}})
      << '\n';
  const ReplayOutput lines(out);
  for (const TimelineEntry& e : timeline.entries) {
    switch (e.type) {
      case Type::Show:
        lines.Line(e.t, {{"show", e.key}, {"kind", e.kind}, {"native", e.native}, {"screen", e.screen},
                         {"requested", e.requested}});
        break;
      case Type::Hold:
        // The seconds are left out if unknown, so that reading the line back leaves them unset as
        // well and not at 0.
        if (e.left)
          lines.Line(e.t, {{"hold", e.key}, {"reason", e.reason}, {"left", *e.left}, {"screen", e.screen}});
        else
          lines.Line(e.t, {{"hold", e.key}, {"reason", e.reason}, {"screen", e.screen}});
        break;
      case Type::Closed:
        lines.Line(e.t, {{"closed", e.key}, {"kind", e.kind}, {"by", e.by}, {"screen", e.screen}});
        break;
    }
  }
  for (size_t minute = 0; minute < timeline.minutes.size(); ++minute) {
    // A minute without shows is still written, with an empty object, so the minutes in the output
    // have no gaps.
    engine::OrderedJson shows = engine::OrderedJson::object();
    for (const auto& [kind, count] : timeline.minutes[minute]) shows[kind] = count;
    out << engine::JsonText(engine::OrderedJson{{"minute", minute}, {"shows", shows}}) << '\n';
  }
}

// Throws on the first line that does not fit. The member found first decides the type of a line,
// and members not asked for are ignored.
Timeline ParseTimeline(const std::string& text, const std::string& sourceName) {
  Timeline timeline;
  bool sawSession = false;
  engine::ForEachJsonLine(text, sourceName, [&](const engine::Json& line, int) {
    if (!line.is_object()) throw std::runtime_error("each line must be a JSON object");
    if (line.contains("session")) {
      timeline.seconds = Seconds(line, "session");
      timeline.startScreenUntil = Seconds(line, "startScreenUntil");
      // Only checked after the last line, so the session line may stand anywhere in the text.
      sawSession = true;
      return;
    }
    if (line.contains("minute")) return;  // summaries follow from the entries
    TimelineEntry entry;
    entry.t = Seconds(line, "t");
    if (line.contains("screen")) entry.screen = Text(line, "screen");
    if (line.contains("show")) {
      entry.type = Type::Show;
      entry.key = Text(line, "show");
      entry.kind = Text(line, "kind");
      entry.native = Text(line, "native");
      const auto requested = line.find("requested");
      if (requested == line.end() || !requested->is_boolean()) throw std::runtime_error("\"requested\" must be true or false");
      entry.requested = requested->get<bool>();
    } else if (line.contains("hold")) {
      entry.type = Type::Hold;
      entry.key = Text(line, "hold");
      entry.reason = Text(line, "reason");
      if (line.contains("left")) entry.left = Seconds(line, "left");
    } else if (line.contains("closed")) {
      entry.type = Type::Closed;
      entry.key = Text(line, "closed");
      entry.kind = Text(line, "kind");
      entry.by = Text(line, "by");
    } else {
      throw std::runtime_error("expected a \"session\", \"show\", \"hold\", \"closed\" or \"minute\" line");
    }
    timeline.entries.push_back(std::move(entry));
  });
  // Without it the length would be unknown, and a text of entries alone must not pass as a
  // timeline.
  if (!sawSession) throw std::runtime_error(sourceName + ": no \"session\" line: not a timeline");
  // Has to wait until all lines are read, as it needs both the length and the complete entries.
  timeline.minutes = MinuteSummaries(timeline.entries, timeline.seconds);
  return timeline;
}

}  // namespace tc
