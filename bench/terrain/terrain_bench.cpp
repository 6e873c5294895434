// The terrain's hot paths against the literal transcription of the same algorithms. Run in a
// Release build, for medians: bench_terrain --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "platform/core/world.h"
#include "platform/render/mesh_filter.h"
#include "speedup_reporter.h"
#include "terrain/dig_field.h"
#include "terrain/mesh_generator.h"
#include "terrain/mesh_grid.h"
#include "terrain/mesh_grid_template.h"
#include "terrain/reference/reference_mesh_grid.h"
#include "terrain/reference/reference_terrain.h"
#include "terrain/terrain_generator.h"

namespace {

constexpr int kSize = 64;
constexpr float kScale = 0.25f;
constexpr int kRadius = 3;

// World point of the centre of cell (x, y) of a grid centred on the origin.
glm::vec3 Cell(float x, float y) {
  return glm::vec3(kScale * (x + 0.5f) - kScale * kSize / 2, 0, kScale * (y + 0.5f) - kScale * kSize / 2);
}

// The i-th of eight 10-cell strokes spread over the grid: after the first round the grid holds
// eight trenches, which later rounds dig over again, as a finger retracing them would.
std::pair<glm::vec3, glm::vec3> Stroke10(int i) {
  const int k = i % 8;
  const float x = 6.0f + static_cast<float>(k % 4) * 13.0f;
  const float y = 10.0f + static_cast<float>(k / 4) * 30.0f + static_cast<float>(k % 4) * 3.0f;
  return {Cell(x, y), Cell(x + 10, y + (k % 2 == 0 ? 0.0f : 4.0f))};
}

// Counts heap allocations per iteration of the timed loop.
class AllocationsPerIteration {
 public:
  explicit AllocationsPerIteration(benchmark::State& state) : state_(state), start_(tcbench::AllocationCount()) {}
  ~AllocationsPerIteration() {
    state_.counters["allocs"] = benchmark::Counter(static_cast<double>(tcbench::AllocationCount() - start_),
                                                   benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  std::uint64_t start_;
};

// The grid template with its wall mesh going to a holder without a collider: the physics shape
// built from the walls belongs to the physics layer and is measured by the _WithCollider
// benchmarks, so the others time this code alone.
void BuildGridWithoutCollider(engine::GameObject& root) {
  tc::BuildMeshGridTemplate(root);
  auto& generator = *root.GetComponent<tc::MeshGenerator>();
  generator.walls = &root.world().CreateObject("Bare walls", &root).AddComponent<engine::MeshFilter>();
}

void RegisterGridTemplate(engine::World& world, bool collider) {
  world.RegisterTemplate(tc::kMeshGridTemplateName, collider ? tc::BuildMeshGridTemplate : BuildGridWithoutCollider);
}

// A world with one grid at the origin, solid, optionally dug by a long diagonal stroke.
class GridScene {
 public:
  GridScene(bool dug, bool collider = false) {
    RegisterGridTemplate(world_, collider);
    grid_ = world_.Instantiate(tc::kMeshGridTemplateName).GetComponent<tc::MeshGrid>();
    grid_->Configure(kSize, kScale);
    if (dug) grid_->EditMesh(Cell(4, 6), Cell(58, 60), kRadius);
  }
  tc::MeshGrid& grid() { return *grid_; }

 private:
  engine::World world_;
  tc::MeshGrid* grid_;
};

std::unique_ptr<tcref::ReferenceMeshGrid> ReferenceGrid(bool dug) {
  auto grid = std::make_unique<tcref::ReferenceMeshGrid>();
  grid->Configure(kSize, kScale, tc::MeshGridData{});
  if (dug) grid->EditMesh(Cell(4, 6), Cell(58, 60), kRadius);
  return grid;
}

void BM_DrawCircle(benchmark::State& state) {
  GridScene scene(false);
  tc::MeshGrid& grid = scene.grid();
  tc::DigField field;
  const tc::GridCells cells{grid.map, grid.xPercents, grid.yPercents, grid.metaPercents};
  const tc::GridLattice lattice{kSize, kScale, glm::vec3(0.0f)};
  int i = 0;
  field.DrawCircle(cells, lattice, tc::Coord(32, 32), kRadius);
  AllocationsPerIteration allocations(state);
  for (auto _ : state) field.DrawCircle(cells, lattice, tc::Coord(20 + (i++ % 24), 32), kRadius);
}

void BM_Reference_DrawCircle(benchmark::State& state) {
  auto grid = ReferenceGrid(false);
  int i = 0;
  for (auto _ : state) grid->DrawCircle(tc::Coord(20 + (i++ % 24), 32), kRadius);
}

void EditMeshStroke10(benchmark::State& state, bool collider) {
  GridScene scene(false, collider);
  int i = 0;
  for (int warm = 0; warm < 8; ++warm) scene.grid().EditMesh(Stroke10(warm).first, Stroke10(warm).second, kRadius);
  AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    const auto [previous, hit] = Stroke10(i++);
    scene.grid().EditMesh(previous, hit, kRadius);
  }
}

void BM_EditMesh_Stroke10(benchmark::State& state) { EditMeshStroke10(state, false); }
void BM_EditMesh_Stroke10_WithCollider(benchmark::State& state) { EditMeshStroke10(state, true); }

void BM_Reference_EditMesh_Stroke10(benchmark::State& state) {
  auto grid = ReferenceGrid(false);
  int i = 0;
  for (auto _ : state) {
    const auto [previous, hit] = Stroke10(i++);
    grid->EditMesh(previous, hit, kRadius);
  }
}

void BM_GenerateMesh(benchmark::State& state, bool dug, bool collider = false) {
  GridScene scene(dug, collider);
  scene.grid().GenerateMesh();
  AllocationsPerIteration allocations(state);
  for (auto _ : state) scene.grid().GenerateMesh();
}

void BM_Reference_GenerateMesh(benchmark::State& state, bool dug) {
  auto grid = ReferenceGrid(dug);
  for (auto _ : state) grid->GenerateMesh();
}

void BM_GenerateMesh_Solid64(benchmark::State& state) { BM_GenerateMesh(state, false); }
void BM_GenerateMesh_Dug64(benchmark::State& state) { BM_GenerateMesh(state, true); }
void BM_GenerateMesh_Dug64_WithCollider(benchmark::State& state) { BM_GenerateMesh(state, true, true); }
void BM_Reference_GenerateMesh_Solid64(benchmark::State& state) { BM_Reference_GenerateMesh(state, false); }
void BM_Reference_GenerateMesh_Dug64(benchmark::State& state) { BM_Reference_GenerateMesh(state, true); }

// One frame of a drag over a 3 × 6 terrain of 64 × 64 grids: a 10-cell stroke, one of sixteen
// spread over the terrain (some across the seams between grids); each reaches the grids around
// its hit.
std::pair<glm::vec3, glm::vec3> Drag10(int i) {
  const int k = i % 16;
  const float x = -14.0f + static_cast<float>(k % 4) * 7.5f;
  const float z = 4.0f + static_cast<float>(k / 4) * 17.0f + static_cast<float>(k % 3) * 2.0f;
  return {glm::vec3(x, 0, z), glm::vec3(x + 10 * kScale, 0, z + (k % 2 == 0 ? 0.0f : 1.0f))};
}

void EditMeshGridsDrag10(benchmark::State& state, bool collider) {
  engine::World world;
  RegisterGridTemplate(world, collider);
  auto& terrain = world.CreateObject("Terrain").AddComponent<tc::TerrainGenerator>();
  terrain.meshGridTemplate = tc::kMeshGridTemplateName;
  terrain.xSubdivisions = 3;
  terrain.ySubdivisions = 6;
  terrain.gridSize = kSize;
  terrain.gridScale = kScale;
  terrain.GenerateTerrain();
  int i = 0;
  for (int warm = 0; warm < 16; ++warm) terrain.EditMeshGrids(Drag10(warm).first, Drag10(warm).second, kRadius);
  AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    const auto [previous, hit] = Drag10(i++);
    terrain.EditMeshGrids(previous, hit, kRadius);
  }
}

void BM_EditMeshGrids_Drag10(benchmark::State& state) { EditMeshGridsDrag10(state, false); }
void BM_EditMeshGrids_Drag10_WithCollider(benchmark::State& state) { EditMeshGridsDrag10(state, true); }

void BM_Reference_EditMeshGrids_Drag10(benchmark::State& state) {
  tcref::ReferenceTerrain terrain(3, 6, kSize, kScale);
  int i = 0;
  for (auto _ : state) {
    const auto [previous, hit] = Drag10(i++);
    terrain.EditMeshGrids(previous, hit, kRadius);
  }
}

BENCHMARK(BM_DrawCircle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_DrawCircle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditMesh_Stroke10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditMesh_Stroke10_WithCollider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_EditMesh_Stroke10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerateMesh_Solid64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_GenerateMesh_Solid64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerateMesh_Dug64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerateMesh_Dug64_WithCollider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_GenerateMesh_Dug64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditMeshGrids_Drag10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditMeshGrids_Drag10_WithCollider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_EditMeshGrids_Drag10)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tcbench::SpeedupReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSpeedups();
  benchmark::Shutdown();
  return 0;
}
