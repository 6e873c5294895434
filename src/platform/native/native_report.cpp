/*
 * Turns a report into JSON text and posts it to a world as a message to the fixed receiver.
 */
#include "platform/native/native_report.h"

#include "platform/core/json.h"
#include "platform/core/world.h"

namespace engine {

std::string NativeReport::ArgumentText() const {
  return JsonText(Json{{"type", type}, {"param", param}, {"msg", msg}});
}

void NativeReport::PostTo(World& world) const { world.PostNativeMessage(std::string(kReceiver), name, ArgumentText()); }

}  // namespace engine
