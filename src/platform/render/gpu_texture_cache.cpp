#include "platform/render/gpu_texture_cache.h"

#include "platform/render/gl.h"

namespace engine {
namespace {

void UploadPixels(GLuint texture, int width, int height, const std::uint8_t* rgba) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go up as stored (top first), so texture coordinate v = 0 is the picture's top row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
  const bool samePicture = entry.picture.lock() == picture;
  if (!samePicture || entry.version != picture->version || !entry.texture) {
    if (!entry.texture) glGenTextures(1, &entry.texture);
    entry.picture = picture;
    entry.version = picture->version;
    UploadPixels(entry.texture, picture->width, picture->height, picture->rgba.data());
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
