#pragma once
#include <stdexcept>
#include <string>

namespace tc {

// Stored terrain that cannot be read: what() names the file (when there is one), the field and the
// problem, e.g. "level3.json: meshGridsDatas[2].map: expected 4096 values, found 4095".
class TerrainDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tc
