#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "crowd/amount_effector.h"
#include "crowd/soldiers_parent.h"
#include "game/render/level_scene.h"
#include "game/templates/gate_template.h"
#include "platform/render/camera.h"
#include "platform/render/gl_test_surface.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/png_file.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/text_mesh.h"
#include "terrain/mesh_grid.h"
#include "terrain/terrain_generator.h"

namespace tctest {
namespace {

// Four bytes per pixel, row after row, with the fourth byte skipped. There is no bounds check, so
// p must lie inside the picture.
glm::vec3 PixelAt(const engine::Texture& picture, glm::ivec2 p) {
  const size_t i = (static_cast<size_t>(p.y) * static_cast<size_t>(picture.width) + static_cast<size_t>(p.x)) * 4;
  return glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]);
}

// The Rec. 709 weights add up to 1, so the result stays on the 0 to 255 scale of the bytes, and so
// do the thresholds used with it.
float Luminance(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Asks for a bright blue that also stands clear of the other two channels: (40, 120, 230) passes,
// while white fails because its channels are equal.
bool IsCrowdBlue(glm::vec3 c) { return c.b > 150.0f && c.b - c.r > 100.0f && c.b - c.g > 40.0f; }

// The crowd's blue pixels: their count, centroid and bounding box.
struct BlueBlob {
  int count = 0;
  glm::vec2 centroid{0.0f};
  // The box starts inside out, so the first blue pixel sets both corners. With no blue pixel it
  // stays that way and has no meaning.
  glm::vec2 low{1e9f}, high{-1e9f};
};

// From the row at `below` of the height down (rows from the top), so that a gate's blue panel
// further up can be left out.
BlueBlob FindBlue(const engine::Texture& picture, float below = 0.0f) {
  BlueBlob blob;
  for (int y = static_cast<int>(below * static_cast<float>(picture.height)); y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (IsCrowdBlue(PixelAt(picture, {x, y}))) {
        ++blob.count;
        blob.centroid += glm::vec2(x, y);
        blob.low = glm::min(blob.low, glm::vec2(x, y));
        blob.high = glm::max(blob.high, glm::vec2(x, y));
      }
  if (blob.count) blob.centroid /= static_cast<float>(blob.count);
  return blob;
}

// Level 1 of the shipped levels, drawn offscreen at a small portrait size.
class LevelFrame : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kScreen{270, 480};

  LevelFrame() : scene(0, kScreen), renderer(TestSurface()) {
    renderer.SetSpritePicture(tc::kGatePanelSprite, tc::GatePanelPicture());
  }

  engine::Texture Draw(const char* name) {
    renderer.Draw(scene.world());
    engine::Texture picture = TestSurface().ReadPixels();
    // Frames a person can look at, when asked for.
    if (const char* folder = std::getenv("TC_FRAME_DIR"))
      engine::SavePng(picture, (std::filesystem::path(folder) / (std::string(name) + ".png")).string());
    return picture;
  }

  // Where a world point shows in the picture (rows from the top).
  glm::ivec2 OnPicture(glm::vec3 world) const {
    const engine::Camera& camera = *engine::Camera::Main(const_cast<LevelScene&>(scene).world());
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    const int height = camera.pixelHeight();
    // The camera counts y from the bottom and the picture counts rows from the top. At a height of
    // 480, a screen y of 310 is row 169.
    return {static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y)};
  }

  // The ground point (x, z) under a screen point (pixels from the lower left).
  glm::vec2 OnGround(glm::vec2 screen) const {
    const engine::Camera& camera = *engine::Camera::Main(const_cast<LevelScene&>(scene).world());
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    // Solves origin.y + t * direction.y = 0 for t: from a height of 10 with a direction.y of -0.5,
    // t is 20. The ray must not run level, or this divides by zero.
    const glm::vec3 hit = ray.GetPoint(-ray.origin.y / ray.direction.y);
    return {hit.x, hit.z};
  }

  LevelScene scene;
  engine::SceneRenderer renderer;
};

