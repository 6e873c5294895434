#include "game_trace.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/json_lines.h"
#include "platform/core/time_limits.h"

namespace tc {
namespace {

std::string TextMember(const engine::Json& line, const char* name) {
  const auto member = line.find(name);
  if (member == line.end() || !member->is_string()) throw std::runtime_error(std::string("\"") + name + "\" must be a text");
  return member->get<std::string>();
}

// A run of the game ends within the longest run, its last frame at most one frame late; the
// timeline replays every frame of a trace, so a later one is no trace of the game's.
double LatestMoment(float frameTime) { return engine::kLongestRun + frameTime; }

std::string RunLimit() { return "the game's longest run (" + std::to_string(static_cast<int>(engine::kLongestRun)) + " s)"; }

}  // namespace

GameTrace ParseGameTrace(const std::string& text, const std::string& sourceName) {
  struct FrameEvent {
    long frame;
    ReplayEvent request;
    bool isScreen;
  };
  std::vector<FrameEvent> events;
  GameTrace trace;
  bool sawOutcome = false;
  engine::ForEachJsonLine(text, sourceName, [&](const engine::Json& line, int number) {
    if (!line.is_object()) throw std::runtime_error("each line must be a JSON object");
    if (!line.contains("event") && !line.contains("frames"))
      throw std::runtime_error("expected an event line ({\"frame\", \"event\", ...}) or the outcome line (with "
                               "\"frames\" and \"frameTime\")");
    if (!line.contains("event")) {
      // The outcome: the session's frames and the real seconds of each.
      const auto frames = line.find("frames");
      const auto frameTime = line.find("frameTime");
      if (frames == line.end() || !frames->is_number_integer() || frames->get<long>() <= 0)
        throw std::runtime_error("\"frames\" must be a whole number above 0");
      if (frameTime == line.end() || !frameTime->is_number())
        throw std::runtime_error("\"frameTime\" must be a number of seconds");
      // The frame times a run can step.
      trace.frameTime = static_cast<float>(engine::CheckedTime("\"frameTime\"", frameTime->get<double>(),
                                                               engine::kShortestFrameTime, engine::kLongestFrameTime));
      trace.seconds = static_cast<double>(frames->get<long>()) * trace.frameTime;
      if (trace.seconds > LatestMoment(trace.frameTime))
        throw std::runtime_error("\"frames\": " + std::to_string(frames->get<long>()) + " frames run longer than " +
                                 RunLimit());
      sawOutcome = true;
      return;
    }
    const auto frame = line.find("frame");
    if (frame == line.end() || !frame->is_number_integer() || frame->get<long>() < 0)
      throw std::runtime_error("\"frame\" must be a whole number of at least 0");
    const std::string event = TextMember(line, "event");
    FrameEvent entry{frame->get<long>(), {}, false};
    entry.request.line = number;
    if (event == "ad") {
      if (line.contains("callback")) return;
      entry.request.kind = ReplayEvent::Kind::Request;
      entry.request.text = TextMember(line, "key");
    } else if (event == "banner") {
      const auto show = line.find("show");
      if (show == line.end() || !show->is_boolean()) throw std::runtime_error("\"show\" must be true or false");
      entry.request.kind = ReplayEvent::Kind::Banner;
      entry.request.text = TextMember(line, "key");
      entry.request.show = show->get<bool>();
    } else if (event == "screen") {
      entry.isScreen = true;
      entry.request.text = TextMember(line, "state");
    } else {
      return;
    }
    events.push_back(std::move(entry));
  });
  long lastFrame = 0;
  for (FrameEvent& entry : events) {
    const double at = static_cast<double>(entry.frame) * trace.frameTime;
    if (at > LatestMoment(trace.frameTime))
      throw std::runtime_error(sourceName + " line " + std::to_string(entry.request.line) + ": \"frame\": " +
                               std::to_string(entry.frame) + " is later than " + RunLimit());
    lastFrame = std::max(lastFrame, entry.frame);
    if (entry.isScreen) {
      trace.screens.push_back({at, std::move(entry.request.text)});
    } else {
      entry.request.at = at;
      trace.requests.push_back(std::move(entry.request));
    }
  }
  if (!sawOutcome) trace.seconds = static_cast<double>(lastFrame) * trace.frameTime;
  return trace;
}

}  // namespace tc
