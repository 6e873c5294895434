#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/mesh.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace tc {

// The low-poly figures of the crowd and its foes (120 and 144 triangles): legs, a round body, stub
// arms, a head (the enemy's under a helmet), standing on y = -0.25 and facing -z, rigged for the
// animator's motion; and the same figures in 46 triangles for the distance. One pair per kind,
// shared by every figure so that they draw together.
struct FigureMeshes {
  std::shared_ptr<engine::Mesh> near, far;
};
const FigureMeshes& SoldierFigure();
const FigureMeshes& EnemyFigure();

// How far from the camera a figure takes its far mesh: there a soldier stands about 25 px tall on
// a 540 x 960 screen, where the two look alike.
inline constexpr float kFigureFarDistance = 18.0f;

// Makes the object show a figure: its meshes and a material of the body colour with the head (or
// helmet) colour as its second colour. The object carries the figure's Animator.
void AddFigureLook(engine::GameObject& object, const FigureMeshes& meshes, glm::vec4 body, glm::vec4 second);

// The soft dark disc under a body whose centre is halfHeight above its feet.
void AddBlobShadow(engine::GameObject& object, float radius, float halfHeight);

// A figure's death burst: a dozen cubes, big enough to see at a phone's size, thrown up and out.
void SetSplashLook(engine::ParticleSystem& particles);

// sRGB hex colour, e.g. 0x2F7BFF.
glm::vec4 HexColor(unsigned rgb, float alpha = 1.0f);

}  // namespace tc
