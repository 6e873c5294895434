#pragma once
#include <array>
#include <cstdint>

#include "flow/upgrade_widget.h"

namespace tc {

// The crowd-size upgrade of the upgrade panel: each level adds one soldier to the crowd. Buying it
// is also a step of the tutorial.
class PopuManager : public UpgradeWidget {
 public:
  PopuManager();

  // Prices of crowd levels 0 to 3, set before the first frame.
  std::array<std::int32_t, 4> popcoin{};
  // Current price, recomputed by Init.
  std::int32_t popPrice = 0;

  // Buys the next crowd level when the balance covers the price, moving the tutorial on while it
  // runs and hiding the tutorial panel once it is over.
  void UpgradePop();

 protected:
  // The table for levels 0 to 3, then 5000 per level less 10000.
  std::int32_t PriceAt(int level) const override;
  // The crowd never holds more soldiers than its cap, so no level beyond it adds one.
  int MostLevel() const override;
  std::int32_t& price() override { return popPrice; }
  void Start() override;
};

}  // namespace tc
