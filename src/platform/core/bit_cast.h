#pragma once

namespace engine {

// The same bits seen as another type of the same size (the compilers' built-in form, which the
// browser build's standard library does not wrap yet).
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
  return __builtin_bit_cast(To, from);
}

}  // namespace engine
