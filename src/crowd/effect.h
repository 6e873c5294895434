#pragma once
#include <cstdint>

namespace tc {

// What a number gate does to a soldier that passes it.
enum class Effect : std::int32_t {
  Multiplier = 0,
  Subtractor = 1,
  // The first soldier to pass gets `amount` copies; then the gate closes like a used subtractor.
  Adder = 2,
};

// The effect's name as the play trace prints it.
constexpr const char* EffectName(Effect effect) {
  switch (effect) {
    case Effect::Multiplier: return "Multiplier";
    case Effect::Subtractor: return "Subtractor";
    case Effect::Adder: return "Adder";
  }
  return "";
}

}  // namespace tc
