#include "terrain/mesh_generator.h"

#include <algorithm>
#include <iterator>

#include "platform/core/game_object.h"

namespace tc {

void MeshGenerator::GenerateMesh(const Array2D<std::int32_t>& map, const Array2D<float>& xPercents,
                                 const Array2D<float>& yPercents, float squareSize) {
  caveMesh_ = caveMeshes_.Acquire();
  surface_.Build(map, xPercents, yPercents, squareSize, *caveMesh_, outlineLinks_);
  if (cave) cave->mesh = caveMesh_;
  CreateWallMesh();
}

// One quad per outline segment, hanging kWallDepth below it, wound both ways so it shows from
// either side.
void MeshGenerator::CreateWallMesh() {
  outlines_.Calculate(outlineLinks_);
  wallMesh_ = wallMeshes_.Acquire();
  engine::Mesh& mesh = *wallMesh_;
  const size_t segments = outlines_.entryCount() - outlines_.size();
  mesh.vertices.resize(4 * segments);
  mesh.triangles.resize(12 * segments);
  mesh.normals.clear();
  mesh.uv.clear();
  const glm::vec3* top = caveMesh_->vertices.data();
  const glm::vec3 down(0.0f, -kWallDepth, 0.0f);
  glm::vec3* vertex = mesh.vertices.data();
  std::uint32_t* index = mesh.triangles.data();
  std::uint32_t start = 0;
  for (size_t o = 0; o < outlines_.size(); ++o) {
    const auto outline = outlines_[o];
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
      const glm::vec3 a = top[outline[i]];
      const glm::vec3 b = top[outline[i + 1]];
      *vertex++ = a;
      *vertex++ = b;
      *vertex++ = a + down;
      *vertex++ = b + down;
      const std::uint32_t quad[12] = {start + 0, start + 2, start + 3, start + 3, start + 1, start + 0,
                                      start + 0, start + 3, start + 2, start + 3, start + 0, start + 1};
      index = std::copy(std::begin(quad), std::end(quad), index);
      start += 4;
    }
  }
  ++mesh.version;
  if (walls) walls->mesh = wallMesh_;
  RefreshCollider();
}

// The collision mesh is swapped on every other build only: rebuilding the physics shape costs far
// more than the visible mesh, and lagging one build behind is not noticeable.
void MeshGenerator::RefreshCollider() {
  if (meshColliderUpdateCounter_ >= 2) {
    meshColliderUpdateCounter_ = 0;
    if (!wallCollider_ && walls) wallCollider_ = walls->gameObject().GetComponent<engine::MeshCollider>();
    if (wallCollider_) wallCollider_->SetMesh(wallMesh_);
  }
  ++meshColliderUpdateCounter_;
}

}  // namespace tc
