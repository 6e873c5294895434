#pragma once
#include <functional>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/json.h"

namespace tc {

// Where the replay's decisions go: as JSON lines to a stream ("t", seconds with 3 decimals,
// first, then the fields in the given order), or to a sink that reads them as they come.
class ReplayOutput {
 public:
  using Field = std::pair<std::string_view, engine::Json>;
  using Sink = std::function<void(double t, std::span<const Field> fields)>;

  explicit ReplayOutput(std::ostream& out);
  explicit ReplayOutput(Sink sink) : sink_(std::move(sink)) {}

  void Line(double t, std::initializer_list<Field> fields) const { sink_(t, {fields.begin(), fields.size()}); }

 private:
  Sink sink_;
};

}  // namespace tc
