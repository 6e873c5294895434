#pragma once
#include <string_view>

namespace tc {

// The kit's diagnostic line: "mox:::" and the message, written only when the kit's logging is on.
void MOXLog(bool isLog, std::string_view msg);

}  // namespace tc
