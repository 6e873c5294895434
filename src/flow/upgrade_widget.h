#pragma once
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace tc {

// What the three upgrade widgets of the upgrade panel share: a level kept in the store under the
// widget's key, its price and labels, a coin purchase button shown while the balance covers the
// price and a rewarded-video button shown while it does not.
class UpgradeWidget : public engine::Component {
 public:
  // Level label.
  engine::Ref<engine::Text> lvText;
  // Price label.
  engine::Ref<engine::Text> coinText;
  // Coin purchase button.
  engine::ObjectRef button1;
  // Rewarded-video button.
  engine::ObjectRef button2;

  // The price label at the highest level, where nothing is left to buy.
  static constexpr const char* kMaxLabel = "MAX";

  // Recomputes the price from the stored level and shows level and price ("MAX" at the highest).
  void Init();
  // Plays the rewarded video; once it is watched the next level is given without taking coins.
  // Not offered at the highest level.
  void WatchToUpgrade();

 protected:
  explicit UpgradeWidget(std::string levelKey) : levelKey_(std::move(levelKey)) {}

  // The price of the next level at the level: 100 doubled once per level, capped at
  // 2,000,000,000 from level 25 on (the rule of attack and health).
  virtual std::int32_t PriceAt(int level) const;
  // The highest level the store keeps for the widget's key: a level above it changes nothing.
  virtual int MostLevel() const;
  // The widget's price field.
  virtual std::int32_t& price() = 0;
  // The balance covers the price.
  bool CanAfford();
  // The stored level is the highest.
  bool AtMostLevel() const;
  // The next level can be bought now: the balance covers it and it is not past the highest.
  bool CanBuy() { return !AtMostLevel() && CanAfford(); }
  // Takes the price, raises the stored level by one and shows the new level.
  void BuyNextLevel();

  void Start() override;
  void Update() override;

 private:
  std::string levelKey_;
};

}  // namespace tc
