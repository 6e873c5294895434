#pragma once
#include <cstdint>

#include "flow/upgrade_widget.h"

namespace tc {

// The attack upgrade of the upgrade panel; enemies read its stored level at every hit.
class AttackManager : public UpgradeWidget {
 public:
  AttackManager();

  // Current price, recomputed by Init.
  std::int32_t attPrice = 0;

  // Buys the next attack level when the balance covers the price.
  void UpgradeAttack();

 protected:
  std::int32_t& price() override { return attPrice; }
};

}  // namespace tc
