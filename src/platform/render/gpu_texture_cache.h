#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace engine {

// GPU copies of pictures, following them by their version: a picture is uploaded when first seen
// and again only when its version changed, then only the rows it says changed (see
// Texture::rowVersions) unless its size changed too. Copies of pictures nobody holds any more are
// freed.
class GpuTextureCache {
 public:
  GpuTextureCache();
  ~GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;

  // The picture's GL texture, uploaded first when new or changed; a plain white one for nullptr.
  unsigned Get(const std::shared_ptr<const Texture>& picture);
  void FreeUnused();
  std::uint64_t uploadCount() const { return uploadCount_; }

 private:
  struct Entry {
    std::weak_ptr<const Texture> picture;
    std::uint64_t version = 0;
    glm::ivec2 size{0};  // of the GPU copy
    unsigned texture = 0;
  };

  std::unordered_map<const Texture*, Entry> entries_;
  unsigned white_ = 0;
  std::uint64_t uploadCount_ = 0;
};

}  // namespace engine
