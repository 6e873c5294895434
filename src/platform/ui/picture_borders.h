#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A border wider than this is no nine-slice border of any picture the atlas can hold.
inline constexpr int kWidestPictureBorder = 4096;

// The nine-slice borders of a pictures folder, read from its pictures.json:
// {"NAME": {"border": PIXELS}, ...}.
struct PictureBorders {
  std::map<std::string, int, std::less<>> borders;
  // One line per fault, naming the member; the pictures without one keep their borders.
  std::vector<std::string> problems;
};

// Reads the borders' text; PIXELS must be a whole number from 0 to kWidestPictureBorder.
PictureBorders ParsePictureBorders(std::string_view text);

}  // namespace engine
