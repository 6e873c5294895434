/*
 * Rebuilds vertex normals by summing the face normals around each vertex and scaling the sum to
 * unit length.
 */
#include "platform/core/mesh.h"

namespace engine {

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Left unnormalized: its length is twice the triangle's area, which gives larger faces more
    // weight.
    const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    const float length = glm::length(n);
    // Unused vertices and sums that cancel out point up instead of dividing by zero.
    n = length > 0.0f ? n / length : glm::vec3(0, 1, 0);
  }
  ++version;
}

}  // namespace engine
