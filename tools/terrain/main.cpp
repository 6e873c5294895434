// trenchcrowd-terrain: builds, digs and lays out terrain grids and prints every figure as one JSON
// object. Exit 0 on success, 2 on bad arguments or a damaged data file.
#include <iostream>
#include <string>
#include <vector>

#include "layout_report.h"
#include "mesh_report.h"
#include "platform/cli/command_line.h"
#include "terrain/terrain_data_error.h"
#include "terrain/terrain_json.h"
#include "tool_arguments.h"

int main(int argc, char** argv) {
  engine::CommandLine commandLine("trenchcrowd-terrain", "Builds, digs and lays out terrain grids; prints one JSON object.");
  CLI::App& app = commandLine.app();
  app.require_subcommand(1);

  tctool::MeshRequest mesh;
  std::vector<std::string> digs;
  CLI::App* meshCommand = app.add_subcommand("mesh", "one grid at the world origin, solid or saved, then dug");
  meshCommand->add_option("--size", mesh.size, "cells per side")
      ->required()
      ->check(engine::InRange(1, tc::kMaxStoredGridSize));
  meshCommand->add_option("--scale", mesh.scale, "cell side in world units")->required()->check(engine::Above(0));
  meshCommand->add_option("--data", mesh.dataFile, "file holding one saved grid record")->check(CLI::ExistingFile);
  meshCommand->add_option("--dig", digs, "stroke PX,PZ,HX,HZ,R (repeatable; write --dig=-1,... for negatives)")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  meshCommand->add_flag("--full", mesh.full, "also print every position, index, texture coordinate and cell");

  tctool::LayoutRequest layout;
  std::string hit;
  CLI::App* layoutCommand = app.add_subcommand("layout", "grid centres of a terrain, and the grids a hit reaches");
  layoutCommand->add_option("--x", layout.xSubdivisions, "grids along x")->required()->check(engine::InRange(0, tctool::kMaxLayoutGrids));
  layoutCommand->add_option("--y", layout.ySubdivisions, "grids along z")->required()->check(engine::InRange(0, tctool::kMaxLayoutGrids));
  layoutCommand->add_option("--size", layout.size, "cells per grid side")
      ->required()
      ->check(engine::InRange(1, tc::kMaxStoredGridSize));
  layoutCommand->add_option("--scale", layout.scale, "cell side in world units")
      ->required()
      ->check(engine::Above(0));
  CLI::Option* hitOption = layoutCommand->add_option("--hit", hit, "hit point HX,HZ");
  CLI::Option* radiusOption = layoutCommand->add_option("--radius", layout.radius, "dig radius in cells")
                                  ->check(engine::InRange(0, tctool::kMaxRadius));
  hitOption->needs(radiusOption);
  radiusOption->needs(hitOption);

  if (const std::optional<int> code = commandLine.Parse(argc, argv)) return *code;
  try {
    if (meshCommand->parsed())
      for (const std::string& dig : digs) mesh.digs.push_back(tctool::ParseDigStroke(dig, mesh.scale));
    if (layoutCommand->parsed() && !hit.empty()) layout.hitPoint = tctool::ParseHitPoint(hit);
    if (layoutCommand->parsed() && std::int64_t{layout.xSubdivisions} * layout.ySubdivisions > tctool::kMaxLayoutGrids)
      return commandLine.Fail(engine::kExitUsage,
                              "--x × --y must be at most " + std::to_string(tctool::kMaxLayoutGrids) + " grids");
  } catch (const std::invalid_argument& error) {
    return commandLine.Fail(engine::kExitUsage, error.what());
  }

  try {
    const engine::Json report = meshCommand->parsed() ? tctool::MeshReport(mesh) : tctool::LayoutReport(layout);
    std::cout << report.dump() << '\n';
  } catch (const tc::TerrainDataError& error) {
    return commandLine.Fail(engine::kExitUsage, error.what());
  }
  return engine::kExitSuccess;
}
