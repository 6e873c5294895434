#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/mesh.h"
#include "terrain/array_2d.h"
#include "terrain/outline_links.h"
#include "terrain/square_case.h"

namespace tc {

// Builds a grid's flat top surface by marching squares over the cell centres: vertices in the order
// the squares first use them (squares x-major), fan triangles, texture coordinates over the grid and
// normals, plus the outline edges the walls follow. Every scratch buffer keeps its capacity from one
// build to the next.
class CaveSurface {
 public:
  // Refills the mesh and the outline links from the cell arrays; squareSize is the cell side.
  void Build(const Array2D<std::int32_t>& map, const Array2D<float>& xPercents, const Array2D<float>& yPercents,
             float squareSize, engine::Mesh& mesh, OutlineLinks& links);

 private:
  void PrepareLattice(int nodesX, int nodesY, float squareSize);
  int CountAndClassify(const Array2D<std::int32_t>& map, std::int32_t& vertexCount);
  void ResetColumns(int nodesY);
  void NextColumn();
  using SquareEmitter = void (CaveSurface::*)(int x, int y);
  static const SquareEmitter kInnerSquareEmitters[16];

  void EmitSquare(int x, int y, int configuration);
  void EmitSolidBorderSquare(int x, int y);
  template <int kConfiguration>
  void EmitInnerSquare(int x, int y);
  template <SquarePoint kPoint>
  std::int32_t& Slot(int y);
  template <SquarePoint kPoint>
  std::int32_t NewPointVertex(int x, int y);
  void EmitSolidRun(int x, int firstY, int endY);
  std::int32_t NewPointVertex(SquarePoint point, int x, int y);
  std::int32_t NewVertex(glm::vec3 position, glm::vec2 uv);
  void AddRimFan(const std::int32_t (&index)[6], int triangleCount);
  bool IsOutlineEdge(SquareEdge edge, int x, int y) const;
  bool TouchesSolidSquare(int x, int y) const;
  void FinishNormals();
  glm::vec2 TextureCoordinate(glm::vec3 position) const;

  // This build's inputs and outputs.
  const float* xPercentCells_ = nullptr;
  const float* yPercentCells_ = nullptr;
  int nodesY_ = 0;
  float squareSize_ = 0.0f;
  int squaresX_ = 0;
  int squaresY_ = 0;
  engine::Mesh* mesh_ = nullptr;
  glm::vec3* positions_ = nullptr;  // mesh_'s buffers, sized for this build
  glm::vec2* uvs_ = nullptr;
  float* rimSums_ = nullptr;
  OutlineLinks* links_ = nullptr;
  std::int32_t nextVertex_ = 0;
  size_t nextIndex_ = 0;
  bool normalsAreUp_ = true;  // every normal is +y or follows from the rim sums (see FinishNormals)

  float uvLow_ = 0.0f;
  float uvHigh_ = 0.0f;
  float uvSpanReciprocal_ = 0.0f;                       // 1 / (uvHigh_ - uvLow_) when that is a power of two, else 0
  std::vector<float> nodeX_, nodeZ_;                    // cell-centre coordinates along x and z
  std::vector<float> nodeU_, nodeV_;                    // their texture coordinates
  std::vector<std::uint8_t> solid_;                     // map value exactly 1, per node
  std::vector<std::uint8_t> configurations_;            // per square at its bottom-left node's index, zero-padded
  const std::uint8_t* squareConfigurations_ = nullptr;  // square (x, y) at x * nodesY + y
  std::vector<std::int32_t> cornerColumn_, nextCornerColumn_;  // vertex of each node, -1 if none yet
  std::vector<std::int32_t> aboveColumn_, nextAboveColumn_;    // vertex of each +z edge point
  std::vector<std::int32_t> rightColumn_;                      // vertex of each +x edge point
  std::vector<float> rimNormalSums_;                           // y of the summed face normals of partly open squares
  std::vector<std::int32_t> sumNormalVertices_;                // normals that follow from rimNormalSums_
};

}  // namespace tc
