#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as the same float: the fewest significant digits that round
// trip, written plainly or with an exponent, whichever is shorter (plainly on a tie): 600, 1.05,
// 123456792, 1e+06, 1e-05, -0.5. Infinities and NaN read "inf", "-inf" and "nan".
std::string ShortestText(float value);

// The whole text as a number, read as std::from_chars reads a double: "12.5", "-3", ".5", "1e3",
// and "inf", "infinity" and "nan" in any case, each after an optional minus; nothing for an empty
// text, a plus sign, spaces, hexadecimal, trailing characters or a number outside double's range.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace engine
