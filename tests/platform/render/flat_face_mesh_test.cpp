/*
 * Runs FlatFaceMesh over a box, a sphere and a two-sided pane and compares each result with its
 * input, triangle by triangle. The helper pairs triangles by position in the index list, so the
 * output must keep their order; only the corners within a triangle may rotate. Vertex limits check
 * that corners are still shared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/flat_face_mesh.h"
#include "platform/render/mesh_builder.h"

namespace {

// Every triangle keeps its corners in the same turning order, and its last corner carries its
// face normal (or the opposite one).
void ExpectFacesCarriedByLastCorners(const engine::Mesh& in, const engine::Mesh& out, const std::string& name) {
  // These assertions guard the indexing below, but a failure leaves only this helper and the
  // calling test goes on.
  ASSERT_EQ(out.triangles.size(), in.triangles.size()) << name;
  ASSERT_EQ(out.normals.size(), out.vertices.size()) << name;
  ASSERT_EQ(out.uv.size(), out.vertices.size()) << name;
  for (size_t t = 0; t < in.triangles.size(); t += 3) {
    const glm::vec3 a = out.vertices[out.triangles[t]], b = out.vertices[out.triangles[t + 1]],
                    c = out.vertices[out.triangles[t + 2]];
    const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
    const glm::vec3 wasFace = glm::normalize(glm::cross(in.vertices[in.triangles[t + 1]] - in.vertices[in.triangles[t]],
                                                        in.vertices[in.triangles[t + 2]] - in.vertices[in.triangles[t]]));
    // Rotating the corners (a, b, c to b, c, a) keeps the cross product's direction, while
    // swapping two of them flips it and gives -1.
    EXPECT_GT(glm::dot(face, wasFace), 0.999f) << name << " triangle " << t / 3 << " turned over";
    EXPECT_GT(std::abs(glm::dot(out.normals[out.triangles[t + 2]], face)), 0.999f) << name << " triangle " << t / 3;
    // All three output corners are held to the input's first corner, so every input triangle must
    // have one uv.x throughout.
    for (size_t k = 0; k < 3; ++k)
      EXPECT_EQ(out.uv[out.triangles[t + k]].x, in.uv[in.triangles[t]].x) << name << " triangle " << t / 3;
  }
}

TEST(FlatFaceMesh, EveryFaceEndsOnACornerWithItsNormalAndCornersStayShared) {
  struct Case {
    const char* name;
    std::shared_ptr<engine::Mesh> mesh;
    size_t maxVertices;
  };
  // A pane wound both ways, as the wall bands are: its two sides share the four corners.
  engine::Mesh pane;
  pane.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  pane.uv.assign(4, glm::vec2(0.0f));
  pane.triangles = {0, 2, 3, 3, 1, 0, 0, 3, 2, 3, 0, 1};
  // Unshared corners would need 36 vertices for the box's twelve triangles. The pane's four
  // triangles all face along z, one way or the other, so four vertices suffice because the sign of
  // the normal is free.
  const Case cases[] = {
      {"box", engine::MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(1.0f), {2.0f}).Build(), 12},
      {"sphere", engine::MeshBuilder().Sphere(glm::vec3(0.0f), 1.0f, 6, 3, {1.0f}).Build(), 24},
      {"pane", std::make_shared<engine::Mesh>(pane), 4},
  };
  for (const Case& c : cases) {
    const engine::Mesh out = engine::FlatFaceMesh(*c.mesh);
    ExpectFacesCarriedByLastCorners(*c.mesh, out, c.name);
    EXPECT_LE(out.vertices.size(), c.maxVertices) << c.name;
    EXPECT_EQ(out.closed, c.mesh->closed) << c.name;
  }
}

}  // namespace