TEST_F(LevelFrame, ADugTrenchShowsDarkerAlongTheStrokeAndNowhereElse) {
  const engine::Texture before = Draw("trench_before");
  // Across the grass between the start's pit and the gate.
  const glm::vec2 from = OnGround({40.0f, 225.0f}), to = OnGround({230.0f, 260.0f});
  scene.Dig({from, to});
  const engine::Texture after = Draw("trench_after");
  const glm::vec2 across = glm::normalize(glm::vec2(to.y - from.y, from.x - to.x));
  for (float t = 0.15f; t <= 0.85f; t += 0.1f) {
    const glm::vec2 p = glm::mix(from, to, t);
    // The trench's floor along the stroke is darker than the grass was.
    const glm::ivec2 floor = OnPicture({p.x, -0.5f, p.y});
    EXPECT_LT(Luminance(PixelAt(after, floor)), Luminance(PixelAt(before, floor)) - 15.0f) << "t " << t;
    // Three units to either side (the dig's blobs reach about one) the grass is untouched.
    for (float side : {-3.0f, 3.0f}) {
      const glm::vec2 q = p + across * side;
      const glm::ivec2 away = OnPicture({q.x, 0.0f, q.y});
      if (away.x < 0 || away.y < 0 || away.x >= before.width || away.y >= before.height) continue;
      // Only plain grass: through the translucent gate the new trench behind it shows.
      const glm::vec3 was = PixelAt(before, away);
      if (!(was.g > was.r + 30.0f && was.g > was.b + 50.0f)) continue;
      EXPECT_LT(glm::distance(PixelAt(after, away), PixelAt(before, away)), 3.0f) << "t " << t << " side " << side;
    }
  }
}

TEST_F(LevelFrame, ADigUploadsOnlyTheGridMeshesItChanged) {
  // The first frame uploads the meshes it needs, which keeps that cost out of the counts below.
  Draw("uploads_before");
  const auto& grids = scene.world().FindObjectOfType<tc::TerrainGenerator>()->meshGrids();
  ASSERT_GE(grids.size(), 4u);
  // Lists each mesh with its version, so an edit in place and a replaced mesh both show as a
  // difference.
  auto meshes = [&] {
    std::vector<std::pair<const engine::Mesh*, std::uint64_t>> all;
    for (const auto& grid : grids)
      for (const engine::MeshFilter* filter : grid->gameObject().GetComponentsInChildren<engine::MeshFilter>())
        all.emplace_back(filter->mesh.get(), filter->mesh->version);
    return all;
  };
  const auto old = meshes();
  const auto uploads = renderer.meshUploads();
  Draw("uploads_again");
  // Nothing changed between the two frames, so the second must not upload anything.
  EXPECT_EQ(renderer.meshUploads(), uploads);

  scene.Dig({{0.0f, 4.0f}, {0.5f, 5.0f}});
  const auto dug = meshes();
  int changed = 0;
  // Entries are compared by position, which relies on both listings visiting the same grids and
  // filters in the same order.
  for (size_t i = 0; i < old.size(); ++i) changed += old[i] != dug[i];
  ASSERT_GE(changed, 2);
  // If the dig touched every mesh, the count below could not tell a selective upload from a
  // complete one.
  ASSERT_LT(static_cast<size_t>(changed), old.size());
  Draw("uploads_after");
  EXPECT_EQ(renderer.meshUploads(), uploads + static_cast<std::uint64_t>(changed));
}

