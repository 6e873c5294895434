/*
 * Turns a grid of cells into a flat marching-squares surface and hangs walls from its open edges.
 * GenerateMesh builds the nodes and squares, then each square adds its polygon to the shared
 * vertex and triangle lists and files its triangles by vertex. Outline tracing reads that
 * dictionary, so it can start only once all squares are done, and the walls follow the outlines.
 * Neighbouring squares point at the same nodes, and a node's vertexIndex makes them share
 * vertices, which is what lets the tracing tell inner edges from outer ones.
 */
#include "terrain/reference/reference_mesh_generator.h"

#include "platform/core/mesh.h"

namespace tcref {
namespace {

// Gives the clamped position of value between a and b, so 0.5 between -1 and 1 gives 0.75; equal
// ends give 0 instead of a division by zero.
float InverseLerp(float a, float b, float value) {
  if (a != b) {
    float t = (value - a) / (b - a);
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return t;
  }
  return 0.0f;
}

}  // namespace

// The percents place the edge points as fractions of a cell: with squareSize 2 and percents (0.25,
// 0.5), right lies 0.5 along +x and above lies 1 along +z.
ControlNode::ControlNode(glm::vec3 _pos, bool _active, glm::vec2 percents, float squareSize)
    : Node(_pos), active(_active) {
  above = std::make_unique<Node>(_pos + percents.y * (glm::vec3(0, 0, 1) * squareSize));
  right = std::make_unique<Node>(_pos + percents.x * (glm::vec3(1, 0, 0) * squareSize));
}

// Borrows its four edge points from the corners that own them, so the square next door gets the
// same Node for a common edge. The active corners form a four-bit number: topLeft and bottomLeft
// alone give 8 + 1 = 9.
Square::Square(ControlNode* _topLeft, ControlNode* _topRight, ControlNode* _bottomRight, ControlNode* _bottomLeft)
    : topLeft(_topLeft), topRight(_topRight), bottomRight(_bottomRight), bottomLeft(_bottomLeft) {
  centreTop = topLeft->right.get();
  centreRight = bottomRight->above.get();
  centreBottom = bottomLeft->right.get();
  centreLeft = bottomLeft->above.get();
  if (topLeft->active) configuration += 8;
  if (topRight->active) configuration += 4;
  if (bottomRight->active) configuration += 2;
  if (bottomLeft->active) configuration += 1;
}

SquareGrid::SquareGrid(const std::vector<std::vector<int>>& map, const std::vector<std::vector<float>>& xPercents,
                       const std::vector<std::vector<float>>& yPercents, float squareSize) {
  const int nodeCountX = static_cast<int>(map.size());
  const int nodeCountY = nodeCountX == 0 ? 0 : static_cast<int>(map[0].size());
  const float mapWidth = nodeCountX * squareSize;
  const float mapHeight = nodeCountY * squareSize;
  controlNodes.resize(nodeCountX);
  for (int x = 0; x < nodeCountX; ++x) {
    for (int y = 0; y < nodeCountY; ++y) {
      // Centres the grid on the origin: three cells of size 1 lie at -1, 0 and 1.
      const glm::vec3 position(squareSize * 0.5f + (x * squareSize - mapWidth * 0.5f), 0,
                               squareSize * 0.5f + (y * squareSize - mapHeight * 0.5f));
      controlNodes[x].push_back(std::make_unique<ControlNode>(position, map[x][y] == 1,
                                                              glm::vec2(xPercents[x][y], yPercents[x][y]), squareSize));
    }
  }
  // Squares sit between nodes, so n nodes give n - 1 squares per axis and fewer than two give
  // none. Their raw pointers stay valid as long as controlNodes owns the nodes.
  for (int x = 0; x < nodeCountX - 1; ++x) {
    squares.emplace_back();
    for (int y = 0; y < nodeCountY - 1; ++y)
      squares[x].emplace_back(controlNodes[x][y + 1].get(), controlNodes[x + 1][y + 1].get(),
                              controlNodes[x + 1][y].get(), controlNodes[x][y].get());
  }
}

void ReferenceMeshGenerator::GenerateMesh(const std::vector<std::vector<int>>& map,
                                          const std::vector<std::vector<float>>& xPercents,
                                          const std::vector<std::vector<float>>& yPercents, float squareSize) {
  // Results of the previous build must go first, since indices restart at 0 with the new nodes and
  // old dictionary entries would refer to the wrong vertices.
  triangleDictionary.clear();
  outlines.clear();
  checkedVertices.clear();
  squareGrid = std::make_unique<SquareGrid>(map, xPercents, yPercents, squareSize);
  vertices.clear();
  triangles.clear();
  for (auto& column : squareGrid->squares)
    for (auto& square : column) TriangulateSquare(square);

  engine::Mesh mesh;
  mesh.vertices = vertices;
  for (int index : triangles) mesh.triangles.push_back(static_cast<std::uint32_t>(index));
  mesh.RecalculateNormals();

  // The halving is integer division: n = 5 gives -2 to 2, exactly the outer cell centres, while n
  // = 4 also gives -2 to 2 around centres at -1.5 to 1.5, so u runs from 0.125 to 0.875. Both axes
  // use the range taken from the x count.
  const int n = static_cast<int>(map.size());
  const float lo = (-n / 2) * squareSize;
  const float hi = (n / 2) * squareSize;
  std::vector<glm::vec2> uvs;
  for (const glm::vec3& v : vertices) uvs.emplace_back(InverseLerp(lo, hi, v.x), InverseLerp(lo, hi, v.z));

  // Has to precede the copy into result_, because it fills the outlines and the wall arrays.
  CreateWallMesh();
  result_ = ReferenceMesh{vertices, triangles, uvs, mesh.normals, outlines, wallVertices, wallTriangles};
}

// Each case lists its polygon clockwise as seen with x to the right and z up, which keeps all
// triangles facing the same way. Cases 5 and 10, with two opposite corners active, join them
// through a six-point polygon instead of cutting two separate corners.
void ReferenceMeshGenerator::TriangulateSquare(Square& s) {
  switch (s.configuration) {
    case 0: break;
    case 1: MeshFromPoints({s.centreLeft, s.centreBottom, s.bottomLeft}); break;
    case 2: MeshFromPoints({s.bottomRight, s.centreBottom, s.centreRight}); break;
    case 3: MeshFromPoints({s.centreRight, s.bottomRight, s.bottomLeft, s.centreLeft}); break;
    case 4: MeshFromPoints({s.topRight, s.centreRight, s.centreTop}); break;
    case 5: MeshFromPoints({s.centreTop, s.topRight, s.centreRight, s.centreBottom, s.bottomLeft, s.centreLeft}); break;
    case 6: MeshFromPoints({s.centreTop, s.topRight, s.bottomRight, s.centreBottom}); break;
    case 7: MeshFromPoints({s.centreTop, s.topRight, s.bottomRight, s.bottomLeft, s.centreLeft}); break;
    case 8: MeshFromPoints({s.topLeft, s.centreTop, s.centreLeft}); break;
    case 9: MeshFromPoints({s.topLeft, s.centreTop, s.centreBottom, s.bottomLeft}); break;
    case 10:
      MeshFromPoints({s.topLeft, s.centreTop, s.centreRight, s.bottomRight, s.centreBottom, s.centreLeft});
      break;
    case 11: MeshFromPoints({s.topLeft, s.centreTop, s.centreRight, s.bottomRight, s.bottomLeft}); break;
    case 12: MeshFromPoints({s.topLeft, s.topRight, s.centreRight, s.centreLeft}); break;
    case 13: MeshFromPoints({s.topLeft, s.topRight, s.centreRight, s.centreBottom, s.bottomLeft}); break;
    case 14: MeshFromPoints({s.topLeft, s.topRight, s.bottomRight, s.centreBottom, s.centreLeft}); break;
    case 15: MeshFromPoints({s.topLeft, s.topRight, s.bottomRight, s.bottomLeft}); break;
  }
}

// Splits the convex polygon into a fan around its first point, so five points give (0, 1, 2), (0,
// 2, 3) and (0, 3, 4). Indices must be assigned before the triangles read them.
void ReferenceMeshGenerator::MeshFromPoints(std::initializer_list<Node*> pointList) {
  const std::vector<Node*> points(pointList);
  AssignVertices(points);
  if (points.size() >= 3) CreateTriangle(points[0], points[1], points[2]);
  if (points.size() >= 4) CreateTriangle(points[0], points[2], points[3]);
  if (points.size() >= 5) CreateTriangle(points[0], points[3], points[4]);
  if (points.size() >= 6) CreateTriangle(points[0], points[4], points[5]);
}

void ReferenceMeshGenerator::AssignVertices(const std::vector<Node*>& points) {
  for (Node* point : points) {
    // An index of -1 marks a node not emitted yet; a node met again in another square keeps its
    // first index.
    if (point->vertexIndex == -1) {
      point->vertexIndex = static_cast<int>(vertices.size());
      vertices.push_back(point->position);
    }
  }
}

void ReferenceMeshGenerator::CreateTriangle(Node* a, Node* b, Node* c) {
  triangles.push_back(a->vertexIndex);
  triangles.push_back(b->vertexIndex);
  triangles.push_back(c->vertexIndex);
  const Triangle triangle(a->vertexIndex, b->vertexIndex, c->vertexIndex);
  // Filed under all three corners, so a lookup by any one vertex finds each triangle that touches
  // it.
  AddTriangleToDictionary(triangle.vertexIndexA, triangle);
  AddTriangleToDictionary(triangle.vertexIndexB, triangle);
  AddTriangleToDictionary(triangle.vertexIndexC, triangle);
}

void ReferenceMeshGenerator::AddTriangleToDictionary(int vertexIndexKey, const Triangle& triangle) {
  auto found = triangleDictionary.find(vertexIndexKey);
  if (found != triangleDictionary.end()) {
    found->second.push_back(triangle);
  } else {
    triangleDictionary.emplace(vertexIndexKey, std::vector<Triangle>{triangle});
  }
}

void ReferenceMeshGenerator::CreateWallMesh() {
  wallVertices.clear();
  wallTriangles.clear();
  CalculateMeshOutlines();
  const float wallHeight = 0.5f;
  for (const std::vector<int>& outline : outlines) {
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
      const int startIndex = static_cast<int>(wallVertices.size());
      wallVertices.push_back(vertices[outline[i]]);
      wallVertices.push_back(vertices[outline[i + 1]]);
      wallVertices.push_back(vertices[outline[i]] + glm::vec3(0, -wallHeight, 0));
      wallVertices.push_back(vertices[outline[i + 1]] + glm::vec3(0, -wallHeight, 0));
      // The four new vertices are top start, top end, bottom start and bottom end. The first six
      // offsets make the two triangles of the wall quad and the last six repeat them with reversed
      // winding, so the wall can be seen from both sides.
      for (int offset : {0, 2, 3, 3, 1, 0, 0, 3, 2, 3, 0, 1}) wallTriangles.push_back(startIndex + offset);
    }
  }
}

