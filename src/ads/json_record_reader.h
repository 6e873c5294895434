#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "ads/align_ad_type.h"
#include "ads/channel.h"
#include "ads/init_ad_type.h"
#include "platform/core/json.h"

namespace tc {

// One field of a flat record as it is written in JSON: its name and the member it fills.
template <class Record>
struct JsonField {
  std::string_view name;
  std::variant<bool Record::*, std::int32_t Record::*, float Record::*, std::string Record::*,
               std::optional<std::string> Record::*, Channel Record::*, InitAdType Record::*, AlignAdType Record::*>
      member;
};

namespace json_record_detail {

inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A short picture of the offending value for error lines.
inline std::string Shown(const engine::Json& value) { return engine::JsonPreview(value); }

// The value as a whole number, when it is one that fits 64 bits.
inline std::optional<std::int64_t> WholeNumber(const engine::Json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  if (!value.is_number_unsigned()) return value.get<std::int64_t>();
  const auto magnitude = value.get<std::uint64_t>();
  if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

inline std::optional<std::string> Read(const engine::Json& value, bool& out) {
  if (!value.is_boolean()) return "expected true or false, found " + Shown(value);
  out = value.get<bool>();
  return std::nullopt;
}

inline std::optional<std::string> Read(const engine::Json& value, std::int32_t& out) {
  const std::optional<std::int64_t> number = WholeNumber(value);
  if (!number || *number < std::numeric_limits<std::int32_t>::min() || *number > std::numeric_limits<std::int32_t>::max())
    return "expected a 32-bit whole number, found " + Shown(value);
  out = static_cast<std::int32_t>(*number);
  return std::nullopt;
}

inline std::optional<std::string> Read(const engine::Json& value, float& out) {
  if (!value.is_number()) return "expected a number, found " + Shown(value);
  const double number = value.get<double>();
  if (!(std::abs(number) <= std::numeric_limits<float>::max())) return "expected a 32-bit number, found " + Shown(value);
  out = static_cast<float>(number);
  return std::nullopt;
}

inline std::optional<std::string> Read(const engine::Json& value, std::string& out) {
  if (!value.is_string()) return "expected a text, found " + Shown(value);
  out = value.get<std::string>();
  return std::nullopt;
}

// A text that may be missing on purpose: null reads as no text at all.
inline std::optional<std::string> Read(const engine::Json& value, std::optional<std::string>& out) {
  if (value.is_null()) {
    out.reset();
    return std::nullopt;
  }
  return Read(value, out.emplace());
}

template <class E>
std::optional<std::string> Read(const engine::Json& value, E& out)
  requires std::is_enum_v<E>
{
  std::optional<E> parsed;
  if (value.is_string()) parsed = EnumFromName<E>(value.get<std::string>());
  else if (const std::optional<std::int64_t> number = WholeNumber(value)) parsed = EnumFromValue<E>(*number);
  if (parsed) {
    out = *parsed;
    return std::nullopt;
  }
  std::string names;
  for (std::string_view name : EnumNames<E>::names) names += (names.empty() ? "" : ", ") + std::string(name);
  return "expected one of " + names + " (or its number), found " + Shown(value);
}

}  // namespace json_record_detail

// Fills a record from a JSON object by its field table: absent fields keep the record's values,
// texts must be texts, booleans booleans, integers whole numbers in 32-bit range, enumerations a
// name or a number of the enumeration. Fields named in skip are left to the caller; any other
// field not in the table is rejected. Returns nothing on success, else an error that names the
// field (the caller adds the file).
template <class Record>
std::optional<std::string> ReadJsonRecord(const engine::Json& object, std::span<const JsonField<Record>> fields,
                                          Record& record, std::span<const std::string_view> skip = {}) {
  using json_record_detail::Quoted;
  if (!object.is_object()) return "expected a JSON object, found " + json_record_detail::Shown(object);
  for (const auto& item : object.items()) {
    // Named references, not structured bindings: the lambdas below capture them.
    const std::string& name = item.key();
    const engine::Json& value = item.value();
    if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    const auto field =
        std::find_if(fields.begin(), fields.end(), [&](const JsonField<Record>& f) { return f.name == name; });
    if (field == fields.end()) return "unknown field " + Quoted(name);
    const std::optional<std::string> error =
        std::visit([&](auto member) { return json_record_detail::Read(value, record.*member); }, field->member);
    if (error) return "field " + Quoted(name) + ": " + *error;
  }
  return std::nullopt;
}

}  // namespace tc
