#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace engine {

// An animation controller's parameters as the game feeds them; drawing blends its clips by them.
class Animator : public Component {
 public:
  void SetFloat(std::string_view name, float value) {
    for (auto& [key, stored] : floats_)
      if (key == name) {
        stored = value;
        return;
      }
    floats_.emplace_back(std::string(name), value);
  }
  // 0 for a parameter never set.
  float GetFloat(std::string_view name) const {
    for (const auto& [key, stored] : floats_)
      if (key == name) return stored;
    return 0.0f;
  }

 private:
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
