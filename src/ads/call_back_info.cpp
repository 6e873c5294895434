/*
 * Turns a report's JSON text into three strings, stopping at the first problem without returning a
 * partly filled result.
 */
#include "ads/call_back_info.h"

#include <array>
#include <utility>

#include "platform/core/json.h"

namespace tc {

std::optional<CallBackInfo> CallBackInfo::Decode(std::string_view text, std::string& error) {
  engine::Json json;
  try {
    json = engine::ParseJson(text);
  } catch (const engine::JsonError& e) {
    error = std::string("not valid JSON: ") + e.what();
    return std::nullopt;
  }
  if (!json.is_object()) {
    error = "expected a JSON object, found " + engine::JsonPreview(json);
    return std::nullopt;
  }
  CallBackInfo info;
  const std::array<std::pair<const char*, std::string*>, 3> members{{
      {"type", &info.type}, {"param", &info.param}, {"msg", &info.msg}}};
  // Only these three names are looked up, so other members are ignored. A null member counts as
  // present and fails the text check. For example, {"type":"3"} leaves param and msg empty.
  for (const auto& [name, target] : members) {
    const auto member = json.find(name);
    if (member == json.end()) continue;
    if (!member->is_string()) {
      error = std::string("member \"") + name + "\": expected a text, found " + engine::JsonPreview(*member);
      return std::nullopt;
    }
    *target = member->get<std::string>();
  }
  return info;
}

}  // namespace tc
