#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json.h"

namespace tc {

// The remote switches of this app as the publisher's switch service sends them. Their meaning is
// the service's; the kit only names and types them.
struct HttpData {
  std::string show_blank;
  std::string id;
  std::string product_name;
  std::string switch_;  // "switch" in the reply (a keyword here)
  std::string time_switch;
  float rate = 0.0f;
  std::string show_rate;
  std::string show_limit;
  std::string area;
  std::int32_t is_free = 0;
  std::string is_hide;
  std::string interval;
  std::string close_count;
  std::string ad_switch;
  std::string ad_area;

  bool operator==(const HttpData&) const = default;
};

// One reply of the switch service: its code, its switches and its error text.
struct HttpRes {
  std::int32_t code = 0;
  HttpData data;
  std::string error;

  bool operator==(const HttpRes&) const = default;

  // Reads a reply's text. A text that is not a JSON object, a "code" that is not a 32-bit whole
  // number, a "data" that is not an object (null counts as absent) or a number member that holds
  // no finite number within its type's range fails, with error naming the member; absent members stay empty. A text member takes
  // the value's text whatever its JSON type (1 gives "1").
  static std::optional<HttpRes> Parse(std::string_view text, std::string& error);
  // The record with the reply's member names: code, data with its fifteen members, error.
  engine::OrderedJson ToJson() const;
};

}  // namespace tc
