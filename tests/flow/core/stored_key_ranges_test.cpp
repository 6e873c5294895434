#include "flow/core/stored_key_ranges.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredKeyRanges, KeysKeepWhatTheGameWritesExceptWhereAValueWouldBreakIt) {
  engine::Preferences store(tc::StoredKeyRanges());
  const struct {
    const char* key;
    int written;
    int kept;
  } cases[] = {
      {"COINS", -70, -70},       // the balance in memory may go below 0; the store holds the same
      {"SOUNDS", 2, 2},          // read as "not off"
      {"LEVEL", -3, 0},          // would index before the first level
      {"Step", 7, 4},            // past the tutorial's table
      {"PopLevel", 100000, 300}, // past the crowd's cap
      {"AttLevel", -4, 0},       // a free upgrade
  };
  for (const auto& c : cases) {
    store.SetInt(c.key, c.written);
    EXPECT_EQ(store.GetInt(c.key, 0), c.kept) << c.key;
  }
}

}  // namespace
