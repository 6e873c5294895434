#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_collector.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/sprite_renderer.h"

namespace {

// Collecting, sorting and batching need no GPU: a camera at the origin looking along +z.
class SceneCollectorTest : public ::testing::Test {
 protected:
  SceneCollectorTest() {
    world.device().screenWidth = 90;
    world.device().screenHeight = 160;
    engine::GameObject& camera = world.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
  }

  engine::GameObject& AddMesh(std::shared_ptr<engine::Mesh> mesh, glm::vec3 at, glm::vec4 color) {
    engine::GameObject& object = world.CreateObject("Thing");
    object.transform().SetPosition(at);
    object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    object.AddComponent<engine::MeshRenderer>().material->color = color;
    return object;
  }

  const engine::SceneFrame& Collect() {
    collector.Collect(world, {90, 160}, look, frame);
    return frame;
  }

  engine::World world;
  engine::SceneLook look;
  engine::SceneCollector collector;
  engine::SceneFrame frame;
  const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(SceneCollectorTest, EqualMeshesMakeOneBatchAndRunsGoFrontToBackThenShadowsThenTransparentBackToFront) {
  const auto box = engine::MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(0.5f)).Build();
  const auto pane = engine::MeshBuilder().Quad({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}).Build();
  const auto block = engine::MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(2.0f)).Build();
  // Boxes far and near mixed in hierarchy order; the block nearer than every box.
  AddMesh(box, {0, 0, 20}, red);
  AddMesh(box, {1, 0, 8}, red);
  AddMesh(box, {-1, 0, 14}, red);
  AddMesh(block, {0, 0, 5}, red);
  AddMesh(pane, {0, 0, 6}, {0, 0, 1, 0.5f}).AddComponent<engine::BlobShadow>();
  AddMesh(pane, {0, 0, 12}, {0, 1, 0, 0.5f});

  const engine::SceneFrame& f = Collect();
  ASSERT_EQ(f.batches.size(), 4u);
  EXPECT_EQ(f.meshes[f.batches[0].mesh], block);
  EXPECT_EQ(f.meshes[f.batches[1].mesh], box);
  EXPECT_EQ(f.batches[1].count, 3u);
  EXPECT_TRUE(f.batches[1].cullBack);
  EXPECT_EQ(f.batches[2].pass, engine::DrawPass::Shadow);
  EXPECT_EQ(f.batches[2].shading, engine::DrawShading::Shadow);
  // Transparent panes: one run, the far one (green) first, both sides shown.
  EXPECT_EQ(f.batches[3].pass, engine::DrawPass::Transparent);
  EXPECT_EQ(f.batches[3].count, 2u);
  EXPECT_EQ(f.instances[f.batches[3].first].color.g, 1.0f);
  EXPECT_EQ(f.instances[f.batches[3].first + 1].color.b, 1.0f);
  EXPECT_FALSE(f.batches[3].cullBack);
  // The instances are in the items' sorted order: each batch's run is contiguous.
  std::uint32_t next = 0;
  for (const engine::DrawBatch& batch : f.batches) {
    EXPECT_EQ(batch.first, next);
    next += batch.count;
  }
  EXPECT_EQ(next, f.instances.size());
}

TEST_F(SceneCollectorTest, WhatLiesOutsideTheViewOrHasNoTrianglesIsNotSent) {
  const auto box = engine::MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(0.5f)).Build();
  AddMesh(box, {0, 0, 10}, red);
  AddMesh(box, {0, 0, -10}, red);     // behind the camera
  AddMesh(box, {40, 0, 10}, red);     // far to the right
  AddMesh(box, {0, 0, 2000}, red);    // beyond the far plane
  AddMesh(std::make_shared<engine::Mesh>(), {0, 0, 10}, red);
  AddMesh(box, {0, 0, 12}, red).SetActive(false);
  const engine::SceneFrame& f = Collect();
  ASSERT_EQ(f.batches.size(), 1u);
  EXPECT_EQ(f.batches[0].count, 1u);
  EXPECT_EQ(f.meshes.size(), 1u);  // met, so its GPU copy keeps up while out of view
  EXPECT_TRUE(f.skyInView);  // looking level, the upper half is sky
  // A splash far to the right: none of its cubes.
  engine::GameObject& splash = world.CreateObject("Splash");
  splash.transform().SetPosition({40, 0, 10});
  splash.AddComponent<engine::ParticleSystem>().Play();
  Collect();
  ASSERT_EQ(f.batches.size(), 1u);
  EXPECT_EQ(f.batches[0].count, 1u);
}

TEST_F(SceneCollectorTest, OnlyRunsThatReachTheFogAreHazedAndAMovedMeshIsMeasuredAgain) {
  const auto nearBox = engine::MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(1.0f)).Build();
  const auto farBox = engine::MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(1.5f)).Build();
  AddMesh(nearBox, {0, 0, 10}, red);
  AddMesh(farBox, {0, 0, look.fogRange.x + 5.0f}, red);
  const engine::SceneFrame& f = Collect();
  ASSERT_EQ(f.batches.size(), 2u);
  EXPECT_FALSE(f.batches[0].hazed);
  EXPECT_TRUE(f.batches[1].hazed);
  // The near box's vertices move far away: its bounds follow its version.
  for (glm::vec3& p : nearBox->vertices) p.z += look.fogRange.y;
  ++nearBox->version;
  Collect();
  ASSERT_EQ(f.batches.size(), 2u);
  EXPECT_TRUE(f.batches[0].hazed && f.batches[1].hazed);
  EXPECT_EQ(f.meshes[f.batches[1].mesh], nearBox);
}

