#include "platform/render/gpu_texture_cache.h"

#include <algorithm>
#include <utility>

#include "platform/render/gl.h"

namespace engine {
namespace {

void UploadPixels(GLuint texture, int width, int height, const std::uint8_t* rgba) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go up as stored (top first), so texture coordinate v = 0 is the picture's top row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps, without which a
  // larger picture would count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The rows [first, last) that changed after the version a copy holds; the whole picture when it
// does not say which rows changed.
std::pair<int, int> RowsChangedSince(const Texture& picture, std::uint64_t version) {
  if (picture.rowVersions.size() != static_cast<size_t>(picture.height)) return {0, picture.height};
  int first = picture.height, last = 0;
  for (int row = 0; row < picture.height; ++row)
    if (picture.rowVersions[static_cast<size_t>(row)] > version) {
      first = std::min(first, row);
      last = row + 1;
    }
  return {first, std::max(first, last)};
}

}  // namespace

GpuTextureCache::GpuTextureCache() {
  glGenTextures(1, &white_);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  UploadPixels(white_, 1, 1, white);
}

GpuTextureCache::~GpuTextureCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
  glDeleteTextures(1, &white_);
}

unsigned GpuTextureCache::Get(const std::shared_ptr<const Texture>& picture) {
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->rgba.size() < static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4)
    return white_;
  Entry& entry = entries_[picture.get()];
  const glm::ivec2 size(picture->width, picture->height);
  if (entry.picture.lock() != picture || !entry.texture || entry.size != size) {
    if (!entry.texture) glGenTextures(1, &entry.texture);
    entry.picture = picture;
    entry.version = picture->version;
    entry.size = size;
    UploadPixels(entry.texture, picture->width, picture->height, picture->rgba.data());
    ++uploadCount_;
  } else if (entry.version != picture->version) {
    // A glyph added to a large atlas sends its rows, not the whole atlas again.
    const auto [first, last] = RowsChangedSince(*picture, entry.version);
    entry.version = picture->version;
    if (first < last) {
      glBindTexture(GL_TEXTURE_2D, entry.texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const size_t rowBytes = static_cast<size_t>(picture->width) * 4;
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, picture->width, last - first, GL_RGBA, GL_UNSIGNED_BYTE,
                      picture->rgba.data() + static_cast<size_t>(first) * rowBytes);
    }
    ++uploadCount_;
  }
  return entry.texture;
}

void GpuTextureCache::FreeUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.picture.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