// Starts a loop at each unchecked vertex that has an outline edge and closes it by repeating the
// start, as in 5, 6, 7, 5. The start is marked first so that the walk cannot step back onto it.
void ReferenceMeshGenerator::CalculateMeshOutlines() {
  for (int vertexIndex = 0; vertexIndex < static_cast<int>(vertices.size()); ++vertexIndex) {
    if (checkedVertices.contains(vertexIndex)) continue;
    const int newOutlineVertex = GetConnectedOutlineVertex(vertexIndex);
    if (newOutlineVertex != -1) {
      checkedVertices.insert(vertexIndex);
      outlines.push_back(std::vector<int>{vertexIndex});
      FollowOutline(newOutlineVertex, static_cast<int>(outlines.size()) - 1);
      outlines.back().push_back(vertexIndex);
    }
  }
}

int ReferenceMeshGenerator::GetConnectedOutlineVertex(int vertexIndex) {
  // This reference survives the lookups in IsOutlineEdge, since unordered_map keeps references to
  // its elements valid when it grows.
  const std::vector<Triangle>& trianglesContainingVertex = triangleDictionary[vertexIndex];
  for (const Triangle& triangle : trianglesContainingVertex) {
    for (int j = 0; j < 3; ++j) {
      const int vertexB = triangle[j];
      if (vertexB != vertexIndex && !checkedVertices.contains(vertexB) && IsOutlineEdge(vertexIndex, vertexB))
        return vertexB;
    }
  }
  return -1;
}

// Ends because each step marks one more vertex as checked and checked vertices are not returned
// again.
void ReferenceMeshGenerator::FollowOutline(int vertexIndex, int outlineIndex) {
  while (vertexIndex != -1) {
    outlines[outlineIndex].push_back(vertexIndex);
    checkedVertices.insert(vertexIndex);
    vertexIndex = GetConnectedOutlineVertex(vertexIndex);
  }
}

// An edge on the border belongs to exactly one triangle, while the diagonal inside a quad belongs
// to two, so counting can stop at the second.
bool ReferenceMeshGenerator::IsOutlineEdge(int vertexA, int vertexB) {
  const std::vector<Triangle>& trianglesContainingVertexA = triangleDictionary[vertexA];
  int sharedTriangleCount = 0;
  for (const Triangle& triangle : trianglesContainingVertexA) {
    if (triangle.Contains(vertexB)) {
      ++sharedTriangleCount;
      if (sharedTriangleCount > 1) break;
    }
  }
  return sharedTriangleCount == 1;
}

}  // namespace tcref
