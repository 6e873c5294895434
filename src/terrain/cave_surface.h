#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"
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
  // A vertex that a triangle of a partly open square uses, with the node it stands on when it is a
  // corner (x = -1 for an edge point).
  struct RimVertex {
    std::int32_t vertex;
    std::int32_t x;
    std::int32_t y;
  };

  void PrepareLattice(int nodesX, int nodesY, float squareSize);
  int CountAndClassify(const Array2D<std::int32_t>& map, std::int32_t& vertexCount);
  void ResetColumns(int nodesY);
  void NextColumn();
  void EmitSquare(int x, int y, int configuration);
  void EmitSolidSquare(int x, int y);
  std::int32_t PointIndex(SquarePoint point, int x, int y);
  std::int32_t Corner(std::vector<std::int32_t>& column, int x, int y);
  std::int32_t EdgePoint(std::int32_t& slot, int x, int y, float percent, glm::vec3 direction);
  std::int32_t NewVertex(glm::vec3 position, glm::vec2 uv);
  void AddRimTriangle(std::int32_t a, std::int32_t b, std::int32_t c, const std::int32_t (&nodeX)[3],
                      const std::int32_t (&nodeY)[3]);
  bool IsOutlineEdge(SquareEdge edge, int x, int y) const;
  bool TouchesSolidSquare(int x, int y) const;
  void FinishNormals();
  glm::vec2 TextureCoordinate(glm::vec3 position) const;

  // This build's inputs and outputs.
  const Array2D<float>* xPercents_ = nullptr;
  const Array2D<float>* yPercents_ = nullptr;
  float squareSize_ = 0.0f;
  int squaresX_ = 0;
  int squaresY_ = 0;
  engine::Mesh* mesh_ = nullptr;
  OutlineLinks* links_ = nullptr;
  std::int32_t nextVertex_ = 0;
  size_t nextIndex_ = 0;
  bool normalsAreUp_ = true;  // every normal is +y or follows from the rim sums (see FinishNormals)

  float uvLow_ = 0.0f;
  float uvHigh_ = 0.0f;
  std::vector<float> nodeX_, nodeZ_;  // cell-centre coordinates along x and z
  std::vector<float> nodeU_, nodeV_;  // their texture coordinates
  std::vector<std::uint8_t> solid_;   // map value exactly 1, per node
  std::vector<std::uint8_t> configurations_;
  std::vector<std::int32_t> cornerColumn_, nextCornerColumn_;  // vertex of each node, -1 if none yet
  std::vector<std::int32_t> aboveColumn_, nextAboveColumn_;    // vertex of each +z edge point
  std::vector<std::int32_t> rightColumn_;                      // vertex of each +x edge point
  std::vector<float> rimNormalSums_;     // y of the summed face normals, per rim vertex
  std::vector<std::uint64_t> onRim_;     // used by a triangle of a partly open square
  std::vector<RimVertex> rimVertices_;
};

}  // namespace tc