TEST_F(LevelFrame, AGateLabelShowsAsWhiteTextWithADarkOutlineAtItsPosition) {
  auto* gate = scene.world().FindObjectOfType<tc::AmountEffector>();
  ASSERT_NE(gate, nullptr);
  // Nearer the crowd, so that the label shows below the screens' top bar, where labels fade.
  gate->transform().SetPosition(gate->transform().position() - glm::vec3(0.0f, 0.0f, 4.0f));
  scene.Step(1);
  const engine::Texture picture = Draw("gate_label");
  const engine::TextMesh* label = gate->multiplierText.get();
  ASSERT_FALSE(label->text.empty());
  const glm::ivec2 at = OnPicture(label->transform().position());
  auto count = [&](glm::ivec2 centre, auto&& test) {
    int n = 0;
    for (int y = centre.y - 14; y <= centre.y + 14; ++y)
      for (int x = centre.x - 24; x <= centre.x + 24; ++x)
        if (x >= 0 && y >= 0 && x < picture.width && y < picture.height && test(PixelAt(picture, {x, y}))) ++n;
    return n;
  };
  auto white = [](glm::vec3 c) { return c.r > 225.0f && c.g > 225.0f && c.b > 225.0f; };
  auto dark = [](glm::vec3 c) { return Luminance(c) < 70.0f; };
  EXPECT_GT(count(at, white), 25);
  EXPECT_GT(count(at, dark), 25);
  // Beside the label, on the grass above the gate, there is no such text.
  EXPECT_EQ(count(at + glm::ivec2(90, -25), white), 0);
}

TEST_F(LevelFrame, TheCrowdsPixelsMoveWithTheCrowd) {
  scene.AddSoldiers(20);
  const BlueBlob before = FindBlue(Draw("crowd_before"));
  ASSERT_GT(before.count, 100);
  engine::Transform& crowd = scene.world().FindObjectOfType<tc::SoldiersParent>()->transform();
  const glm::vec3 start = crowd.position();
  // The root is moved directly and the world is not stepped before the next frame, so the soldiers
  // have no simulation step in which to change formation.
  crowd.SetPosition(start + glm::vec3(1.5f, 0.0f, 1.0f));
  const BlueBlob after = FindBlue(Draw("crowd_after"));
  const glm::vec2 expected = glm::vec2(OnPicture(crowd.position()) - OnPicture(start));
  const glm::vec2 moved = after.centroid - before.centroid;
  // The centroid of visible pixels follows the root only roughly under perspective, hence a
  // quarter of the shift plus two pixels: an expected shift of 40 allows 12 either way.
  EXPECT_NEAR(moved.x, expected.x, 0.25f * std::abs(expected.x) + 2.0f);
  EXPECT_NEAR(moved.y, expected.y, 0.25f * std::abs(expected.y) + 2.0f);
  EXPECT_NEAR(after.count, before.count, before.count * 0.3f);
}

TEST_F(LevelFrame, ANewScreenSizeKeepsThePicturesAspect) {
  scene.AddSoldiers(20);
  // The camera stepped back, so the whole crowd stands well inside the picture, away from its
  // lower edge, at every size.
  engine::Transform& camera = engine::Camera::Main(scene.world())->transform();
  camera.SetPosition(camera.position() - glm::vec3(0.0f, 0.0f, 3.0f));
  // Below the gate, whose panel reads bluer in a smaller picture.
  constexpr float kBelowTheGate = 0.4f;
  const BlueBlob portrait = FindBlue(Draw("size_portrait"), kBelowTheGate);
  scene.world().device().screenWidth = 180;
  scene.world().device().screenHeight = 320;
  const engine::Texture small = Draw("size_small");
  ASSERT_EQ(small.width, 180);
  ASSERT_EQ(small.height, 320);
  const BlueBlob smaller = FindBlue(small, kBelowTheGate);
  // The same picture, scaled: the crowd sits at the same place relative to the frame.
  EXPECT_NEAR(smaller.centroid.x / 180.0f, portrait.centroid.x / 270.0f, 0.02f);
  EXPECT_NEAR(smaller.centroid.y / 320.0f, portrait.centroid.y / 480.0f, 0.02f);

  scene.world().device().screenWidth = 480;
  scene.world().device().screenHeight = 270;
  const BlueBlob landscape = FindBlue(Draw("size_landscape"), kBelowTheGate);
  // Wider, not stretched: the crowd keeps its shape.
  const glm::vec2 tall = portrait.high - portrait.low, wide = landscape.high - landscape.low;
  EXPECT_NEAR(wide.x / wide.y, tall.x / tall.y, 0.15f * tall.x / tall.y);
}

}  // namespace
}  // namespace tctest
