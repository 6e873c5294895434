#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tc {

// A native report's argument, decoded: a JSON object whose text members type (the type code),
// param (the decimal placement handle) and msg (not read by the kit) travel with every report.
struct CallBackInfo {
  std::string type;
  std::string param;
  std::string msg;

  // Missing members decode as empty. Text that is not a JSON object, or a member that is not a
  // text, gives nothing and sets error to a line naming the problem.
  static std::optional<CallBackInfo> Decode(std::string_view text, std::string& error);
};

}  // namespace tc
