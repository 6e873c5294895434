/*
 * Prefixes and forwards a message, building the text only when enabled.
 */
#include "ads/mox_log.h"

#include <string>

#include "platform/core/log.h"

namespace tc {

void MOXLog(bool isLog, std::string_view msg) {
  if (isLog) engine::Log("mox:::" + std::string(msg));
}

}  // namespace tc
