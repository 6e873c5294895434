/*
 * Checks the static accessors for stored progress against the raw preferences of the world. A
 * world has to exist first, because the accessors are handed no store and reach the current
 * world's one.
 */
#include <gtest/gtest.h>

#include "flow/core/stored_keys.h"
#include "flow/core/stored_prefs_manager.h"
#include "platform/core/world.h"

namespace {

using tc::StoredPrefsManager;

TEST(StoredPrefsManager, AFreshInstallReadsEveryDefault) {
  engine::World world;
  EXPECT_EQ(StoredPrefsManager::GetLevel(), 0);
  EXPECT_EQ(StoredPrefsManager::GetCoins(), 0);
  EXPECT_EQ(StoredPrefsManager::GetSoundState(), 0);
  EXPECT_EQ(StoredPrefsManager::GetItemUnlockedState(3), 0);
  EXPECT_EQ(world.prefs().GetInt(tc::StoredKeys::kStep), 0);
  // Here the 600 comes from the default passed in the call, since nothing is stored yet.
  EXPECT_EQ(world.prefs().GetFloat(tc::StoredKeys::kDTime, tc::StoredKeys::kDTimeDefault), 600.0f);
}

TEST(StoredPrefsManager, WritesAreReadBackAtOnceUnderTheirLiteralKeys) {
  engine::World world;
  StoredPrefsManager::SaveCoins(70);
  StoredPrefsManager::SaveLevel(4);
  StoredPrefsManager::SetSoundState(1);
  // The item number is appended to the key as text, sign included. Item 1 stays locked although
  // its key is the start of item 12's.
  StoredPrefsManager::SetItemUnlockedState(12, 1);
  StoredPrefsManager::SetItemUnlockedState(-2, 1);
  EXPECT_EQ(StoredPrefsManager::GetCoins(), 70);
  EXPECT_EQ(world.prefs().GetInt("COINS"), 70);
  EXPECT_EQ(world.prefs().GetInt("LEVEL"), 4);
  EXPECT_EQ(world.prefs().GetInt("SOUNDS"), 1);
  EXPECT_EQ(world.prefs().GetInt("ITEMUNLOCKED12"), 1);
  EXPECT_EQ(world.prefs().GetInt("ITEMUNLOCKED-2"), 1);
  EXPECT_EQ(StoredPrefsManager::GetItemUnlockedState(1), 0);
}

}  // namespace
