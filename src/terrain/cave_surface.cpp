#include "terrain/cave_surface.h"

#include <algorithm>
#include <stdexcept>

namespace tc {
namespace {

constexpr float kMinScaleForUpNormals = 1.0f / (1 << 20);
constexpr float kMaxScaleForUpNormals = 1 << 20;
constexpr int kMaxNodesForUpNormals = 4096;

// (t - a) / (b - a) clamped to 0..1, and 0 when a = b.
float InverseLerp(float a, float b, float t) {
  if (a == b) return 0.0f;
  const float value = (t - a) / (b - a);
  return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// The normal the renderer's recomputation gives a vertex whose face normals sum to (0, y, 0).
glm::vec3 NormalFromSum(float y) {
  const glm::vec3 sum(0.0f, y, 0.0f);
  const float length = glm::length(sum);
  return length > 0.0f ? sum / length : glm::vec3(0, 1, 0);
}

}  // namespace

void CaveSurface::Build(const Array2D<std::int32_t>& map, const Array2D<float>& xPercents,
                        const Array2D<float>& yPercents, float squareSize, engine::Mesh& mesh, OutlineLinks& links) {
  const int nodesX = map.GetLength(0);
  const int nodesY = map.GetLength(1);
  xPercents_ = &xPercents;
  yPercents_ = &yPercents;
  squareSize_ = squareSize;
  squaresX_ = std::max(nodesX - 1, 0);
  squaresY_ = std::max(nodesY - 1, 0);
  mesh_ = &mesh;
  links_ = &links;
  PrepareLattice(nodesX, nodesY, squareSize);

  std::int32_t vertexCount = 0;
  const int triangleCount = CountAndClassify(map, vertexCount);
  mesh.vertices.resize(static_cast<size_t>(vertexCount));
  mesh.uv.resize(static_cast<size_t>(vertexCount));
  mesh.normals.resize(static_cast<size_t>(vertexCount));
  mesh.triangles.resize(3 * static_cast<size_t>(triangleCount));
  links.Reset(vertexCount);
  rimNormalSums_.resize(static_cast<size_t>(vertexCount));
  onRim_.assign((static_cast<size_t>(vertexCount) + 63) / 64, 0);
  rimVertices_.clear();
  nextVertex_ = 0;
  nextIndex_ = 0;
  // Below the smallest or above the largest sensible scale, or on huge grids, rounding could
  // outweigh a cell's area; the renderer's recomputation then decides every normal.
  normalsAreUp_ = squareSize >= kMinScaleForUpNormals && squareSize <= kMaxScaleForUpNormals &&
                  nodesX <= kMaxNodesForUpNormals && nodesY <= kMaxNodesForUpNormals;

  ResetColumns(nodesY);
  for (int x = 0; x < squaresX_; ++x) {
    const std::uint8_t* configurations = &configurations_[static_cast<size_t>(x) * squaresY_];
    const bool borderColumn = x == 0 || x == squaresX_ - 1;
    for (int y = 0; y < squaresY_; ++y) {
      const int configuration = configurations[y];
      if (configuration == 0) continue;
      if (configuration == 15 && !borderColumn && y != 0 && y != squaresY_ - 1)
        EmitSolidSquare(x, y);
      else
        EmitSquare(x, y, configuration);
    }
    NextColumn();
  }
  if (nextVertex_ != vertexCount || nextIndex_ != mesh.triangles.size())
    throw std::logic_error("marching squares emitted other counts than it planned");
  FinishNormals();
  ++mesh.version;
}

void CaveSurface::PrepareLattice(int nodesX, int nodesY, float squareSize) {
  const float mapWidth = static_cast<float>(nodesX) * squareSize;
  const float mapHeight = static_cast<float>(nodesY) * squareSize;
  // Texture coordinates span the grid by its first dimension on both axes.
  uvLow_ = static_cast<float>(-nodesX / 2) * squareSize;
  uvHigh_ = static_cast<float>(nodesX / 2) * squareSize;
  nodeX_.resize(static_cast<size_t>(nodesX));
  nodeU_.resize(static_cast<size_t>(nodesX));
  for (int x = 0; x < nodesX; ++x) {
    nodeX_[x] = squareSize * 0.5f + (static_cast<float>(x) * squareSize - mapWidth * 0.5f);
    nodeU_[x] = InverseLerp(uvLow_, uvHigh_, nodeX_[x]);
  }
  nodeZ_.resize(static_cast<size_t>(nodesY));
  nodeV_.resize(static_cast<size_t>(nodesY));
  for (int y = 0; y < nodesY; ++y) {
    nodeZ_[y] = squareSize * 0.5f + (static_cast<float>(y) * squareSize - mapHeight * 0.5f);
    nodeV_[y] = InverseLerp(uvLow_, uvHigh_, nodeZ_[y]);
  }
}

// Each square's configuration, and the counts that follow: one vertex per solid node and per edge
// between a solid and an open node, (points - 2) triangles per square.
int CaveSurface::CountAndClassify(const Array2D<std::int32_t>& map, std::int32_t& vertexCount) {
  const int nodesX = map.GetLength(0);
  const int nodesY = map.GetLength(1);
  const auto cells = map.values();
  solid_.resize(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) solid_[i] = cells[i] == 1 ? 1 : 0;
  configurations_.resize(static_cast<size_t>(squaresX_) * squaresY_);
  vertexCount = 0;
  if (squaresX_ == 0 || squaresY_ == 0) return 0;

  int triangles = 0;
  int solidNodes = 0;
  int rimEdges = 0;
  for (int x = 0; x < nodesX; ++x) {
    const std::uint8_t* column = &solid_[static_cast<size_t>(x) * nodesY];
    for (int y = 0; y < nodesY; ++y) solidNodes += column[y];
    for (int y = 0; y + 1 < nodesY; ++y) rimEdges += column[y] ^ column[y + 1];
    if (x + 1 == nodesX) break;
    const std::uint8_t* next = column + nodesY;
    for (int y = 0; y < nodesY; ++y) rimEdges += column[y] ^ next[y];
    std::uint8_t* configurations = &configurations_[static_cast<size_t>(x) * squaresY_];
    for (int y = 0; y < squaresY_; ++y)
      configurations[y] = static_cast<std::uint8_t>(8 * column[y + 1] + 4 * next[y + 1] + 2 * next[y] + column[y]);
    for (int y = 0; y < squaresY_; ++y) triangles += SquareCaseFor(configurations[y]).triangleCount();
  }
  vertexCount = solidNodes + rimEdges;
  return triangles;
}

void CaveSurface::ResetColumns(int nodesY) {
  for (auto* column : {&cornerColumn_, &nextCornerColumn_, &aboveColumn_, &nextAboveColumn_, &rightColumn_})
    column->assign(static_cast<size_t>(nodesY), -1);
}

void CaveSurface::NextColumn() {
  cornerColumn_.swap(nextCornerColumn_);
  aboveColumn_.swap(nextAboveColumn_);
  std::fill(nextCornerColumn_.begin(), nextCornerColumn_.end(), -1);
  std::fill(nextAboveColumn_.begin(), nextAboveColumn_.end(), -1);
  std::fill(rightColumn_.begin(), rightColumn_.end(), -1);
}

// A solid square away from the border: two triangles, no outline edge, all normals up.
void CaveSurface::EmitSolidSquare(int x, int y) {
  const std::int32_t topLeft = Corner(cornerColumn_, x, y + 1);
  const std::int32_t topRight = Corner(nextCornerColumn_, x + 1, y + 1);
  const std::int32_t bottomRight = Corner(nextCornerColumn_, x + 1, y);
  const std::int32_t bottomLeft = Corner(cornerColumn_, x, y);
  std::uint32_t* out = mesh_->triangles.data() + nextIndex_;
  out[0] = static_cast<std::uint32_t>(topLeft);
  out[1] = static_cast<std::uint32_t>(topRight);
  out[2] = static_cast<std::uint32_t>(bottomRight);
  out[3] = static_cast<std::uint32_t>(topLeft);
  out[4] = static_cast<std::uint32_t>(bottomRight);
  out[5] = static_cast<std::uint32_t>(bottomLeft);
  nextIndex_ += 6;
}

void CaveSurface::EmitSquare(int x, int y, int configuration) {
  const SquareCase& square = SquareCaseFor(configuration);
  std::int32_t index[6];
  std::int32_t nodeX[6];
  std::int32_t nodeY[6];
  for (int k = 0; k < square.pointCount; ++k) {
    const SquarePoint point = square.points[k];
    index[k] = PointIndex(point, x, y);
    const bool right = point == SquarePoint::TopRight || point == SquarePoint::BottomRight;
    const bool top = point == SquarePoint::TopLeft || point == SquarePoint::TopRight;
    nodeX[k] = point <= SquarePoint::BottomLeft ? x + (right ? 1 : 0) : -1;
    nodeY[k] = y + (top ? 1 : 0);
  }
  for (int t = 0; t < square.triangleCount(); ++t) {
    const std::int32_t a = index[0], b = index[t + 1], c = index[t + 2];
    std::uint32_t* out = mesh_->triangles.data() + nextIndex_;
    out[0] = static_cast<std::uint32_t>(a);
    out[1] = static_cast<std::uint32_t>(b);
    out[2] = static_cast<std::uint32_t>(c);
    nextIndex_ += 3;
    if (configuration != 15)
      AddRimTriangle(a, b, c, {nodeX[0], nodeX[t + 1], nodeX[t + 2]}, {nodeY[0], nodeY[t + 1], nodeY[t + 2]});
    // Edges in the order (a, b), (a, c), (b, c), so each vertex meets its neighbours in the order
    // its triangles list them.
    const auto& edges = square.triangleEdges[t];
    if (IsOutlineEdge(edges[0], x, y)) {
      links_->Add(a, b);
      links_->Add(b, a);
    }
    if (IsOutlineEdge(edges[1], x, y)) {
      links_->Add(a, c);
      links_->Add(c, a);
    }
    if (IsOutlineEdge(edges[2], x, y)) {
      links_->Add(b, c);
      links_->Add(c, b);
    }
  }
}

std::int32_t CaveSurface::PointIndex(SquarePoint point, int x, int y) {
  switch (point) {
    case SquarePoint::TopLeft: return Corner(cornerColumn_, x, y + 1);
    case SquarePoint::TopRight: return Corner(nextCornerColumn_, x + 1, y + 1);
    case SquarePoint::BottomRight: return Corner(nextCornerColumn_, x + 1, y);
    case SquarePoint::BottomLeft: return Corner(cornerColumn_, x, y);
    case SquarePoint::CentreTop: return EdgePoint(rightColumn_[y + 1], x, y + 1, (*xPercents_)(x, y + 1), {1, 0, 0});
    case SquarePoint::CentreRight:
      return EdgePoint(nextAboveColumn_[y], x + 1, y, (*yPercents_)(x + 1, y), {0, 0, 1});
    case SquarePoint::CentreBottom: return EdgePoint(rightColumn_[y], x, y, (*xPercents_)(x, y), {1, 0, 0});
    case SquarePoint::CentreLeft: return EdgePoint(aboveColumn_[y], x, y, (*yPercents_)(x, y), {0, 0, 1});
  }
  throw std::logic_error("unknown square point");
}

std::int32_t CaveSurface::Corner(std::vector<std::int32_t>& column, int x, int y) {
  std::int32_t& slot = column[y];
  if (slot < 0) slot = NewVertex(glm::vec3(nodeX_[x], 0.0f, nodeZ_[y]), glm::vec2(nodeU_[x], nodeV_[y]));
  return slot;
}

// The point `percent` of a cell side from node (x, y) towards its neighbour along `direction`.
std::int32_t CaveSurface::EdgePoint(std::int32_t& slot, int x, int y, float percent, glm::vec3 direction) {
  if (slot >= 0) return slot;
  const glm::vec3 position = glm::vec3(nodeX_[x], 0.0f, nodeZ_[y]) + percent * (direction * squareSize_);
  // A point off its cell side can fold a triangle over; then the up normals no longer follow.
  if (!(percent >= 0.0f && percent <= 1.0f)) normalsAreUp_ = false;
  slot = NewVertex(position, TextureCoordinate(position));
  return slot;
}

std::int32_t CaveSurface::NewVertex(glm::vec3 position, glm::vec2 uv) {
  const std::int32_t vertex = nextVertex_++;
  mesh_->vertices[vertex] = position;
  mesh_->uv[vertex] = uv;
  mesh_->normals[vertex] = glm::vec3(0, 1, 0);
  return vertex;
}

// Sums the y of the triangle's face normal into its vertices, in triangle order, exactly as the
// renderer's recomputation does.
void CaveSurface::AddRimTriangle(std::int32_t a, std::int32_t b, std::int32_t c, const std::int32_t (&nodeX)[3],
                                 const std::int32_t (&nodeY)[3]) {
  const glm::vec3* vertices = mesh_->vertices.data();
  const float faceY = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]).y;
  const std::int32_t corners[3] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    const std::int32_t vertex = corners[k];
    std::uint64_t& word = onRim_[static_cast<size_t>(vertex) >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (vertex & 63);
    if ((word & bit) == 0) {
      word |= bit;
      rimNormalSums_[vertex] = 0.0f;
      rimVertices_.push_back({vertex, nodeX[k], nodeY[k]});
    }
    rimNormalSums_[vertex] += faceY;
  }
}

