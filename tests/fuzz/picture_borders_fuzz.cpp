// The nine-slice borders of the UI's pictures.json; the reader reports faults as lines, never by
// an exception, and every border it keeps is in range.
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/ui/picture_borders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::PictureBorders read = engine::ParsePictureBorders(fuzz::Text(data, size));
  for (const auto& [name, border] : read.borders)
    if (border < 0 || border > engine::kWidestPictureBorder) std::abort();
  return 0;
}
