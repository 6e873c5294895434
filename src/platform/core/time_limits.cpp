/*
 * Range check for numbers a caller passes in: a value inside the inclusive bounds comes back
 * unchanged, anything else ends in an exception.
 */
#include "platform/core/time_limits.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace engine {

double CheckedTime(std::string_view name, double value, double lowest, double highest) {
  // Written so that NaN fails too.
  if (value >= lowest && value <= highest) return value;
  std::ostringstream text;
  text << name << ": must be from " << lowest << " to " << highest << ", found " << value;
  throw std::runtime_error(text.str());
}

}  // namespace engine
