#pragma once
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/math.h"

namespace tcref {

// The marching-squares mesh written as plainly as it is described: node objects, a square grid,
// a hash map from vertex to triangles and a set of checked vertices. Slow on purpose: it is the
// oracle the fast builder is compared with, and the baseline it is measured against.

// A mesh point.
struct Node {
  glm::vec3 position;
  int vertexIndex = -1;
  explicit Node(glm::vec3 _pos) : position(_pos) {}
};

// A node at a cell centre, with the edge points towards its +z and +x neighbours.
struct ControlNode : Node {
  bool active;
  std::unique_ptr<Node> above;
  std::unique_ptr<Node> right;
  ControlNode(glm::vec3 _pos, bool _active, glm::vec2 percents, float squareSize);
};

// One cell between four control nodes.
struct Square {
  ControlNode *topLeft, *topRight, *bottomRight, *bottomLeft;
  Node *centreTop, *centreRight, *centreBottom, *centreLeft;
  int configuration = 0;
  Square(ControlNode* _topLeft, ControlNode* _topRight, ControlNode* _bottomRight, ControlNode* _bottomLeft);
};

// The squares of one build.
struct SquareGrid {
  std::vector<std::vector<std::unique_ptr<ControlNode>>> controlNodes;
  std::vector<std::vector<Square>> squares;
  SquareGrid(const std::vector<std::vector<int>>& map, const std::vector<std::vector<float>>& xPercents,
             const std::vector<std::vector<float>>& yPercents, float squareSize);
};

// Three vertex indices.
struct Triangle {
  int vertexIndexA, vertexIndexB, vertexIndexC;
  Triangle(int a, int b, int c) : vertexIndexA(a), vertexIndexB(b), vertexIndexC(c), vertices{a, b, c} {}
  int operator[](int i) const { return vertices[i]; }
  bool Contains(int vertexIndex) const {
    return vertexIndex == vertexIndexA || vertexIndex == vertexIndexB || vertexIndex == vertexIndexC;
  }

 private:
  int vertices[3];
};

// Everything one build produces.
struct ReferenceMesh {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec3> normals;
  std::vector<std::vector<int>> outlines;
  std::vector<glm::vec3> wallVertices;
  std::vector<int> wallTriangles;
};

class ReferenceMeshGenerator {
 public:
  // Rebuilds everything from the cells.
  void GenerateMesh(const std::vector<std::vector<int>>& map, const std::vector<std::vector<float>>& xPercents,
                    const std::vector<std::vector<float>>& yPercents, float squareSize);
  const ReferenceMesh& result() const { return result_; }

 private:
  void TriangulateSquare(Square& square);
  void MeshFromPoints(std::initializer_list<Node*> points);
  void AssignVertices(const std::vector<Node*>& points);
  void CreateTriangle(Node* a, Node* b, Node* c);
  void AddTriangleToDictionary(int vertexIndexKey, const Triangle& triangle);
  void CreateWallMesh();
  void CalculateMeshOutlines();
  int GetConnectedOutlineVertex(int vertexIndex);
  void FollowOutline(int vertexIndex, int outlineIndex);
  bool IsOutlineEdge(int vertexA, int vertexB);

  std::unique_ptr<SquareGrid> squareGrid;
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  std::unordered_map<int, std::vector<Triangle>> triangleDictionary;
  std::vector<std::vector<int>> outlines;
  std::unordered_set<int> checkedVertices;
  std::vector<glm::vec3> wallVertices;
  std::vector<int> wallTriangles;
  ReferenceMesh result_;
};

}  // namespace tcref
