/*
 * Maps each typed getter and setter to one integer key in the current world's preferences. Absent
 * keys read as 0, and the setters don't flush.
 */
#include "flow/core/stored_prefs_manager.h"

#include "platform/core/world.h"

namespace tc {
namespace {

// Looked up on each call, because a kept reference could outlast its world.
engine::Preferences& Store() { return engine::World::Current().prefs(); }

// Each item has its own key: index 3 gives "ITEMUNLOCKED3".
std::string ItemKey(int itemIndex) { return StoredPrefsManager::ITEMUNLOCKEDKEY + std::to_string(itemIndex); }

}  // namespace

// These strings are built during static initialization, so static initializers in other source
// files can't count on them being ready.
const std::string StoredPrefsManager::COINSKEY = "COINS";
const std::string StoredPrefsManager::ITEMUNLOCKEDKEY = "ITEMUNLOCKED";
const std::string StoredPrefsManager::SOUNDKEY = "SOUNDS";
const std::string StoredPrefsManager::LEVELKEY = "LEVEL";

int StoredPrefsManager::GetCoins() { return Store().GetInt(COINSKEY, 0); }
void StoredPrefsManager::SaveCoins(int coinsAmount) { Store().SetInt(COINSKEY, coinsAmount); }
int StoredPrefsManager::GetLevel() { return Store().GetInt(LEVELKEY, 0); }
void StoredPrefsManager::SaveLevel(int level) { Store().SetInt(LEVELKEY, level); }
int StoredPrefsManager::GetSoundState() { return Store().GetInt(SOUNDKEY, 0); }
void StoredPrefsManager::SetSoundState(int state) { Store().SetInt(SOUNDKEY, state); }
int StoredPrefsManager::GetItemUnlockedState(int itemIndex) { return Store().GetInt(ItemKey(itemIndex), 0); }
void StoredPrefsManager::SetItemUnlockedState(int itemIndex, int state) { Store().SetInt(ItemKey(itemIndex), state); }

}  // namespace tc
