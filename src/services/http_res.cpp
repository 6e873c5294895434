#include "services/http_res.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/core/number_text.h"

namespace tc {
namespace {

using engine::Json;

// The text members of "data", in the order the reply is read.
constexpr std::array<std::pair<std::string_view, std::string HttpData::*>, 13> kTextMembers{{
    {"show_blank", &HttpData::show_blank},
    {"id", &HttpData::id},
    {"product_name", &HttpData::product_name},
    {"switch", &HttpData::switch_},
    {"time_switch", &HttpData::time_switch},
    {"show_rate", &HttpData::show_rate},
    {"show_limit", &HttpData::show_limit},
    {"area", &HttpData::area},
    {"is_hide", &HttpData::is_hide},
    {"close_count", &HttpData::close_count},
    {"interval", &HttpData::interval},
    {"ad_switch", &HttpData::ad_switch},
    {"ad_area", &HttpData::ad_area},
}};

// Strings and null are handled before JsonText: a string gives its characters without JSON quotes,
// and null gives an empty text, the same as an absent member.
std::string TextOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return engine::JsonText(value);
}

// A number member: a JSON number, or a text that holds one (services often quote their numbers).
std::optional<double> NumberOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  return engine::ParseDecimal(value.get<std::string>());
}

// Reads a 32-bit whole number member into out; absent and null leave it. False when it is not one.
bool ReadWhole(const Json& object, std::string_view name, std::int32_t& out) {
  const auto member = object.find(name);
  if (member == object.end() || member->is_null()) return true;
  const std::optional<double> number = NumberOf(*member);
  // The range is tested before the cast, because converting an out-of-range double to an integer
  // is undefined. 3.0 passes as 3, 2.5 fails against its truncated 2, and 2147483648 is one above
  // the maximum. A NaN fails the first comparison, being unequal to itself.
  if (!number || std::trunc(*number) != *number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(*number);
  return true;
}

std::string Member(std::string_view name) { return "member \"" + std::string(name) + "\""; }

}  // namespace

std::optional<HttpRes> HttpRes::Parse(std::string_view text, std::string& error) {
  Json reply;
  try {
    reply = engine::ParseJson(text);
  } catch (const engine::JsonError& e) {
    error = std::string("the reply is not JSON: ") + e.what();
    return std::nullopt;
  }
  if (!reply.is_object()) {
    error = "the reply is not a JSON object";
    return std::nullopt;
  }
  HttpRes res;
  if (!ReadWhole(reply, "code", res.code)) {
    error = Member("code") + ": expected a 32-bit whole number, found " + engine::JsonPreview(reply.at("code"));
    return std::nullopt;
  }
  if (const auto data = reply.find("data"); data != reply.end() && !data->is_null()) {
    if (!data->is_object()) {
      error = Member("data") + ": expected an object";
      return std::nullopt;
    }
    for (const auto& [name, field] : kTextMembers)
      if (const auto value = data->find(name); value != data->end()) res.data.*field = TextOf(*value);
    if (const auto rate = data->find("rate"); rate != data->end() && !rate->is_null()) {
      const std::optional<double> number = NumberOf(*rate);
      // NaN, infinities and numbers beyond a float's range would reach the switches as nonsense.
      if (!number || !(std::abs(*number) <= std::numeric_limits<float>::max())) {
        error = "data " + Member("rate") + ": expected a finite 32-bit number, found " + engine::JsonPreview(*rate);
        return std::nullopt;
      }
      res.data.rate = static_cast<float>(*number);
    }
    if (!ReadWhole(*data, "is_free", res.data.is_free)) {
      error = "data " + Member("is_free") + ": expected a 32-bit whole number, found " + engine::JsonPreview(data->at("is_free"));
      return std::nullopt;
    }
  }
  if (const auto message = reply.find("error"); message != reply.end()) res.error = TextOf(*message);
  return res;
}

// Members come out in the order they are assigned here, which differs from kTextMembers: interval
// precedes close_count. A rate or is_free that arrived as quoted text leaves as a number.
engine::OrderedJson HttpRes::ToJson() const {
  engine::OrderedJson members;
  members["show_blank"] = data.show_blank;
  members["id"] = data.id;
  members["product_name"] = data.product_name;
  members["switch"] = data.switch_;
  members["time_switch"] = data.time_switch;
  members["rate"] = data.rate;
  members["show_rate"] = data.show_rate;
  members["show_limit"] = data.show_limit;
  members["area"] = data.area;
  members["is_free"] = data.is_free;
  members["is_hide"] = data.is_hide;
  members["interval"] = data.interval;
  members["close_count"] = data.close_count;
  members["ad_switch"] = data.ad_switch;
  members["ad_area"] = data.ad_area;
  engine::OrderedJson out;
  out["code"] = code;
  out["data"] = std::move(members);
  out["error"] = error;
  return out;
}

}  // namespace tc
