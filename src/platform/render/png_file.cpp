/*
 * Converts between Texture and PNG files through stb, reporting a failure as text in the optional
 * error string.
 */
#include "platform/render/png_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {
namespace {

void Report(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

}  // namespace

bool SavePng(const Texture& picture, const std::string& path, std::string* error) {
  // Widened before multiplying, so that large sizes do not overflow int. The byte count must match
  // exactly: 2x2 takes 16 bytes.
  const size_t expected = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != expected) {
    Report(error, path + ": picture is " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                      " with " + std::to_string(picture.rgba.size()) + " bytes, expected " + std::to_string(expected));
    return false;
  }
  if (stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4) == 0) {
    Report(error, path + ": cannot write the PNG file");
    return false;
  }
  return true;
}

std::optional<Texture> LoadPng(const std::string& path, std::string* error) {
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count and
  // is not used.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Report(error, path + ": cannot read the PNG file (" + stbi_failure_reason() + ")");
    return std::nullopt;
  }
  Texture picture;
  picture.width = width;
  picture.height = height;
  // Copied because stb allocated the pixels, which are freed below.
  picture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  picture.version = 1;
  stbi_image_free(pixels);
  return picture;
}

}  // namespace engine
