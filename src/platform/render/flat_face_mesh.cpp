#include "platform/render/flat_face_mesh.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

bool IsFree(glm::vec3 normal) { return normal == glm::vec3(0.0f); }

// Opposite faces share a vertex too: which side is lit is the viewer's.
bool SamePlane(glm::vec3 a, glm::vec3 b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

glm::vec3 FaceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  return length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

Mesh FlatFaceMesh(const Mesh& mesh) {
  Mesh out;
  out.vertices = mesh.vertices;
  out.uv = mesh.uv;
  out.normals.assign(mesh.vertices.size(), glm::vec3(0.0f));
  out.triangles.resize(mesh.triangles.size());
  out.closed = mesh.closed;
  out.version = mesh.version;
  const bool hasUv = mesh.uv.size() == mesh.vertices.size();
  // Copies of a vertex made for other planes, chained from the vertex itself.
  std::vector<std::uint32_t> nextCopy(mesh.vertices.size(), kNone);
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const std::uint32_t corners[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
    const glm::vec3 normal =
        FaceNormal(mesh.vertices[corners[0]], mesh.vertices[corners[1]], mesh.vertices[corners[2]]);
    // The corner to end on: one that already carries this plane, else a free one, else a copy.
    int last = -1;
    std::uint32_t vertex = kNone;
    for (int k : {2, 0, 1}) {
      for (std::uint32_t v = corners[k]; v != kNone && last < 0; v = nextCopy[v])
        if (SamePlane(out.normals[v], normal)) last = k, vertex = v;
      if (last >= 0) break;
    }
    for (int k : {2, 0, 1}) {
      if (last >= 0) break;
      if (IsFree(out.normals[corners[k]])) last = k, vertex = corners[k], out.normals[vertex] = normal;
    }
    if (last < 0) {
      last = 2;
      vertex = static_cast<std::uint32_t>(out.vertices.size());
      out.vertices.push_back(mesh.vertices[corners[2]]);
      if (hasUv) out.uv.push_back(mesh.uv[corners[2]]);
      out.normals.push_back(normal);
      nextCopy.push_back(nextCopy[corners[2]]);
      nextCopy[corners[2]] = vertex;
    }
    // Turning the corners round keeps the winding.
    out.triangles[t] = corners[(last + 1) % 3];
    out.triangles[t + 1] = corners[(last + 2) % 3];
    out.triangles[t + 2] = vertex;
  }
  for (glm::vec3& normal : out.normals)
    if (IsFree(normal)) normal = glm::vec3(0.0f, 1.0f, 0.0f);
  return out;
}

}  // namespace engine
