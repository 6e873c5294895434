// Replacing one grid's wall collider after a dig: the engine's tiled mesh collider against plain
// Bullet shapes built from the whole mesh; and the physics share of a dig frame.
#include <benchmark/benchmark.h>

#include <BulletCollision/Gimpact/btGImpactShape.h>
#include <btBulletCollisionCommon.h>

#include "arena_layout.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"

namespace {

// A grid beside the arena's edge, before and after a dig of about ten cells across the edge.
struct DigPair {
  std::shared_ptr<engine::Mesh> before, after;
  DigPair(int gx, int gz, glm::vec3 dig)
      : before(arena::WallMesh(gx, gz)), after(arena::WallMesh(gx, gz, dig, 1.25f)) {}
};

void BM_WallColliderRebuild(benchmark::State& state) {
  const DigPair meshes(1, 2, {6.0f, 0, 40});
  engine::PhysicsWorld physics;
  engine::World world;
  world.SetPhysics(&physics);
  engine::GameObject& walls = world.CreateObject("walls");
  walls.transform().SetPosition(arena::GridCentre(1, 2));
  auto& collider = walls.AddComponent<engine::MeshCollider>();
  collider.SetMesh(meshes.before);
  bool dug = false;
  for (auto _ : state) {
    dug = !dug;
    collider.SetMesh(dug ? meshes.after : meshes.before);
  }
  state.counters["triangles"] = static_cast<double>(meshes.after->triangles.size() / 3);
}
BENCHMARK(BM_WallColliderRebuild)->Unit(benchmark::kMicrosecond);

// Plain Bullet: a new shape over the whole mesh after every dig.
void BM_PlainBulletWallRebuild(benchmark::State& state) {
  const DigPair meshes(1, 2, {6.0f, 0, 40});
  const int kind = static_cast<int>(state.range(0));
  bool dug = false;
  for (auto _ : state) {
    dug = !dug;
    engine::Mesh& mesh = *(dug ? meshes.after : meshes.before);
    btTriangleIndexVertexArray array(static_cast<int>(mesh.triangles.size() / 3), reinterpret_cast<int*>(mesh.triangles.data()),
                                     3 * sizeof(int), static_cast<int>(mesh.vertices.size()), &mesh.vertices[0].x,
                                     sizeof(glm::vec3));
    if (kind == 2) {
      btGImpactMeshShape shape(&array);
      shape.updateBound();
      benchmark::DoNotOptimize(&shape);
    } else {
      btBvhTriangleMeshShape shape(&array, kind == 0);
      benchmark::DoNotOptimize(&shape);
    }
  }
  state.counters["triangles"] = static_cast<double>(meshes.after->triangles.size() / 3);
}
BENCHMARK(BM_PlainBulletWallRebuild)->ArgName("quantized0_plain1_gimpact2")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The physics share of a dig frame on the 3 × 6 terrain: the dig ray from the camera onto the
// ground and a fresh wall collider on each of the four grids that meet at the dug corner.
void BM_DigFrameColliders(benchmark::State& state) {
  const glm::vec3 corner = arena::GridCentre(1, 2) + glm::vec3(arena::kGridSide / 2, 0, arena::kGridSide / 2);
  engine::PhysicsWorld physics;
  engine::World world;
  world.SetPhysics(&physics);
  engine::GameObject& ground = world.CreateObject("dig surface");
  ground.transform().SetPosition({0, -0.01f, arena::kGridsZ * arena::kGridSide / 2});
  ground.AddComponent<engine::BoxCollider>().SetSize({arena::kGridsX * arena::kGridSide, 0.02f, arena::kGridsZ * arena::kGridSide});
  std::vector<engine::MeshCollider*> colliders;
  std::vector<DigPair> meshes;
  for (int gx = 0; gx < arena::kGridsX; ++gx) {
    for (int gz = 0; gz < arena::kGridsZ; ++gz) {
      engine::GameObject& walls = world.CreateObject("walls");
      walls.SetLayer(arena::kTerrainLayer);
      walls.transform().SetPosition(arena::GridCentre(gx, gz));
      auto& collider = walls.AddComponent<engine::MeshCollider>();
      collider.SetMesh(arena::WallMesh(gx, gz));
      if ((gx == 1 || gx == 2) && (gz == 2 || gz == 3)) {
        colliders.push_back(&collider);
        meshes.emplace_back(gx, gz, corner);
      }
    }
  }
  bool dug = false;
  for (auto _ : state) {
    dug = !dug;
    benchmark::DoNotOptimize(physics.Raycast(corner + glm::vec3(0, 20, -15), glm::vec3(0, -20, 15), engine::PhysicsWorld::kUnlimited,
                                             engine::LayerBit(0)));
    for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i]->SetMesh(dug ? meshes[i].after : meshes[i].before);
  }
}
BENCHMARK(BM_DigFrameColliders)->Unit(benchmark::kMicrosecond);

}  // namespace
