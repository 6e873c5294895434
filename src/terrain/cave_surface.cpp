#include "terrain/cave_surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "terrain/wide_vector_clones.h"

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

// The normal the renderer's recomputation gives a vertex whose face normals sum to (0, y, 0):
// sum / length. While y² neither underflows nor overflows, sqrt(y²) is exactly |y|, so that is
// exactly up or down.
glm::vec3 NormalFromSum(float y) {
  constexpr float kLow = 0x1p-62f;
  constexpr float kHigh = 0x1p62f;
  if (y >= kLow && y <= kHigh) return glm::vec3(0, 1, 0);
  if (y <= -kLow && y >= -kHigh) return glm::vec3(0, -1, 0);
  const glm::vec3 sum(0.0f, y, 0.0f);
  const float length = glm::length(sum);
  return length > 0.0f ? sum / length : glm::vec3(0, 1, 0);
}

}  // namespace

void CaveSurface::Build(const Array2D<std::int32_t>& map, const Array2D<float>& xPercents,
                        const Array2D<float>& yPercents, float squareSize, engine::Mesh& mesh, OutlineLinks& links) {
  const int nodesX = map.GetLength(0);
  const int nodesY = map.GetLength(1);
  xPercentCells_ = xPercents.values().data();
  yPercentCells_ = yPercents.values().data();
  nodesY_ = nodesY;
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
  positions_ = mesh.vertices.data();
  uvs_ = mesh.uv.data();
  links.Reset(vertexCount);
  rimNormalSums_.resize(static_cast<size_t>(vertexCount));
  rimSums_ = rimNormalSums_.data();
  sumNormalVertices_.clear();
  nextVertex_ = 0;
  nextIndex_ = 0;
  // Below the smallest or above the largest sensible scale, or on huge grids, rounding could
  // outweigh a cell's area; the renderer's recomputation then decides every normal.
  normalsAreUp_ = squareSize >= kMinScaleForUpNormals && squareSize <= kMaxScaleForUpNormals &&
                  nodesX <= kMaxNodesForUpNormals && nodesY <= kMaxNodesForUpNormals;

  ResetColumns(nodesY);
  for (int x = 0; x < squaresX_; ++x) {
    const std::uint8_t* columnConfigurations = squareConfigurations_ + static_cast<size_t>(x) * nodesY;
    const bool innerColumn = x > 0 && x < squaresX_ - 1;
    int y = 0;
    while (y < squaresY_) {
      const int configuration = columnConfigurations[y];
      if (configuration == 15 && innerColumn && y > 0 && y < squaresY_ - 1) {
        int end = y + 1;
        while (end < squaresY_ - 1 && columnConfigurations[end] == 15) ++end;
        EmitSolidRun(x, y, end);
        y = end;
        continue;
      }
      if (configuration != 0) {
        if (innerColumn && y > 0 && y < squaresY_ - 1)
          (this->*kInnerSquareEmitters[configuration])(x, y);
        else if (configuration == 15)
          EmitSolidBorderSquare(x, y);
        else
          EmitSquare(x, y, configuration);
      }
      ++y;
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
  // Dividing by a power of two is multiplying by its exact reciprocal, and much cheaper.
  const float span = uvHigh_ - uvLow_;
  int exponent = 0;
  const bool powerOfTwo = span > 0.0f && std::frexp(span, &exponent) == 0.5f && std::isnormal(1.0f / span);
  uvSpanReciprocal_ = powerOfTwo ? 1.0f / span : 0.0f;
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

// Each square's configuration, and the counts that follow from whole-grid sums: one vertex per
// solid node and per edge between a solid and an open node; a square's polygon has its solid corners
// plus one edge point per such edge of its sides, and is fanned into (points - 2) triangles. Summed
// over the squares, a node counts once per square around it and an edge once per square beside it,
// which is twice less whatever lies on the grid's border. Square (x, y) is kept at its bottom-left
// node's index x * nodesY + y, so each sum is one run over the grid; locals throughout, because byte
// stores may alias anything and the loops must stay countable for the vectoriser.
TC_WIDE_VECTOR_CLONES int CaveSurface::CountAndClassify(const Array2D<std::int32_t>& map, std::int32_t& vertexCount) {
  const int nodesX = map.GetLength(0);
  const int nodesY = map.GetLength(1);
  const auto cells = map.values();
  const std::int64_t nodes = static_cast<std::int64_t>(cells.size());
  solid_.resize(cells.size());
  // Zeros before the first square and after the last, so the squares around any node can be read
  // without range checks.
  configurations_.assign(cells.size() + nodesY + 1, 0);
  std::uint8_t* const squareConfigurations = configurations_.data() + nodesY + 1;
  squareConfigurations_ = squareConfigurations;
  std::uint8_t* solid = solid_.data();
  const std::int32_t* cell = cells.data();
  for (std::int64_t i = 0; i < nodes; ++i) solid[i] = static_cast<std::uint8_t>(cell[i] == 1);
  vertexCount = 0;
  if (squaresX_ == 0 || squaresY_ == 0) return 0;

  // Whole grid: solid nodes, and edges between a solid and an open node along +z (within a column;
  // the pairs that straddle two columns are taken out below) and along +x.
  int solidNodes = 0;
  for (std::int64_t i = 0; i < nodes; ++i) solidNodes += solid[i];
  int edgesZ = 0;
  for (std::int64_t i = 0; i + 1 < nodes; ++i) edgesZ += solid[i] ^ solid[i + 1];
  int edgesX = 0;
  for (std::int64_t i = 0; i + nodesY < nodes; ++i) edgesX += solid[i] ^ solid[i + nodesY];
  int emptySquares = 0;
  const std::int64_t squares = nodes - nodesY - 1;
  for (std::int64_t i = 0; i < squares; ++i) {
    const std::uint8_t configuration =
        static_cast<std::uint8_t>(8 * solid[i + 1] + 4 * solid[i + nodesY + 1] + 2 * solid[i + nodesY] + solid[i]);
    squareConfigurations[i] = configuration;
    emptySquares += configuration == 0;
  }

  // The border: solid nodes of the four sides (corners once per side), and edges along each side.
  const auto at = [&](int x, int y) { return static_cast<int>(solid[static_cast<std::int64_t>(x) * nodesY + y]); };
  int borderNodes = 0;
  int borderEdges = 0;
  for (int x = 0; x < nodesX; ++x) {
    borderNodes += at(x, 0) + at(x, nodesY - 1);
    if (x + 1 < nodesX) borderEdges += (at(x, 0) ^ at(x + 1, 0)) + (at(x, nodesY - 1) ^ at(x + 1, nodesY - 1));
    // The one straddling pair of this column in the run along +z, and the straddling square.
    if (x + 1 < nodesX) {
      edgesZ -= at(x, nodesY - 1) ^ at(x + 1, 0);
      const std::int64_t straddle = static_cast<std::int64_t>(x) * nodesY + nodesY - 1;
      if (straddle < squares) {
        emptySquares -= squareConfigurations[straddle] == 0;
        squareConfigurations[straddle] = 0;
      }
    }
  }
  for (int y = 0; y < nodesY; ++y) {
    borderNodes += at(0, y) + at(nodesX - 1, y);
    if (y + 1 < nodesY) borderEdges += (at(0, y) ^ at(0, y + 1)) + (at(nodesX - 1, y) ^ at(nodesX - 1, y + 1));
  }
  const int cornerNodes = at(0, 0) + at(0, nodesY - 1) + at(nodesX - 1, 0) + at(nodesX - 1, nodesY - 1);
  const int squareCount = squaresX_ * squaresY_;
  const int cornersOverSquares = 4 * solidNodes - 2 * borderNodes + cornerNodes;
  const int edgePointsOverSquares = 2 * (edgesX + edgesZ) - borderEdges;
  vertexCount = solidNodes + edgesX + edgesZ;
  return cornersOverSquares + edgePointsOverSquares - 2 * (squareCount - emptySquares);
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

// Solid squares [firstY, endY) of an inner column away from the border: two triangles each, no
// outline edge, all normals up. Their left corners and bottom-right corner already have vertices
// (the previous column's squares and the square below used them); only the top-right one is new.
void CaveSurface::EmitSolidRun(int x, int firstY, int endY) {
  const std::int32_t* left = cornerColumn_.data();
  std::int32_t* right = nextCornerColumn_.data();
  glm::vec3* positions = mesh_->vertices.data();
  glm::vec2* uvs = mesh_->uv.data();
  std::uint32_t* out = mesh_->triangles.data() + nextIndex_;
  const float nodeX = nodeX_[x + 1];
  const float nodeU = nodeU_[x + 1];
  const float* nodeZ = nodeZ_.data();
  const float* nodeV = nodeV_.data();
  std::int32_t vertex = nextVertex_;
  // Each square's top corners are the bottom corners of the next one.
  auto bottomLeft = static_cast<std::uint32_t>(left[firstY]);
  auto bottomRight = static_cast<std::uint32_t>(right[firstY]);
  for (int y = firstY; y < endY; ++y) {
    const auto topLeft = static_cast<std::uint32_t>(left[y + 1]);
    const auto topRight = static_cast<std::uint32_t>(vertex);
    right[y + 1] = vertex;
    positions[vertex] = glm::vec3(nodeX, 0.0f, nodeZ[y + 1]);
    uvs[vertex] = glm::vec2(nodeU, nodeV[y + 1]);
    ++vertex;
    out[0] = topLeft;
    out[1] = topRight;
    out[2] = bottomRight;
    out[3] = topLeft;
    out[4] = bottomRight;
    out[5] = bottomLeft;
    out += 6;
    bottomLeft = topLeft;
    bottomRight = topRight;
  }
  nextIndex_ += 6 * static_cast<size_t>(endY - firstY);
  nextVertex_ = vertex;
}

// A solid square on the grid's border. Its top-right corner is new; its top-left one is new in the
// first column, its bottom-right one in the first row, its bottom-left one in the first square. The
// cell sides along the border are its outline edges, in the order its triangles list them.
void CaveSurface::EmitSolidBorderSquare(int x, int y) {
  using P = SquarePoint;
  const std::int32_t topLeft = x == 0 ? (Slot<P::TopLeft>(y) = NewPointVertex<P::TopLeft>(x, y)) : Slot<P::TopLeft>(y);
  const std::int32_t topRight = Slot<P::TopRight>(y) = NewPointVertex<P::TopRight>(x, y);
  const std::int32_t bottomRight =
      y == 0 ? (Slot<P::BottomRight>(y) = NewPointVertex<P::BottomRight>(x, y)) : Slot<P::BottomRight>(y);
  const std::int32_t bottomLeft =
      x == 0 && y == 0 ? (Slot<P::BottomLeft>(y) = NewPointVertex<P::BottomLeft>(x, y)) : Slot<P::BottomLeft>(y);
  std::uint32_t* out = mesh_->triangles.data() + nextIndex_;
  const std::int32_t fan[6] = {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft};
  for (int k = 0; k < 6; ++k) out[k] = static_cast<std::uint32_t>(fan[k]);
  nextIndex_ += 6;
  const auto link = [&](std::int32_t a, std::int32_t b) {
    links_->Add(a, b);
    links_->Add(b, a);
  };
  if (y == squaresY_ - 1) link(topLeft, topRight);
  if (x == squaresX_ - 1) link(topRight, bottomRight);
  if (x == 0) link(topLeft, bottomLeft);
  if (y == 0) link(bottomRight, bottomLeft);
}

// A partly open square on the grid's border: its points get vertices as they are first met, and the
// cell sides along the border are outline edges as well.
void CaveSurface::EmitSquare(int x, int y, int configuration) {
  using P = SquarePoint;
  const SquareCase& square = SquareCaseFor(configuration);
  // The vertex slot of each of the square's eight points, in SquarePoint order.
  std::int32_t* const slots[8] = {&Slot<P::TopLeft>(y),      &Slot<P::TopRight>(y),  &Slot<P::BottomRight>(y),
                                  &Slot<P::BottomLeft>(y),   &Slot<P::CentreTop>(y), &Slot<P::CentreRight>(y),
                                  &Slot<P::CentreBottom>(y), &Slot<P::CentreLeft>(y)};
  std::int32_t index[6];
  for (int k = 0; k < square.pointCount; ++k) {
    std::int32_t& slot = *slots[static_cast<int>(square.points[k])];
    if (slot < 0) slot = NewPointVertex(square.points[k], x, y);
    index[k] = slot;
  }
  std::uint32_t* out = mesh_->triangles.data() + nextIndex_;
  for (int t = 0; t < square.triangleCount(); ++t) {
    *out++ = static_cast<std::uint32_t>(index[0]);
    *out++ = static_cast<std::uint32_t>(index[t + 1]);
    *out++ = static_cast<std::uint32_t>(index[t + 2]);
  }
  nextIndex_ += 3 * static_cast<size_t>(square.triangleCount());
  if (configuration != 15) AddRimFan(index, square.triangleCount());

  // Edges in the order (a, b), (a, c), (b, c), so each vertex meets its neighbours in the order its
  // triangles list them.
  for (int t = 0; t < square.triangleCount(); ++t) {
    const std::int32_t a = index[0], b = index[t + 1], c = index[t + 2];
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

inline glm::vec2 CaveSurface::TextureCoordinate(glm::vec3 position) const {
  if (uvSpanReciprocal_ == 0.0f)
    return glm::vec2(InverseLerp(uvLow_, uvHigh_, position.x), InverseLerp(uvLow_, uvHigh_, position.z));
  const auto clamp = [](float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); };
  return glm::vec2(clamp((position.x - uvLow_) * uvSpanReciprocal_), clamp((position.z - uvLow_) * uvSpanReciprocal_));
}

// A new vertex for one of the eight points of square (x, y): a corner on its node, or an edge
// point `percent` of a cell side from its node towards the next one along +x or +z. Only such
// vertices can lie on an outline or need their normal from the rim sums.
template <SquarePoint kPoint>
std::int32_t CaveSurface::NewPointVertex(int x, int y) {
  using P = SquarePoint;
  constexpr bool kRight = kPoint == P::TopRight || kPoint == P::BottomRight || kPoint == P::CentreRight;
  constexpr bool kTop = kPoint == P::TopLeft || kPoint == P::TopRight || kPoint == P::CentreTop;
  const int nodeX = x + (kRight ? 1 : 0);
  const int nodeY = y + (kTop ? 1 : 0);
  const glm::vec3 node(nodeX_[nodeX], 0.0f, nodeZ_[nodeY]);
  std::int32_t vertex;
  if constexpr (kPoint <= P::BottomLeft) {
    vertex = NewVertex(node, glm::vec2(nodeU_[nodeX], nodeV_[nodeY]));
    if (!TouchesSolidSquare(nodeX, nodeY)) sumNormalVertices_.push_back(vertex);
  } else {
    constexpr bool kAlongX = kPoint == P::CentreTop || kPoint == P::CentreBottom;
    const size_t cell = static_cast<size_t>(nodeX) * nodesY_ + nodeY;
    const float percent = kAlongX ? xPercentCells_[cell] : yPercentCells_[cell];
    const glm::vec3 direction = kAlongX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    const glm::vec3 position = node + percent * (direction * squareSize_);
    // A point off its cell side can fold a triangle over; then the up normals no longer follow.
    normalsAreUp_ = normalsAreUp_ && percent >= 0.0f && percent <= 1.0f;
    vertex = NewVertex(position, TextureCoordinate(position));
    sumNormalVertices_.push_back(vertex);
  }
  rimSums_[vertex] = 0.0f;
  links_->Prepare(vertex);
  return vertex;
}

std::int32_t CaveSurface::NewPointVertex(SquarePoint point, int x, int y) {
  using P = SquarePoint;
  switch (point) {
    case P::TopLeft: return NewPointVertex<P::TopLeft>(x, y);
    case P::TopRight: return NewPointVertex<P::TopRight>(x, y);
    case P::BottomRight: return NewPointVertex<P::BottomRight>(x, y);
    case P::BottomLeft: return NewPointVertex<P::BottomLeft>(x, y);
    case P::CentreTop: return NewPointVertex<P::CentreTop>(x, y);
    case P::CentreRight: return NewPointVertex<P::CentreRight>(x, y);
    case P::CentreBottom: return NewPointVertex<P::CentreBottom>(x, y);
    case P::CentreLeft: return NewPointVertex<P::CentreLeft>(x, y);
  }
  throw std::logic_error("unknown square point");
}

// The vertex slot of a point of square (x, y) in the current columns.
template <SquarePoint kPoint>
std::int32_t& CaveSurface::Slot(int y) {
  using P = SquarePoint;
  if constexpr (kPoint == P::TopLeft) return cornerColumn_[y + 1];
  if constexpr (kPoint == P::TopRight) return nextCornerColumn_[y + 1];
  if constexpr (kPoint == P::BottomRight) return nextCornerColumn_[y];
  if constexpr (kPoint == P::BottomLeft) return cornerColumn_[y];
  if constexpr (kPoint == P::CentreTop) return rightColumn_[y + 1];
  if constexpr (kPoint == P::CentreRight) return nextAboveColumn_[y];
  if constexpr (kPoint == P::CentreBottom) return rightColumn_[y];
  if constexpr (kPoint == P::CentreLeft) return aboveColumn_[y];
}

// A partly open square away from the border, with everything its case decides worked out at
// compile time: which points are new (those towards +x and +z; the squares before gave the others
// their vertices), the fan, and the rim edges, which are its only outline edges.
template <int kConfiguration>
void CaveSurface::EmitInnerSquare(int x, int y) {
  static constexpr const SquareCase& kSquare = square_case_detail::kCases[kConfiguration];
  std::int32_t index[6];
  [&]<size_t... K>(std::index_sequence<K...>) {
    (
        [&] {
          constexpr SquarePoint kPoint = kSquare.points[K];
          constexpr bool kNew =
              kPoint == SquarePoint::TopRight || kPoint == SquarePoint::CentreTop || kPoint == SquarePoint::CentreRight;
          if constexpr (kNew)
            index[K] = Slot<kPoint>(y) = NewPointVertex<kPoint>(x, y);
          else
            index[K] = Slot<kPoint>(y);
        }(),
        ...);
  }
  (std::make_index_sequence<kSquare.pointCount>{});
  std::uint32_t* out = mesh_->triangles.data() + nextIndex_;
  for (int t = 0; t < kSquare.triangleCount(); ++t) {
    out[3 * t] = static_cast<std::uint32_t>(index[0]);
    out[3 * t + 1] = static_cast<std::uint32_t>(index[t + 1]);
    out[3 * t + 2] = static_cast<std::uint32_t>(index[t + 2]);
  }
  AddRimFan(index, kSquare.triangleCount());
  nextIndex_ += 3 * static_cast<size_t>(kSquare.triangleCount());
  for (int c = 0; c < kSquare.contourCount; ++c) {
    const std::int32_t a = index[kSquare.contours[c].from], b = index[kSquare.contours[c].to];
    links_->Add(a, b);
    links_->Add(b, a);
  }
}

const CaveSurface::SquareEmitter CaveSurface::kInnerSquareEmitters[16] = {
    nullptr,
    &CaveSurface::EmitInnerSquare<1>,
    &CaveSurface::EmitInnerSquare<2>,
    &CaveSurface::EmitInnerSquare<3>,
    &CaveSurface::EmitInnerSquare<4>,
    &CaveSurface::EmitInnerSquare<5>,
    &CaveSurface::EmitInnerSquare<6>,
    &CaveSurface::EmitInnerSquare<7>,
    &CaveSurface::EmitInnerSquare<8>,
    &CaveSurface::EmitInnerSquare<9>,
    &CaveSurface::EmitInnerSquare<10>,
    &CaveSurface::EmitInnerSquare<11>,
    &CaveSurface::EmitInnerSquare<12>,
    &CaveSurface::EmitInnerSquare<13>,
    &CaveSurface::EmitInnerSquare<14>,
    nullptr,  // solid squares away from the border go through EmitSolidRun
};

std::int32_t CaveSurface::NewVertex(glm::vec3 position, glm::vec2 uv) {
  const std::int32_t vertex = nextVertex_++;
  positions_[vertex] = position;
  uvs_[vertex] = uv;
  return vertex;
}

// Sums the y of each fan triangle's face normal into its vertices, in triangle order, exactly as
// the renderer's recomputation does (the fan's first point takes every triangle's, in order).
// Vertices made by solid runs collect sums too, which nothing reads.
void CaveSurface::AddRimFan(const std::int32_t (&index)[6], int triangleCount) {
  const glm::vec3* vertices = positions_;
  const glm::vec3 first = vertices[index[0]];
  float firstSum = rimSums_[index[0]];
  for (int t = 0; t < triangleCount; ++t) {
    const float faceY = glm::cross(vertices[index[t + 1]] - first, vertices[index[t + 2]] - first).y;
    firstSum += faceY;
    rimSums_[index[t + 1]] += faceY;
    rimSums_[index[t + 2]] += faceY;
  }
  rimSums_[index[0]] = firstSum;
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
  const std::uint8_t* around = squareConfigurations_ + static_cast<std::int64_t>(x) * nodesY_ + y;
  return (around[0] == 15) | (around[-1] == 15) | (around[-nodesY_] == 15) | (around[-nodesY_ - 1] == 15);
}

// The surface is flat and every triangle is wound clockwise seen from above, so a vertex's summed
// face normal points up. A corner of a solid square gets a whole half-cell of area from it, which
// no rounding of the rim's slivers can cancel: its normal is exactly +y. Only vertices away from
// solid squares (edge points, and corners of partly open squares only), whose triangles may all be
// slivers, take their normal from their exact sums.
void CaveSurface::FinishNormals() {
  if (!normalsAreUp_) {
    mesh_->RecalculateNormals();
    return;
  }
  glm::vec3* normals = mesh_->normals.data();
  // Four normals at a time: three full vector stores instead of eight partial ones.
  static constexpr glm::vec3 kFourUp[4] = {glm::vec3(0, 1, 0), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0),
                                           glm::vec3(0, 1, 0)};
  const size_t count = mesh_->normals.size();
  size_t i = 0;
  for (; i + 4 <= count; i += 4) std::memcpy(normals + i, kFourUp, sizeof kFourUp);
  for (; i < count; ++i) normals[i] = glm::vec3(0, 1, 0);
  for (const std::int32_t vertex : sumNormalVertices_) normals[vertex] = NormalFromSum(rimSums_[vertex]);
}

}  // namespace tc
