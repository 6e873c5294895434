#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tc {

// The names of an enumeration whose values run 0, 1, 2, ... in table order. Each kit enumeration
// specialises it with `static constexpr std::array<std::string_view, N> names`.
template <class E>
struct EnumNames;

// The value's name; the decimal number for a value outside the table.
template <class E>
std::string NameOf(E value) {
  const auto index = static_cast<std::int64_t>(value);
  const auto& names = EnumNames<E>::names;
  if (index >= 0 && index < static_cast<std::int64_t>(names.size())) return std::string(names[index]);
  return std::to_string(index);
}

// The value of a name, exactly as written (case-sensitive); nothing for an unknown name.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// The value of a number; nothing when the table has no such value.
template <class E>
std::optional<E> EnumFromValue(std::int64_t value) {
  if (value < 0 || value >= static_cast<std::int64_t>(EnumNames<E>::names.size())) return std::nullopt;
  return static_cast<E>(value);
}

}  // namespace tc
