#pragma once
#include <string>

namespace tc {

// The accessor of the stored keys for coins, level, sound state and shop items. Every call reads
// or writes the current world's preference store at once; nothing is cached.
class StoredPrefsManager {
 public:
  static const std::string COINSKEY;
  static const std::string ITEMUNLOCKEDKEY;
  static const std::string SOUNDKEY;
  static const std::string LEVELKEY;

  static int GetCoins();
  // Only UIManager.AddCoins calls this.
  static void SaveCoins(int coinsAmount);
  static int GetLevel();
  static void SaveLevel(int level);
  static int GetSoundState();
  static void SetSoundState(int state);
  static int GetItemUnlockedState(int itemIndex);
  static void SetItemUnlockedState(int itemIndex, int state);
};

}  // namespace tc
