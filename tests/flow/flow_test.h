#pragma once
#include <gtest/gtest.h>

#include "flow/ui_manager.h"
#include "platform/core/world.h"

// A fresh world and fresh game-flow statics for every test, so no handler or balance leaks
// from one test into the next.
class FlowTest : public ::testing::Test {
 protected:
  FlowTest() { tc::UIManager::ResetStatics(); }
  ~FlowTest() override { tc::UIManager::ResetStatics(); }

  engine::World world;
};
