#include "terrain/mesh_generator.h"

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
  // Top a, top b, bottom a, bottom b: two triangles facing out, then the same two facing in.
  static constexpr std::uint32_t kQuad[12] = {0, 2, 3, 3, 1, 0, 0, 3, 2, 3, 0, 1};
  glm::vec3* vertex = mesh.vertices.data();
  std::uint32_t* index = mesh.triangles.data();
  std::uint32_t start = 0;
  for (size_t o = 0; o < outlines_.size(); ++o) {
    const auto outline = outlines_[o];
    glm::vec3 b = top[outline[0]];
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
      const glm::vec3 a = b;
      b = top[outline[i + 1]];
      vertex[0] = a;
      vertex[1] = b;
      vertex[2] = a + down;
      vertex[3] = b + down;
      vertex += 4;
      for (int k = 0; k < 12; ++k) index[k] = start + kQuad[k];
      index += 12;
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
