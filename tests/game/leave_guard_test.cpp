#include <gtest/gtest.h>

#include <vector>

#include "game/editor/leave_guard.h"
#include "game/editor/recovery_file.h"

namespace {

using Ask = tc::LeaveGuard::Ask;

struct Step {
  Ask ask;
  bool unsaved;
  double at;
  bool leaves;
};

struct Session {
  const char* name;
  std::vector<Step> steps;
};

// Each session starts a guard of its own; its steps are asks in order, and whether each leaves.
const Session kSessions[] = {
    {"nothing unsaved leaves at once", {{Ask::Escape, false, 0.0, true}, {Ask::Close, false, 0.0, true}}},
    {"Escape twice within 3 s", {{Ask::Escape, true, 10.0, false}, {Ask::Escape, true, 12.9, true}}},
    {"Escape again too late warns again",
     {{Ask::Escape, true, 10.0, false}, {Ask::Escape, true, 13.5, false}, {Ask::Escape, true, 15.0, true}}},
    {"a second close leaves however late", {{Ask::Close, true, 10.0, false}, {Ask::Close, true, 60.0, true}}},
    {"a close after Escape's warning", {{Ask::Escape, true, 10.0, false}, {Ask::Close, true, 30.0, true}}},
    {"Escape soon after a close's warning", {{Ask::Close, true, 10.0, false}, {Ask::Escape, true, 11.0, true}}},
    {"saved after the warning", {{Ask::Escape, true, 10.0, false}, {Ask::Escape, false, 20.0, true}}},
};

TEST(LeaveGuard, WarnsOnceAboutUnsavedEditsAndLeavesOnTheSecondAsk) {
  for (const Session& session : kSessions) {
    tc::LeaveGuard guard;
    for (size_t i = 0; i < session.steps.size(); ++i) {
      const Step& step = session.steps[i];
      EXPECT_EQ(guard.Leave(step.ask, step.unsaved, step.at), step.leaves) << session.name << ", ask " << i + 1;
    }
  }
}

TEST(RecoveryFile, LiesBesideTheSourceAndTheNoticeSaysHowToUseIt) {
  EXPECT_EQ(tc::RecoveryFileFor("levels/source/level03.json"), "levels/source/level03.json.unsaved");
  EXPECT_EQ(tc::RecoveryNotice("levels/source/level03.json"),
            "level03.json.unsaved keeps edits not saved last time: rename it to level03.json to take them up, or "
            "delete it");
}

}  // namespace
