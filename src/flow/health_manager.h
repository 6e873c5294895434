#pragma once
#include <cstdint>

#include "flow/upgrade_widget.h"

namespace tc {

// The soldier health upgrade of the upgrade panel; soldiers read its stored level when created.
class HealthManager : public UpgradeWidget {
 public:
  HealthManager();

  // Current price, recomputed by Init.
  std::int32_t healthPrice = 0;

  // Buys the next health level when the balance covers the price.
  void UpgradeHealth();

 protected:
  std::int32_t& price() override { return healthPrice; }
};

}  // namespace tc
