#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/mesh.h"

namespace engine {

// How the lit shader treats a part of a built mesh, kept in its texture coordinates: u is the
// part's number in a figure's rig (see FigurePart), v = 1 picks the material's second colour.
struct MeshTag {
  float part = 0.0f;
  bool secondColor = false;
};

// The parts of a figure that an Animator's "Motion" moves: arms swing about the shoulders, legs
// about the hips. Figures stand on y = kFigureFeetY with their face towards -z.
namespace FigurePart {
inline constexpr float kBody = 0.0f;
inline constexpr float kHead = 1.0f;
inline constexpr float kLeftArm = 2.0f;
inline constexpr float kRightArm = 3.0f;
inline constexpr float kLeftLeg = 4.0f;
inline constexpr float kRightLeg = 5.0f;
}  // namespace FigurePart
inline constexpr float kFigureShoulderY = 0.08f;
inline constexpr float kFigureHipY = -0.12f;
inline constexpr float kFigureFeetY = -0.25f;

// Builds low-poly meshes in code out of simple solids. Meshes get no normals, so the renderer
// shades each face flat; corners with the same position and tag are shared.
class MeshBuilder {
 public:
  MeshBuilder& Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, MeshTag tag = {});
  MeshBuilder& Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, MeshTag tag = {});
  // An axis-aligned box.
  MeshBuilder& Box(glm::vec3 center, glm::vec3 size, MeshTag tag = {});
  // An upright closed cylinder standing on its base centre.
  MeshBuilder& Cylinder(glm::vec3 base, float radius, float height, int segments, MeshTag tag = {});
  // A sphere of stacked rings (rings >= 2).
  MeshBuilder& Sphere(glm::vec3 center, float radius, int segments, int rings, MeshTag tag = {});
  // An upright capsule: total height, hemispheres of two rings each.
  MeshBuilder& Capsule(glm::vec3 center, float radius, float height, int segments, MeshTag tag = {});
  // A flat disc facing +z (both sides), as thick as given.
  MeshBuilder& Disc(glm::vec3 center, float radius, float thickness, int segments, MeshTag tag = {});

  int triangleCount() const { return static_cast<int>(mesh_->triangles.size() / 3); }
  // The finished mesh (the builder starts a new one). Every solid is closed and turned outwards,
  // so a mesh of solids alone is marked closed; one with loose triangles or quads is not.
  std::shared_ptr<Mesh> Build();

 private:
  MeshBuilder& Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, MeshTag tag);
  MeshBuilder& FaceQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, MeshTag tag);

  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  bool loose_ = false;
};

}  // namespace engine
