#include "platform/ui/picture_borders.h"

#include <cstdint>

#include "platform/core/json.h"

namespace engine {
namespace {

bool IsBorder(const Json& value) {
  // A whole number above the signed range reads as unsigned; below 0 as signed.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= kWidestPictureBorder;
  if (!value.is_number_integer()) return false;
  const std::int64_t pixels = value.get<std::int64_t>();
  return pixels >= 0 && pixels <= kWidestPictureBorder;
}

// Why the picture's entry gives no border; empty when it gives one.
std::string Problem(const std::string& name, const Json& entry) {
  const std::string member = "member \"" + name;
  if (!entry.is_object()) return member + "\": expected {\"border\": PIXELS}, found " + JsonPreview(entry);
  for (const auto& [field, value] : entry.items())
    if (field != "border") return member + "." + field + "\": unknown member";
  const auto border = entry.find("border");
  if (border == entry.end()) return member + ".border\": missing";
  if (!IsBorder(*border))
    return member + ".border\": expected a whole number of pixels from 0 to " + std::to_string(kWidestPictureBorder) +
           ", found " + JsonPreview(*border);
  return {};
}

}  // namespace

PictureBorders ParsePictureBorders(std::string_view text) {
  PictureBorders read;
  Json manifest;
  try {
    manifest = ParseJson(text);
  } catch (const JsonError& error) {
    read.problems.push_back(std::string("not valid JSON: ") + error.what());
    return read;
  }
  if (!manifest.is_object()) {
    read.problems.push_back("expected a JSON object of pictures, found " + JsonPreview(manifest));
    return read;
  }
  for (const auto& [name, entry] : manifest.items()) {
    if (std::string problem = Problem(name, entry); !problem.empty()) read.problems.push_back(std::move(problem));
    else read.borders[name] = entry["border"].get<int>();
  }
  return read;
}

}  // namespace engine
