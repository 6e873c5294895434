#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One argument of a native call: a 32-bit integer (a Java int) or a text (a Java string).
using NativeArg = std::variant<std::int32_t, std::string>;

// One call into the native layer: the method's name and its arguments, in order.
struct NativeCall {
  std::string method;
  std::vector<NativeArg> args;

  bool operator==(const NativeCall&) const = default;
};

}  // namespace engine
