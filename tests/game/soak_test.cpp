#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "flow/core/stored_prefs_manager.h"
#include "flow/ui_manager.h"
#include "game/game_session.h"
#include "platform/core/headless_runner.h"
#include "platform/core/static_event_registry.h"
#include "services/mox_toast.h"

namespace {

using tc::UIManager;

// Resident memory of this process, in bytes.
long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

// Objects of the game, the toasts left out: they remove themselves on their own clock, across loads.
int ObjectsBesideToasts(engine::World& world) {
  int toastObjects = 0;
  for (const tc::MOXToast* toast : world.FindObjectsOfType<tc::MOXToast>())
    toastObjects += 1 + toast->transform().childCount();
  return world.objectCount() - toastObjects;
}

// What one played level holds: its objects and the static events' handlers.
struct Held {
  int objects = 0;
  int handlers = 0;
  bool operator==(const Held&) const = default;
};

// Two hundred scene loads in one world, by next level, retry and rewarded retry in turn: after
// each, the game holds as many objects and static handlers as the first time it played that
// level, and the memory stays within a bound.
TEST(Soak, TwoHundredSceneLoadsLeaveObjectsHandlersAndMemoryFlat) {
  tc::GameOptions options;
  options.ads = "none";  // every advertisement pays at once
  const tc::GameContent content = tc::LoadGameContent(options);
  std::ostringstream out;
  tc::GameSession session(options, content, out);
  engine::World& world = session.world();
  engine::HeadlessRunner runner(world, options.frameTime);
  session.Start();
  runner.RunFrames(3);

  std::map<int, Held> heldAtLevel;  // level index -> what it held the first time it was played
  int revisits = 0;
  long residentAtStart = 0;
  constexpr int kLoads = 200;
  constexpr int kWarmUp = 10;  // loads before the memory is measured: pools and caches fill once
  for (int load = 0; load < kLoads; ++load) {
    const engine::Ref<UIManager> ui = UIManager::instance;
    ASSERT_TRUE(ui) << "load " << load;
    switch (load % 3) {
      case 0: ui->NextLevelButtonCallback(); break;
      case 1: ui->RetryButtonCallback(); break;
      case 2: ui->AdRetryButtonCallback(); break;
    }
    runner.RunFrames(3);
    const int level = tc::StoredPrefsManager::GetLevel() % static_cast<int>(content.levels.size());
    const Held now{ObjectsBesideToasts(world), engine::StaticEventEntryCount()};
    const auto [first, inserted] = heldAtLevel.try_emplace(level, now);
    if (!inserted) ++revisits;
    EXPECT_EQ(now.objects, first->second.objects) << "load " << load << ", level " << level;
    EXPECT_EQ(now.handlers, first->second.handlers) << "load " << load << ", level " << level;
    if (load == kWarmUp) residentAtStart = ResidentBytes();
  }
  EXPECT_GT(revisits, kLoads / 2);
  EXPECT_EQ(tc::StoredPrefsManager::GetLevel(), (kLoads + 2) / 3);
  // A leak of one scene per load would be hundreds of megabytes by now.
  constexpr long kMostGrowth = 32L * 1024 * 1024;
  const long growth = ResidentBytes() - residentAtStart;
  RecordProperty("residentGrowthKiB", static_cast<int>(growth / 1024));
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer keeps freed memory in quarantine, so resident memory says nothing here; its
  // leak checker stands in for the bound.
  static_cast<void>(kMostGrowth);
#else
  EXPECT_LT(growth, kMostGrowth);
#endif
}

}  // namespace