bool CaveSurface::IsOutlineEdge(SquareEdge edge, int x, int y) const {
  switch (edge) {
    case SquareEdge::Inner: return false;
    case SquareEdge::Contour: return true;
    case SquareEdge::LeftSide: return x == 0;
    case SquareEdge::RightSide: return x == squaresX_ - 1;
    case SquareEdge::BottomSide: return y == 0;
    case SquareEdge::TopSide: return y == squaresY_ - 1;
  }
  return false;
}

// Whether a fully solid square has node (x, y) as a corner.
bool CaveSurface::TouchesSolidSquare(int x, int y) const {
  for (int squareX = std::max(x - 1, 0); squareX <= std::min(x, squaresX_ - 1); ++squareX)
    for (int squareY = std::max(y - 1, 0); squareY <= std::min(y, squaresY_ - 1); ++squareY)
      if (configurations_[static_cast<size_t>(squareX) * squaresY_ + squareY] == 15) return true;
  return false;
}

// The surface is flat and every triangle is wound clockwise seen from above, so a vertex's summed
// face normal points up. A corner of a solid square gets a whole half-cell of area from it, which
// no rounding of the rim's slivers can cancel: its normal is exactly +y. Only rim vertices away from
// solid squares, whose triangles may all be slivers, take their normal from their exact sums.
void CaveSurface::FinishNormals() {
  if (!normalsAreUp_) {
    mesh_->RecalculateNormals();
    return;
  }
  glm::vec3* normals = mesh_->normals.data();
  for (const RimVertex& rim : rimVertices_) {
    if (rim.x >= 0 && TouchesSolidSquare(rim.x, rim.y)) continue;
    normals[rim.vertex] = NormalFromSum(rimNormalSums_[rim.vertex]);
  }
}

glm::vec2 CaveSurface::TextureCoordinate(glm::vec3 position) const {
  return glm::vec2(InverseLerp(uvLow_, uvHigh_, position.x), InverseLerp(uvLow_, uvHigh_, position.z));
}

}  // namespace tc
