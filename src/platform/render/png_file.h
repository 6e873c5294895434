#pragma once
#include <optional>
#include <string>

#include "platform/render/texture.h"

namespace engine {

// Writes the picture as an RGBA PNG. On failure returns false and, when error is given, says why
// (the path named).
bool SavePng(const Texture& picture, const std::string& path, std::string* error = nullptr);

// Reads a PNG (any colour type, converted to RGBA8, rows from the top). On failure returns nothing
// and, when error is given, says why (the path named).
std::optional<Texture> LoadPng(const std::string& path, std::string* error = nullptr);

}  // namespace engine
