#pragma once
#include <functional>
#include <string_view>

#include "platform/core/json.h"

namespace tc {

// Where the game reports what happened in play (state changes, gate passes, deaths, coins,
// advertisement requests) for headless runs and tests. Without a sink a report is dropped.
class PlayTrace {
 public:
  using Sink = std::function<void(std::string_view event, const engine::Json& fields)>;

  static void Emit(std::string_view event, const engine::Json& fields = engine::Json::object()) {
    if (SinkSlot()) SinkSlot()(event, fields);
  }
  // An empty sink turns reporting off.
  static void SetSink(Sink sink) { SinkSlot() = std::move(sink); }

 private:
  static Sink& SinkSlot() {
    static Sink sink;
    return sink;
  }
};

}  // namespace tc
