#pragma once
#include <array>
#include <memory>

#include "platform/core/mesh.h"

namespace tc {

// Hands out a mesh for the next build. Every build gives its holders a mesh that no one else holds,
// so whoever still holds an earlier build's mesh (a collider between refreshes, say) keeps it
// unchanged; a mesh that only the pool still holds is refilled, keeping its buffers' capacity.
class MeshPool {
 public:
  // A mesh held by no one but the pool, or a new one in place of the oldest.
  std::shared_ptr<engine::Mesh> Acquire();

 private:
  std::array<std::shared_ptr<engine::Mesh>, 3> meshes_;
  size_t oldest_ = 0;
};

}  // namespace tc
