#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/render/mesh_filter.h"
#include "terrain/terrain_file.h"
#include "terrain_test_world.h"

// The trenchcrowd-terrain binary, run as a level author would run it.

using engine::Json;
using testing::HasSubstr;

namespace {

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// popen hands back standard output alone, so standard error goes to a temporary file that is read
// afterwards. The command passes through a shell, which splits the arguments at spaces.
ToolRun RunTool(const std::string& arguments) {
  const auto errFile = std::filesystem::temp_directory_path() / ("tc_tool_err_" + std::to_string(::getpid()));
  const std::string command = std::string(TC_TERRAIN_TOOL) + " " + arguments + " 2>" + errFile.string();
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  // Reads to the end before pclose; closing early could cut the tool off while it is still
  // writing.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  // pclose returns a wait status, not the exit code. A tool ended by a signal is reported as -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  run.err.assign(std::istreambuf_iterator<char>(err), {});
  std::filesystem::remove(errFile);
  return run;
}

Json RunToolJson(const std::string& arguments) {
  const ToolRun run = RunTool(arguments);
  // EXPECT is used because ASSERT needs a function returning void. After a failure the parse still
  // runs and may throw on empty output.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return Json::parse(run.out);
}

TEST(TerrainTool, MeshPrintsTheFiguresOfASolidGrid) {
  const Json report = RunToolJson("mesh --size 64 --scale 0.25");
  // One vertex per cell gives 64 × 64 = 4096, and two triangles per square between cells give 63 ×
  // 63 × 2 = 7938. The border has 4 × 63 = 252 steps, so the outline has 252 + 1 entries and the
  // walls 252 × 4 = 1008 vertices.
  EXPECT_EQ(report, Json::parse(R"({"vertices": 4096, "triangles": 7938, "outlines": [253], "wallVertices": 1008,
                                   "wallTriangles": 1008, "openCells": 0, "colliderRefreshes": 1})"));
}

TEST(TerrainTool, FullMeshOfASavedGridMatchesTheGridBitForBit) {
  tctest::TerrainTestWorld world;
  tc::MeshGrid& grid = world.NewGrid();
  grid.Configure(21, 0.3f);
  grid.EditMesh(glm::vec3(-2, 0, 0), glm::vec3(1, 0, 1), 2);
  const auto path = std::filesystem::temp_directory_path() / ("tc_tool_grid_" + std::to_string(::getpid()) + ".json");
  {
    engine::LogCapture quiet;
    tc::SaveMeshGridDataFile(path, grid.GetData());
  }
  // The file holds the state after the first dig, so these two strokes are made here directly and
  // repeated by the tool on the loaded grid.
  grid.EditMesh(glm::vec3(1, 0, 1), glm::vec3(-1.5f, 0, 2.2f), 3);
  grid.EditMesh(glm::vec3(0.4f, 0, -2), glm::vec3(0.4f, 0, -2), 1);

  // Each dig lists the previous point's x and z, the hit's x and z, then the radius, in the same
  // order as the strokes above. Both spellings of the option, with a space and with '=', are used.
  const Json report = RunToolJson("mesh --size 21 --scale 0.3 --data " + path.string() +
                                  " --dig 1,1,-1.5,2.2,3 --dig=0.4,-2,0.4,-2,1 --full");
  std::filesystem::remove(path);
  const engine::Mesh& cave = *grid.gameObject().GetComponent<engine::MeshFilter>()->mesh;
  // Positions are a flat list, three numbers per vertex, so component k of vertex v is at 3 × v +
  // k. Equality is exact, so the printed decimals must read back as the same floats.
  ASSERT_EQ(report.at("vertexPositions").size(), 3 * cave.vertices.size());
  for (size_t v = 0; v < cave.vertices.size(); ++v)
    for (int k = 0; k < 3; ++k)
      ASSERT_EQ(report["vertexPositions"][3 * v + k].get<float>(), cave.vertices[v][k]) << "vertex " << v;
  EXPECT_EQ(report.at("triangleIndices").get<std::vector<std::uint32_t>>(), cave.triangles);
  EXPECT_EQ(report.at("map").get<std::vector<int>>(),
            std::vector<int>(grid.map.values().begin(), grid.map.values().end()));
  EXPECT_EQ(report.at("metaPercents").get<std::vector<float>>(),
            std::vector<float>(grid.metaPercents.values().begin(), grid.metaPercents.values().end()));
  EXPECT_EQ(report.at("xPercents").get<std::vector<float>>(),
            std::vector<float>(grid.xPercents.values().begin(), grid.xPercents.values().end()));
  EXPECT_EQ(report.at("uvs").size(), 2 * cave.uv.size());
  EXPECT_EQ(report.at("outlineIndices").size(), report.at("outlines").size());
  // Loading counts as the first build, then two digs: the collider took builds 1 and 3.
  EXPECT_EQ(report.at("colliderRefreshes"), 2);
}

TEST(TerrainTool, LayoutPrintsCentresAndTheGridsAHitReaches) {
  const Json near = RunToolJson("layout --x 3 --y 2 --size 33 --scale 0.25 --hit 12,0 --radius 4");
  EXPECT_EQ(near.at("centres"), Json::parse("[[-8,0,0],[-8,0,8],[0,0,0],[0,0,8],[8,0,0],[8,0,8]]"));
  EXPECT_EQ(near.at("candidates"), Json::parse("[2,3,4,5]"));
  // The reach is 0.25 × 33 × 1.5 = 12.375. At 12 the column at x = 0 is still within it; at 14
  // that column drops out and the one at x = 8 remains.
  const Json far = RunToolJson("layout --x 3 --y 2 --size 33 --scale 0.25 --hit 14,0 --radius 4");
  EXPECT_EQ(far.at("candidates"), Json::parse("[4,5]"));
  EXPECT_FALSE(RunToolJson("layout --x 1 --y 2 --size 5 --scale 1").contains("candidates"));
}

TEST(TerrainTool, BadArgumentsAreNamedAndExitTwo) {
  const struct {
    const char* arguments;
    const char* problem;
  } cases[] = {
      {"", "subcommand is required"},
      {"mesh --size 8", "--scale is required"},
      {"mesh --size 0 --scale 1", "--size: must be from 1 to "},
      {"mesh --size 8 --scale -1", "--scale: must be above 0, found -1"},
      {"mesh --size 8 --scale 1 --dig 1,2,3", "\"1,2,3\" is not PX,PZ,HX,HZ,R"},
      {"mesh --size 8 --scale 1 --dig 1,2,3,4,x", "\"x\" is not a finite number"},
      {"mesh --size 8 --scale 1 --dig 0,0,0,0,2.5", "R must be a whole number"},
      {"mesh --size 8 --scale 0.001 --dig 0,0,1000,0,1", "more than 100000 cells"},
      {"mesh --size 8 --scale 1 --data /nonexistent/grid.json", "--data"},
      {"layout --x 2 --y 2 --size 8 --scale 1 --hit 1,2", "--hit requires --radius"},
      {"layout --x 200 --y 200 --size 8 --scale 1", "at most 10000 grids"},
      {"mesh --size 8 --scale 1 --wrong", "--wrong"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_TRUE(run.out.empty()) << c.arguments;
    EXPECT_THAT(run.err, HasSubstr(c.problem)) << c.arguments;
    EXPECT_THAT(run.err, testing::StartsWith("trenchcrowd-terrain: ")) << c.arguments;
  }
}

TEST(TerrainTool, ADamagedDataFileIsNamedWithItsField) {
  const auto path = std::filesystem::temp_directory_path() / ("tc_tool_bad_" + std::to_string(::getpid()) + ".json");
  std::ofstream(path) << R"({"map": "AAAAAA==", "xPercents": null})";
  const ToolRun run = RunTool("mesh --size 2 --scale 1 --data " + path.string());
  std::filesystem::remove(path);
  // Input that cannot be read is bad input, like a bad argument.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.err, HasSubstr(path.string() + ": map: expected 4 values"));
}

}  // namespace
