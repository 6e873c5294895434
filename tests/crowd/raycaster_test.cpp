#include <gtest/gtest.h>

#include "crowd/dig_sound.h"
#include "crowd/raycaster.h"
#include "flow/core/game_flow.h"
#include "flow/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "terrain/mesh_grid.h"
#include "terrain/mesh_grid_template.h"
#include "terrain/terrain_generator.h"

namespace {

constexpr int kDigLayer = 12;

// One 16 x 16 grid of unit cells under a camera that looks straight down at it; the dig surface
// covers exactly the grid, so a pointer beside it misses.
class DigInput : public testing::Test {
 protected:
  DigInput() {
    tc::UIManager::ResetStatics();
    world.SetPhysics(&physics);
    world.RegisterTemplate(tc::kMeshGridTemplateName, tc::BuildMeshGridTemplate);
    engine::Assembly assembly(world);
    engine::GameObject& ground = world.CreateObject("Terrain");
    terrain = &ground.AddComponent<tc::TerrainGenerator>();
    terrain->meshGridTemplate = tc::kMeshGridTemplateName;
    terrain->xSubdivisions = terrain->ySubdivisions = 1;
    terrain->gridSize = 16;
    terrain->gridScale = 1.0f;
    engine::GameObject& surface = world.CreateObject("DigSurface");
    surface.SetLayer(kDigLayer);
    auto& box = surface.AddComponent<engine::BoxCollider>();
    box.SetSize({16.0f, 0.05f, 16.0f});
    box.SetCenter({0.0f, -0.025f, 0.0f});
    engine::GameObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 30.0f, 0.0f});
    eye.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    camera = &eye.AddComponent<engine::Camera>();
    auto& raycaster = eye.AddComponent<tc::Raycaster>();
    raycaster.raycasterMask = engine::LayerBit(kDigLayer);
    raycaster.holeRadius = 2;
    raycaster.terrainGenerator = terrain;
    this->raycaster = &raycaster;
  }
  ~DigInput() override { tc::UIManager::ResetStatics(); }

  // Dug reads the first grid, so this has to run before it. The extra step lets the components
  // start before input arrives.
  void Build() {
    terrain->GenerateTerrain();
    world.Step(0.02f);  // starts
  }
  glm::vec2 Screen(float x, float z) const { return glm::vec2(camera->WorldToScreenPoint({x, 0.0f, z})); }
  // Whether the cell under the point has been dug open.
  bool Dug(float x, float z) {
    tc::MeshGrid& grid = *terrain->meshGrids()[0];
    const tc::Coord tile = grid.WorldPointToTile({x, 0.0f, z});
    // A map value of 0 is an open cell; other values count as ground.
    return grid.map(tile.tileX, tile.tileY) == 0;
  }
  // Holds the pointer over each point in turn, one frame each, then lifts it.
  void Drag(const std::vector<glm::vec2>& worldPoints) {
    bool first = true;
    for (glm::vec2 p : worldPoints) {
      // An x above 100 is a marker for "off the ground": the pointer then goes to a fixed point
      // outside the screen instead of a projected one.
      const glm::vec2 screen = p.x > 100.0f ? glm::vec2(-500.0f, -500.0f) : Screen(p.x, p.y);
      if (first) world.input().QueuePointerDown(screen);
      else world.input().QueuePointerMove(screen);
      first = false;
      world.Step(0.02f);
    }
    // The pointer is lifted over the centre of the grid, so the tests that expect the centre undug
    // also check that lifting draws nothing.
    world.input().QueuePointerUp(Screen(0, 0));
    world.Step(0.02f);
  }

  engine::PhysicsWorld physics;
  engine::World world;
  tc::TerrainGenerator* terrain = nullptr;
  engine::Camera* camera = nullptr;
  tc::Raycaster* raycaster = nullptr;
};

// The points lie 5 apart and the hole radius is 2, so the cells at -2.5 and 2.5 are out of reach
// of the stamps and open only if the line between two hits is carved.
TEST_F(DigInput, ADragCarvesAContinuousLineThroughEveryFrameHit) {
  Build();
  tc::GameFlow::gameState = tc::GameState::GAME;
  Drag({{-5.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.0f}});
  for (float x : {-5.0f, -2.5f, 0.0f, 2.5f, 5.0f}) EXPECT_TRUE(Dug(x, 0.0f)) << "x = " << x;
  EXPECT_FALSE(Dug(0.0f, 5.0f));
}

