#pragma once

namespace tc {

// A shared float that scene data may point several readers at.
struct FloatVariable {
  float value = 0.0f;
};

// Reads either a literal or a shared value.
struct FloatReference {
  bool useConstant = true;
  float constantValue = 0.0f;
  const FloatVariable* variable = nullptr;

  FloatReference() = default;
  explicit FloatReference(float value) : constantValue(value) {}

  float value() const { return useConstant ? constantValue : variable->value; }
  operator float() const { return value(); }  // NOLINT: reads as the float it stands for
};

}  // namespace tc
