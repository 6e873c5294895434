#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/edge_collider.h"
#include "platform/core/mesh.h"
#include "platform/render/mesh_filter.h"

namespace tc {

// A flat disc in the object's x–y plane whose rim wobbles with smooth noise, rebuilt every frame,
// with an edge collider along the rim so that bodies land on it.
class Planet : public engine::Component {
 public:
  static constexpr std::int32_t kMinResolution = 4;
  static constexpr std::int32_t kMaxResolution = 1000;

  engine::Ref<engine::MeshFilter> filter;  // receives the disc mesh
  std::int32_t resolution = 100;           // rim points, kMinResolution..kMaxResolution
  float radius = 5.0f;
  float noiseMagnitude = 1.0f;             // radius added at noise value 1
  float noiseStep = 1.0f;                  // noise sampling scale
  float noiseXOffset = 0.0f;
  float noiseYOffset = 0.0f;

  // Builds a new disc mesh and rim outline from the current fields. A resolution outside the
  // range is taken at its nearest end, so the angle step is always finite.
  void GeneratePlanet();
  const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

 protected:
  void Update() override { GeneratePlanet(); }

 private:
  std::shared_ptr<engine::Mesh> mesh_;
  engine::Ref<engine::EdgeCollider> edge_;  // found on the same object when first needed
};

}  // namespace tc
