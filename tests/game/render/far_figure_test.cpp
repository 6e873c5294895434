#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "game/templates/figure_model.h"
#include "game/templates/game_camera_view.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/gl_test_surface.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/scene_renderer.h"

// The crowd's figures from afar, in frames drawn offscreen through the game's camera: where a
// figure takes its far mesh, the two meshes show the same outline in the same colours.

namespace tctest {
namespace {

constexpr glm::ivec2 kScreen{540, 960};

glm::vec3 PixelAt(const engine::Texture& picture, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
  return glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]);
}

// The skin of a soldier's face, lit or in shade.
bool IsFace(glm::vec3 c) { return c.r > 190.0f && c.g > 150.0f && c.b > 110.0f && c.r - c.b > 40.0f; }

class FarFigure : public ::testing::Test {
 protected:
  FarFigure() : renderer(TestSurface()) {
    world.device().screenWidth = kScreen.x;
    world.device().screenHeight = kScreen.y;
    const tc::GameCameraView& view = tc::kGameCameraView;
    engine::GameObject& camera = world.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, view.height, 0.0f});
    camera.transform().SetRotation(glm::angleAxis(glm::radians(view.pitchDegrees), glm::vec3(1, 0, 0)));
    camera.AddComponent<engine::Camera>().fieldOfView = view.fieldOfView;
    engine::GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 20.0f});
    ground.AddComponent<engine::MeshFilter>().mesh = engine::MeshBuilder().Box(glm::vec3(0.0f), {60.0f, 1.0f, 60.0f}).Build();
    ground.AddComponent<engine::MeshRenderer>().material->color = tc::HexColor(0xC8935A);
  }

  // A figure (a soldier's, or an enemy's) standing on the ground at that distance from the
  // camera, turned by the heading and running or not; drawn the size a soldier's is.
  void AddFigure(const tc::FigureMeshes& meshes, glm::vec4 body, glm::vec4 second, float x, float distance,
                 float headingDegrees, float motion) {
    const float scale = 1.3f;
    const float camera = tc::kGameCameraView.height, feetUp = -engine::kFigureFeetY * scale;
    const float z = std::sqrt(distance * distance - x * x - (camera - feetUp) * (camera - feetUp));
    engine::GameObject& figure = world.CreateObject("Figure");
    figure.transform().SetPosition({x, feetUp, z});
    figure.transform().SetRotation(glm::angleAxis(glm::radians(headingDegrees), glm::vec3(0, 1, 0)));
    figure.transform().SetLocalScale(glm::vec3(scale));
    tc::AddFigureLook(figure, meshes, body, second);
    figure.AddComponent<engine::Animator>().SetFloat("Motion", motion);
    figures.push_back(&figure);
  }

  // The frame with every figure shown near (far false) or far.
  engine::Texture Draw(bool far, const char* name) {
    for (engine::GameObject* figure : figures) figure->GetComponent<engine::MeshFilter>()->farDistance = far ? 0.0f : 1e9f;
    renderer.Draw(world);
    engine::Texture picture = TestSurface().ReadPixels();
    if (const char* folder = std::getenv("TC_FRAME_DIR"))
      engine::SavePng(picture, (std::filesystem::path(folder) / (std::string(name) + ".png")).string());
    return picture;
  }

  engine::World world;
  engine::SceneRenderer renderer;
  std::vector<engine::GameObject*> figures;
};

// Soldiers and enemies in every heading, standing and running, at and a little beyond the far
// distance: the pixels that differ from the bare ground are the figures.
TEST_F(FarFigure, AtItsDistanceTheFarMeshShowsTheSameOutlineAndColours) {
  const glm::vec4 blue = tc::HexColor(0x2F7BFF), skin = tc::HexColor(0xFFD2A6);
  for (int i = 0; i < 6; ++i) {
    const float x = -3.0f + 1.2f * static_cast<float>(i), heading = 70.0f * static_cast<float>(i);
    AddFigure(tc::SoldierFigure(), blue, skin, x, tc::kFigureFarDistance, heading, static_cast<float>(i % 2));
    AddFigure(tc::SoldierFigure(), blue, skin, x, tc::kFigureFarDistance + 1.5f, heading + 35.0f, static_cast<float>(1 - i % 2));
    AddFigure(tc::EnemyFigure(), tc::HexColor(0xE8423B), tc::HexColor(0xB52E29), x, tc::kFigureFarDistance + 3.0f,
              heading + 20.0f, static_cast<float>(i % 2));
  }
  world.Step(0.37f);
  for (engine::GameObject* figure : figures) figure->SetActive(false);
  const engine::Texture ground = Draw(false, "far_figure_ground");
  for (engine::GameObject* figure : figures) figure->SetActive(true);
  const engine::Texture nearLook = Draw(false, "far_figure_near");
  const engine::Texture farLook = Draw(true, "far_figure_far");

  int nearCount = 0, farCount = 0, either = 0, both = 0, nearFaces = 0, farFaces = 0;
  glm::vec3 nearSum(0.0f), farSum(0.0f);
  for (int y = 0; y < kScreen.y; ++y)
    for (int x = 0; x < kScreen.x; ++x) {
      const glm::vec3 bare = PixelAt(ground, x, y), n = PixelAt(nearLook, x, y), f = PixelAt(farLook, x, y);
      const bool inNear = glm::dot(glm::abs(n - bare), glm::vec3(1.0f)) > 40.0f;
      const bool inFar = glm::dot(glm::abs(f - bare), glm::vec3(1.0f)) > 40.0f;
      nearCount += inNear;
      farCount += inFar;
      either += inNear || inFar;
      both += inNear && inFar;
      if (inNear) nearSum += n;
      if (inFar) farSum += f;
      nearFaces += inNear && IsFace(n);
      farFaces += inFar && IsFace(f);
    }
  ASSERT_GT(nearCount, 18 * 100);
  ASSERT_GT(nearFaces, 6 * 10);
  // The outlines: nearly the same pixels, as many of them, as many faces.
  EXPECT_GT(static_cast<float>(both) / static_cast<float>(either), 0.85f) << both << " of " << either;
  EXPECT_NEAR(static_cast<float>(farCount) / static_cast<float>(nearCount), 1.0f, 0.08f) << farCount << " vs " << nearCount;
  EXPECT_NEAR(static_cast<float>(farFaces) / static_cast<float>(nearFaces), 1.0f, 0.25f) << farFaces << " vs " << nearFaces;
  // The colours: lit and shaded alike on the whole.
  const glm::vec3 nearMean = nearSum / static_cast<float>(nearCount), farMean = farSum / static_cast<float>(farCount);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(farMean[c], nearMean[c], 8.0f) << "channel " << c;
  // And the far meshes are the cheap ones.
  for (const tc::FigureMeshes* meshes : {&tc::SoldierFigure(), &tc::EnemyFigure()}) {
    EXPECT_LE(meshes->far->triangles.size() / 3, 46u);
    EXPECT_LT(meshes->far->triangles.size() * 5, meshes->near->triangles.size() * 2);
  }
}

}  // namespace
}  // namespace tctest
