#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_filter.h"
#include "terrain/array_2d.h"
#include "terrain/cave_surface.h"
#include "terrain/mesh_outlines.h"
#include "terrain/mesh_pool.h"
#include "terrain/outline_links.h"

namespace tc {

// Turns a grid's cell arrays into its meshes: the flat top surface over the solid cells (to `cave`)
// and a band of walls 0.5 deep below every boundary of the solid area (to `walls`, whose object's
// mesh collider receives it on every other build). Rebuilds both from scratch each time; the
// buffers behind them are reused, so a build does not allocate once it has run at a size.
class MeshGenerator : public engine::Component {
 public:
  static constexpr float kWallDepth = 0.5f;  // world units below the top surface, whatever the scale

  engine::Ref<engine::MeshFilter> walls;  // receives the wall mesh; its object carries the mesh collider
  engine::Ref<engine::MeshFilter> cave;   // receives the top-surface mesh

  // Rebuilds both meshes from the cells; squareSize is the side of one cell.
  void GenerateMesh(const Array2D<std::int32_t>& map, const Array2D<float>& xPercents, const Array2D<float>& yPercents,
                    float squareSize);

  // The last build's top-surface vertices.
  const std::vector<glm::vec3>& vertices() const { return caveMesh_->vertices; }
  // The last build's top-surface triangle indices, three per triangle.
  const std::vector<std::uint32_t>& triangles() const { return caveMesh_->triangles; }
  // The last build's closed boundary loops.
  const MeshOutlines& outlines() const { return outlines_; }
  // The last build's wall vertices.
  const std::vector<glm::vec3>& wallVertices() const { return wallMesh_->vertices; }
  // The last build's wall triangle indices.
  const std::vector<std::uint32_t>& wallTriangles() const { return wallMesh_->triangles; }
  // Builds since the collision mesh was last replaced.
  int meshColliderUpdateCounter() const { return meshColliderUpdateCounter_; }

 private:
  void CreateWallMesh();
  void RefreshCollider();

  CaveSurface surface_;
  OutlineLinks outlineLinks_;
  MeshOutlines outlines_;
  MeshPool caveMeshes_;
  MeshPool wallMeshes_;
  std::shared_ptr<engine::Mesh> caveMesh_ = std::make_shared<engine::Mesh>();
  std::shared_ptr<engine::Mesh> wallMesh_ = std::make_shared<engine::Mesh>();
  engine::Ref<engine::MeshCollider> wallCollider_;
  int meshColliderUpdateCounter_ = 5;
};

}  // namespace tc