// The centre is about 4.2 away from the tap, well outside the hole radius of 2.
TEST_F(DigInput, ASingleFrameTapStampsOneBlobAtItsPoint) {
  Build();
  tc::GameFlow::gameState = tc::GameState::GAME;
  Drag({{3.0f, 3.0f}});
  EXPECT_TRUE(Dug(3.0f, 3.0f));
  EXPECT_FALSE(Dug(0.0f, 0.0f));
}

// If the stroke carried on from its last hit, the line from -5 to 5 would pass through the centre
// and open it.
TEST_F(DigInput, SlidingOffTheGroundBreaksTheStroke) {
  Build();
  tc::GameFlow::gameState = tc::GameState::GAME;
  Drag({{-5.0f, 0.0f}, {500.0f, 0.0f}, {5.0f, 0.0f}});  // the middle point is off the surface
  EXPECT_TRUE(Dug(-5.0f, 0.0f));
  EXPECT_TRUE(Dug(5.0f, 0.0f));
  EXPECT_FALSE(Dug(0.0f, 0.0f));
}

// These pointer positions do dig in the GAME state, so the state alone must be what stops them.
TEST_F(DigInput, NothingIsDugOutsideTheGameState) {
  Build();
  tc::GameFlow::gameState = tc::GameState::MENU;
  Drag({{-5.0f, 0.0f}, {5.0f, 0.0f}});
  for (float x : {-5.0f, 0.0f, 5.0f}) EXPECT_FALSE(Dug(x, 0.0f));
}

// The scrape sounds while the finger is down on the ground in play, rising and sinking over a few
// frames instead of starting and stopping on a step.
TEST_F(DigInput, TheScrapeFadesInWhileTheFingerDigsAndOutWhenItLifts) {
  engine::GameObject& holder = world.CreateObject("Dig Sound");
  auto& scrape = holder.AddComponent<engine::AudioSource>();
  scrape.clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"dig_loop", 0.3f});
  scrape.loop = true;
  auto& sound = holder.AddComponent<tc::DigSound>();
  sound.raycaster = raycaster;
  sound.scrape = &scrape;
  sound.volume = 0.5f;
  sound.fadeSeconds = 0.06f;
  Build();
  tc::GameFlow::gameState = tc::GameState::GAME;

  world.input().QueuePointerDown(Screen(-5.0f, 0.0f));
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_TRUE(scrape.isPlaying());
  EXPECT_GT(scrape.volume(), 0.0f);
  EXPECT_LT(scrape.volume(), 0.5f) << "still rising";
  for (int frame = 0; frame < 30; ++frame) {
    world.input().QueuePointerMove(Screen(-5.0f + 0.3f * static_cast<float>(frame), 0.0f));
    world.Step(0.02f);
  }
  EXPECT_TRUE(scrape.isPlaying()) << "a loop holds for as long as the finger digs";
  EXPECT_FLOAT_EQ(scrape.volume(), 0.5f);

  world.input().QueuePointerUp(Screen(4.0f, 0.0f));
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_TRUE(scrape.isPlaying());
  EXPECT_LT(scrape.volume(), 0.5f) << "sinking";
  for (int frame = 0; frame < 3; ++frame) world.Step(0.02f);
  EXPECT_FALSE(scrape.isPlaying());

  // Held off the ground, or held outside play, the finger digs nothing and nothing sounds.
  world.input().QueuePointerDown(glm::vec2(-500.0f, -500.0f));
  for (int frame = 0; frame < 5; ++frame) world.Step(0.02f);
  EXPECT_FALSE(scrape.isPlaying());
  world.input().QueuePointerUp(glm::vec2(-500.0f, -500.0f));
  world.Step(0.02f);
  tc::GameFlow::gameState = tc::GameState::MENU;
  world.input().QueuePointerDown(Screen(0.0f, 0.0f));
  for (int frame = 0; frame < 5; ++frame) world.Step(0.02f);
  EXPECT_FALSE(scrape.isPlaying());
}

}  // namespace
