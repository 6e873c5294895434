#pragma once
#include <initializer_list>
#include <ostream>
#include <string_view>
#include <utility>

#include "platform/core/json.h"

namespace tc {

// Writes the replay's decisions as JSON lines: "t" (seconds, 3 decimals) first, then the fields
// in the given order.
class ReplayOutput {
 public:
  explicit ReplayOutput(std::ostream& out) : out_(out) {}

  void Line(double t, std::initializer_list<std::pair<std::string_view, engine::Json>> fields);

 private:
  std::ostream& out_;
};

}  // namespace tc