// A run of one mesh from near to past the fog's start, as a row of trees along a level: the near
// ones are drawn without the haze, the far ones as a run of their own with it.
TEST_F(SceneCollectorTest, ARunThatReachesTheFogPartWayIsHazedOnlyWhereItDoes) {
  const auto tree = engine::MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(1.0f)).Build();
  for (const float z : {look.fogRange.x + 6.0f, 10.0f, look.fogRange.x + 2.0f, 12.0f, look.fogRange.x + 9.0f})
    AddMesh(tree, {0, 0, z}, red);
  const engine::SceneFrame& f = Collect();
  ASSERT_EQ(f.batches.size(), 2u);
  EXPECT_FALSE(f.batches[0].hazed);
  EXPECT_EQ(f.batches[0].count, 2u);
  EXPECT_TRUE(f.batches[1].hazed);
  EXPECT_EQ(f.batches[1].count, 3u);
}

// A filter's far mesh from its distance on; back to the near one only a tenth nearer, so that a
// figure at the edge does not flicker. Both meshes are on the frame's list either way.
TEST_F(SceneCollectorTest, AFarMeshShowsFromItsDistanceOnUntilTheObjectComesWellWithin) {
  const auto nearMesh = engine::MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(1.0f)).Build();
  const auto farMesh = engine::MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(1.0f)).Build();
  engine::GameObject& thing = AddMesh(nearMesh, {0, 0, 10}, red);
  auto& filter = *thing.GetComponent<engine::MeshFilter>();
  filter.farMesh = farMesh;
  filter.farDistance = 20.0f;
  const struct {
    float z;
    bool far;
  } steps[] = {{10.0f, false}, {19.5f, false}, {20.0f, true}, {18.5f, true}, {30.0f, true}, {17.9f, false}, {19.5f, false}};
  for (const auto& step : steps) {
    thing.transform().SetPosition({0, 0, step.z});
    const engine::SceneFrame& f = Collect();
    ASSERT_EQ(f.batches.size(), 1u);
    EXPECT_EQ(f.meshes[f.batches[0].mesh], step.far ? farMesh : nearMesh) << "at " << step.z;
    EXPECT_EQ(f.meshes.size(), 2u);
  }
}

// A figure's limbs swing about their joints: one whose long arm could swing into the view is
// sent, though it stands just behind the camera; without an Animator it would not move and is not.
TEST_F(SceneCollectorTest, AFigureIsSentWhenASwingCouldBringALimbIntoView) {
  const auto figure = engine::MeshBuilder()
                          .Box({0.0f, 0.0f, 0.0f}, glm::vec3(0.2f))
                          .Box({0.0f, engine::kFigureShoulderY - 0.5f, 0.0f}, {0.1f, 1.0f, 0.1f}, {engine::FigurePart::kLeftArm})
                          .Build();
  AddMesh(figure, {0, 0, -0.6f}, red).AddComponent<engine::Animator>();
  AddMesh(figure, {0, 0, -0.6f}, red);
  const engine::SceneFrame& f = Collect();
  ASSERT_EQ(f.batches.size(), 1u);
  EXPECT_EQ(f.batches[0].count, 1u);
  EXPECT_EQ(f.instances[0].params.z, engine::SceneShaders::kFigureFlag);
}

TEST_F(SceneCollectorTest, SpritesBatchByPictureAndWithoutACameraNothingIsCollected) {
  auto picture = std::make_shared<engine::Texture>();
  collector.SetSpritePicture("panel", picture);
  for (const float z : {8.0f, 9.0f}) {
    engine::GameObject& sign = world.CreateObject("Sign");
    sign.transform().SetPosition({0, 0, z});
    sign.AddComponent<engine::SpriteRenderer>().sprite = "panel";
  }
  engine::GameObject& unknown = world.CreateObject("Unknown");
  unknown.transform().SetPosition({0, 0, 30});
  unknown.AddComponent<engine::SpriteRenderer>().sprite = "missing";
  const engine::SceneFrame& f = Collect();
  ASSERT_EQ(f.batches.size(), 2u);
  EXPECT_EQ(f.batches[0].picture, -1);  // the farthest: plain colour
  EXPECT_EQ(f.batches[1].shading, engine::DrawShading::Sprite);
  EXPECT_EQ(f.batches[1].count, 2u);
  EXPECT_EQ(f.pictures[f.batches[1].picture], picture);

  world.FindWithTag("MainCamera")->SetActive(false);
  Collect();
  EXPECT_FALSE(f.hasCamera);
  EXPECT_TRUE(f.batches.empty());
}

}  // namespace
