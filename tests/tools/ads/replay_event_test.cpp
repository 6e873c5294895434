/*
 * Pins down how ParseReplayScript turns a text of JSON lines into ReplayEvents and how it refuses
 * bad ones. One test parses a script that is out of time order and compares the whole result with
 * events built by hand. The parameterized suite puts one bad line behind a good one and reads the
 * message of the std::runtime_error that must follow.
 */
#include "replay_event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace tc {
namespace {

using Kind = ReplayEvent::Kind;

TEST(ReplayScriptTest, ReadsEveryActionAndOrdersTheLinesByTime) {
  const std::string script = R"({"at": 2, "request": "video", "callback": true}

{"at": 1, "banner": "ban", "show": false}
{"at": 1, "report": "onAdComplete", "type": "40", "param": "12"}
{"at": 0.5, "timeScale": 0.5}
{"at": 3, "key": "escape"}
{"at": 3, "ready": "video"}
{"at": 3, "toast": "奖励发放"}
{"at": 3, "schedule": "tick", "interval": 2, "delay": 1, "once": true}
{"at": 4, "cancel": "tick"}
{"at": 4, "request": "nat"})";
  const std::vector<ReplayEvent> events = ParseReplayScript(script, "s.jsonl");
  ASSERT_EQ(events.size(), 10u);
  // Fills in only the four shared fields. The fields of one action, such as interval or param,
  // keep their defaults unless set below.
  const auto event = [](double at, int line, Kind kind, std::string text) {
    ReplayEvent e;
    e.at = at;
    e.line = line;
    e.kind = kind;
    e.text = std::move(text);
    return e;
  };
  ReplayEvent timeScale = event(0.5, 5, Kind::TimeScale, "");
  timeScale.timeScale = 0.5;
  ReplayEvent banner = event(1, 3, Kind::Banner, "ban");
  ReplayEvent report = event(1, 4, Kind::Report, "onAdComplete");
  report.type = "40";
  report.param = "12";
  ReplayEvent request = event(2, 1, Kind::Request, "video");
  request.callback = true;
  ReplayEvent schedule = event(3, 9, Kind::Schedule, "tick");
  schedule.interval = 2;
  schedule.delay = 1;
  schedule.once = true;
  EXPECT_THAT(events,
              testing::ElementsAre(timeScale, banner, report, request, event(3, 6, Kind::Key, "escape"),
                                   event(3, 7, Kind::Ready, "video"), event(3, 8, Kind::Toast, "奖励发放"), schedule,
                                   event(4, 10, Kind::Cancel, "tick"), event(4, 11, Kind::Request, "nat")));
}

struct BadLine {
  std::string line;
  std::string message;
};

class ReplayScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(ReplayScriptErrors, NameTheSourceAndTheLine) {
  const std::string script = "{\"at\": 0, \"request\": \"flo\"}\n" + GetParam().line + "\n";
  try {
    ParseReplayScript(script, "s.jsonl");
    // Reached only if nothing was thrown; without it an accepted bad line would pass unnoticed.
    FAIL() << "accepted " << GetParam().line;
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), testing::StartsWith("s.jsonl line 2: "));
    EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().message));
  }
}

// Each text breaks one rule and is paired with the part of the message that tells it apart. The
// numbers cover both ends of a range: "at" is refused at -1 and at 1e300, with 0 to 3600 allowed,
// and "timeScale" at -2 and at 1e15, with 0 to 100 allowed.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReplayScriptErrors,
    testing::Values(BadLine{"{\"at\": 1, \"request\": ", "not JSON"}, BadLine{"[1, 2]", "JSON object"},
                    BadLine{"{\"request\": \"flo\"}", "\"at\""},
                    BadLine{"{\"at\": -1, \"request\": \"flo\"}", "\"at\""},
                    BadLine{"{\"at\": 1e300, \"request\": \"flo\"}", "\"at\": must be from 0 to 3600, found 1e+300"},
                    BadLine{"{\"at\": 1, \"timeScale\": 1e15}", "\"timeScale\": must be from 0 to 100, found 1e+15"},
                    BadLine{"{\"at\": 1, \"schedule\": \"s\", \"interval\": 1e9}", "\"interval\": must be from 0 to 3600"},
                    BadLine{"{\"at\": \"1\", \"request\": \"flo\"}", "\"at\""}, BadLine{"{\"at\": 1}", "no action"},
                    BadLine{"{\"at\": 1, \"request\": \"a\", \"toast\": \"b\"}", "one action"},
                    BadLine{"{\"at\": 1, \"request\": 3}", "\"request\" must be a text"},
                    BadLine{"{\"at\": 1, \"request\": \"a\", \"show\": true}", "unknown field \"show\""},
                    BadLine{"{\"at\": 1, \"banner\": \"ban\"}", "\"show\""},
                    BadLine{"{\"at\": 1, \"report\": \"onAdClose\", \"type\": 30, \"param\": \"1\"}", "\"type\""},
                    BadLine{"{\"at\": 1, \"report\": \"onAdClose\", \"type\": \"30\"}", "\"param\""},
                    BadLine{"{\"at\": 1, \"key\": \"f13\"}", "unknown key"},
                    BadLine{"{\"at\": 1, \"schedule\": \"k\", \"once\": 1}", "\"once\""},
                    BadLine{"{\"at\": 1, \"timeScale\": -2}", "\"timeScale\""}));

}  // namespace
}  // namespace tc
