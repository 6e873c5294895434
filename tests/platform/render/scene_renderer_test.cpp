#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl_test_surface.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/png_file.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace {

glm::vec3 PixelAt(const engine::Texture& picture, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
  return glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]);
}

// A world with a camera 3 units up looking slightly down along +z, and a wide green floor.
class SceneRendererTest : public ::testing::Test {
 protected:
  SceneRendererTest() : renderer(tctest::TestSurface()) {
    world.device().screenWidth = 90;
    world.device().screenHeight = 160;
    engine::GameObject& camera = world.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 3.0f, 0.0f});
    camera.transform().SetRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)));
    camera.AddComponent<engine::Camera>();
    floor = &AddBox("Floor", {0.0f, -0.5f, 50.0f}, {100.0f, 1.0f, 100.0f}, {0.2f, 0.8f, 0.2f, 1.0f});
  }

  engine::GameObject& AddBox(const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    engine::GameObject& box = world.CreateObject(name);
    box.transform().SetPosition(at);
    box.AddComponent<engine::MeshFilter>().mesh = engine::MeshBuilder().Box(glm::vec3(0.0f), size).Build();
    box.AddComponent<engine::MeshRenderer>().material->color = color;
    return box;
  }

  engine::Texture Frame() {
    renderer.Draw(world);
    return tctest::TestSurface().ReadPixels();
  }

  engine::World world;
  engine::SceneRenderer renderer;
  engine::GameObject* floor = nullptr;
};

TEST_F(SceneRendererTest, SkyIsAtTheTopAndTheLitGroundAtTheBottom) {
  const engine::Texture picture = Frame();
  ASSERT_EQ(picture.width, 90);
  ASSERT_EQ(picture.height, 160);
  const glm::vec3 top = PixelAt(picture, 45, 2), bottom = PixelAt(picture, 45, 157);
  // Sky: light blue, blue strongest. Ground: green strongest, lit but not white.
  EXPECT_GT(top.b, top.r) << top.r << " " << top.g << " " << top.b;
  EXPECT_GT(top.b, 200.0f);
  EXPECT_GT(bottom.g, bottom.r + 60.0f) << bottom.r << " " << bottom.g << " " << bottom.b;
  EXPECT_GT(bottom.g, bottom.b + 60.0f);
  EXPECT_LT(bottom.g, 250.0f);
  EXPECT_EQ(renderer.drawCalls(), 2);  // sky, one floor
}

TEST_F(SceneRendererTest, EqualMeshesDrawAsOneInstancedCallAndUploadOnlyWhenChanged) {
  const auto mesh = engine::MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(0.3f)).Build();
  for (int i = 0; i < 20; ++i) {
    engine::GameObject& box = world.CreateObject("Box");
    box.transform().SetPosition({static_cast<float>(i % 5) - 2.0f, 0.5f, 6.0f + static_cast<float>(i / 5)});
    box.AddComponent<engine::MeshFilter>().mesh = mesh;
    // Materials of their own, as every renderer has by default: the colour travels per instance.
    box.AddComponent<engine::MeshRenderer>().material->color = {1.0f, 0.1f, 0.1f, 1.0f};
  }
  Frame();
  EXPECT_EQ(renderer.drawCalls(), 3);  // sky, floor, all boxes
  const auto uploads = renderer.meshUploads();
  EXPECT_EQ(uploads, 2u);
  Frame();
  EXPECT_EQ(renderer.meshUploads(), uploads);
  ++mesh->version;
  Frame();
  EXPECT_EQ(renderer.meshUploads(), uploads + 1);
  // The same address reused by another mesh is not mistaken for the old one.
  floor->GetComponent<engine::MeshFilter>()->mesh = engine::MeshBuilder().Box(glm::vec3(0.0f), {100.0f, 1.0f, 100.0f}).Build();
  Frame();
  EXPECT_EQ(renderer.meshUploads(), uploads + 2);
}

TEST_F(SceneRendererTest, AClosedSolidHidesWhatIsInsideIt) {
  // A red block inside a closed green one, seen from above: skipping the wrong sides would open a
  // window onto the red one.
  world.FindWithTag("MainCamera")->transform().SetRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)));
  AddBox("Inner", {0.0f, 0.5f, 3.0f}, glm::vec3(0.6f), {1.0f, 0.0f, 0.0f, 1.0f});
  AddBox("Outer", {0.0f, 0.5f, 3.0f}, glm::vec3(1.5f), {0.0f, 1.0f, 0.0f, 1.0f});
  const engine::Texture picture = Frame();
  int red = 0, green = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const glm::vec3 c = PixelAt(picture, x, y);
      red += c.r > 100.0f && c.g < 60.0f;
      green += c.g > 150.0f && c.r < 60.0f;
    }
  EXPECT_EQ(red, 0);
  EXPECT_GT(green, 300);
}

TEST_F(SceneRendererTest, FarThingsFadeIntoTheHazeAndNearOnesKeepTheirColour) {
  // The same red at 8 and at 100 units (the haze is full at 110).
  AddBox("Near", {-1.0f, 0.5f, 8.0f}, glm::vec3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
  AddBox("Far", {0.0f, 8.0f, 100.0f}, glm::vec3(12.0f), {1.0f, 0.0f, 0.0f, 1.0f});
  renderer.Draw(world);
  const engine::Camera& camera = *engine::Camera::Main(world);
  const engine::Texture picture = tctest::TestSurface().ReadPixels();
  auto at = [&](glm::vec3 p) {
    const glm::vec3 screen = camera.WorldToScreenPoint(p);
    return PixelAt(picture, static_cast<int>(screen.x), picture.height - 1 - static_cast<int>(screen.y));
  };
  const glm::vec3 near = at({-1.0f, 0.5f, 7.5f}), far = at({0.0f, 8.0f, 94.0f});
  const glm::vec3 horizon = glm::vec3(renderer.look.skyHorizon) * 255.0f;
  EXPECT_GT(near.r, near.g + 100.0f) << near.r << " " << near.g << " " << near.b;
  EXPECT_LT(glm::distance(far, horizon), 60.0f) << far.r << " " << far.g << " " << far.b;
  EXPECT_GT(glm::distance(far, horizon), 3.0f) << "not drawn at all";
}

TEST_F(SceneRendererTest, APaneShowsTheSameLightFromEitherSide) {
  // One-sided triangles without normals: the side facing the viewer is the lit one.
  engine::GameObject& pane = AddBox("Pane", {0.0f, 2.5f, 4.0f}, glm::vec3(0.0f), {0.8f, 0.8f, 0.8f, 1.0f});
  pane.GetComponent<engine::MeshFilter>()->mesh =
      engine::MeshBuilder().Quad({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}).Build();
  const glm::vec3 front = PixelAt(Frame(), 45, 80);
  pane.transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  const glm::vec3 back = PixelAt(Frame(), 45, 80);
  EXPECT_GT(front.r, 60.0f);
  EXPECT_LT(glm::distance(front, back), 2.0f) << front.r << " " << back.r;
}

int CountReddish(const engine::Texture& picture) {
  int red = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const glm::vec3 c = PixelAt(picture, x, y);
      red += c.r > 120.0f && c.g < 80.0f && c.b < 80.0f;
    }
  return red;
}

TEST_F(SceneRendererTest, AParticleBurstShowsInItsColourWhilePlayingAndIsGoneAfter) {
  engine::GameObject& splash = world.CreateObject("Splash");
  splash.transform().SetPosition({0.0f, 1.0f, 5.0f});
  auto& particles = splash.AddComponent<engine::ParticleSystem>();
  particles.color = {0.9f, 0.1f, 0.1f, 1.0f};
  particles.size = 0.3f;
  EXPECT_EQ(CountReddish(Frame()), 0);  // not played yet
  particles.Play();
  world.Step(0.1f);
  EXPECT_GT(CountReddish(Frame()), 20);
  for (int i = 0; i < 4; ++i) world.Step(0.25f);
  EXPECT_FALSE(particles.isPlaying());
  EXPECT_EQ(CountReddish(Frame()), 0);
}

TEST_F(SceneRendererTest, TheAnimatorsMotionMovesAFiguresLimbs) {
  engine::GameObject& figure = AddBox("Figure", {0.0f, 2.7f, 1.5f}, glm::vec3(0.0f), {0.9f, 0.1f, 0.1f, 1.0f});
  // Two long arms either side of a body, rigged as a figure's.
  figure.GetComponent<engine::MeshFilter>()->mesh = engine::MeshBuilder()
                                                        .Box({0.0f, 0.0f, 0.0f}, {0.2f, 0.4f, 0.1f})
                                                        .Box({-0.2f, -0.1f, 0.0f}, {0.08f, 0.36f, 0.08f}, {engine::FigurePart::kLeftArm})
                                                        .Box({0.2f, -0.1f, 0.0f}, {0.08f, 0.36f, 0.08f}, {engine::FigurePart::kRightArm})
                                                        .Build();
  auto& animator = figure.AddComponent<engine::Animator>();
  world.Step(0.1f);
  const engine::Texture standing = Frame();
  animator.SetFloat("Motion", 1.0f);
  const engine::Texture running = Frame();
  int changed = 0;
  for (int y = 0; y < standing.height; ++y)
    for (int x = 0; x < standing.width; ++x) changed += PixelAt(standing, x, y) != PixelAt(running, x, y);
  EXPECT_GT(changed, 20);
}

TEST_F(SceneRendererTest, UiListIsDrawnOverTheSceneWithItsPictureClipAndRegisteredShader) {
  auto picture = std::make_shared<engine::Texture>(engine::Texture{.width = 1, .height = 2, .rgba = {255, 0, 0, 255, 0, 0, 255, 255}, .version = 1});
  auto mask = std::make_shared<engine::Material>("TestMask");
  mask->SetVector("_Tint", {0.0f, 1.0f, 1.0f, 1.0f});
  mask->SetFloat("_Cut", 30.0f);
  std::string error;
  ASSERT_TRUE(renderer.RegisterUiShader("TestMask", R"(
in vec2 vScreen;
uniform vec4 _Tint;
uniform float _Cut;
out vec4 fragColor;
void main() { fragColor = vScreen.x < _Cut ? _Tint : vec4(0.0); }
)", &error)) << error;
  EXPECT_FALSE(renderer.RegisterUiShader("Broken", "void main() { nonsense; }", &error));
  EXPECT_NE(error.find("Broken"), std::string::npos);

  renderer.uiSource = [&](const engine::World&, engine::UiDrawList& list) {
    auto quad = [&](glm::vec2 low, glm::vec2 high) {
      const auto first = static_cast<std::uint32_t>(list.vertices.size());
      list.vertices.push_back({{low.x, low.y}, {0, 1}, {1, 1, 1, 1}});
      list.vertices.push_back({{high.x, low.y}, {1, 1}, {1, 1, 1, 1}});
      list.vertices.push_back({{high.x, high.y}, {1, 0}, {1, 1, 1, 1}});
      list.vertices.push_back({{low.x, high.y}, {0, 0}, {1, 1, 1, 1}});
      list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    // The picture over the lower-left quarter (red top row, blue bottom row), clipped to x < 20.
    quad({0, 0}, {45, 80});
    list.commands.push_back({.texture = picture, .clip = {0, 0, 20, 160}, .firstIndex = 0, .indexCount = 6});
    // The mask over the upper half.
    quad({0, 80}, {90, 160});
    list.commands.push_back({.material = mask, .firstIndex = 6, .indexCount = 6});
  };
  const engine::Texture frame = Frame();
  EXPECT_EQ(renderer.drawCalls(), 4);  // sky, floor, two UI commands
  // Rows from the top: frame row 90 is in the picture's top half (red), row 155 in its bottom
  // (blue); filtering may blend a few steps in.
  EXPECT_LT(glm::distance(PixelAt(frame, 10, 90), glm::vec3(255, 0, 0)), 8.0f);
  EXPECT_LT(glm::distance(PixelAt(frame, 10, 155), glm::vec3(0, 0, 255)), 8.0f);
  // Clipped away right of x = 20: the scene shows.
  EXPECT_GT(glm::distance(PixelAt(frame, 30, 155), glm::vec3(0, 0, 255)), 100.0f);
  // The mask: tint left of x = 30, transparent right of it.
  EXPECT_EQ(PixelAt(frame, 10, 20), glm::vec3(0, 255, 255));
  EXPECT_NE(PixelAt(frame, 60, 20), glm::vec3(0, 255, 255));
}

TEST_F(SceneRendererTest, TheFrameThatLoadsASceneCompilesEveryShaderSoThatPlayCompilesNone) {
  // The loaded scene shows a floor only; then come a see-through box, a shadow, a far box in the
  // haze, pictured and plain sprites, a label and a UI in a shader of its own: all of them had
  // their shaders compiled once the load frame was shown, and the frame shows nothing more than
  // its scene.
  std::string error;
  ASSERT_TRUE(renderer.RegisterUiShader("Tint", "in vec4 vColor;\nout vec4 fragColor;\nvoid main() { fragColor = vColor; }\n",
                                        &error))
      << error;
  auto picture = std::make_shared<engine::Texture>(
      engine::Texture{.width = 3, .height = 2, .rgba = std::vector<std::uint8_t>(24, 200), .version = 1});
  renderer.SetSpritePicture("panel", picture);
  world.RegisterScene(0, "floor", [this](engine::World&) {
    engine::GameObject& camera = world.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 3.0f, 0.0f});
    camera.transform().SetRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)));
    camera.AddComponent<engine::Camera>();
    AddBox("Floor", {0.0f, -0.5f, 50.0f}, {100.0f, 1.0f, 100.0f}, {0.2f, 0.8f, 0.2f, 1.0f});
  });
  world.SetRenderer(&renderer);
  world.LoadScene(0);
  world.Step(1.0f / 60.0f);
  renderer.FrameShown();  // as the app does once the frame is on the screen
  const engine::Texture loaded = tctest::TestSurface().ReadPixels();
  const std::uint64_t built = renderer.programsBuilt();
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(tctest::TestSurface().ReadPixels().rgba, loaded.rgba) << "the warm-up left something on the picture";

  AddBox("Glass", {0.0f, 1.0f, 5.0f}, glm::vec3(1.0f), {0.5f, 0.5f, 1.0f, 0.5f});
  AddBox("Far", {0.0f, 8.0f, 100.0f}, glm::vec3(12.0f), {1.0f, 0.0f, 0.0f, 1.0f})
      .AddComponent<engine::BlobShadow>();
  for (const char* sprite : {"panel", "none"}) {
    engine::GameObject& sign = world.CreateObject("Sign");
    sign.transform().SetPosition({sprite[0] == 'p' ? -1.0f : 1.0f, 1.0f, 6.0f});
    sign.AddComponent<engine::SpriteRenderer>().sprite = sprite;
  }
  engine::GameObject& label = world.CreateObject("Label");
  label.transform().SetPosition({0.0f, 2.0f, 6.0f});
  label.AddComponent<engine::TextMesh>().text = "12";
  auto tint = std::make_shared<engine::Material>("Tint");
  renderer.uiSource = [&](const engine::World&, engine::UiDrawList& list) {
    list.vertices = {{{0, 0}, {0, 0}, {1, 0, 0, 1}}, {{20, 0}, {1, 0}, {1, 0, 0, 1}}, {{0, 20}, {0, 1}, {1, 0, 0, 1}}};
    list.indices = {0, 1, 2};
    list.commands.push_back({.texture = picture, .firstIndex = 0, .indexCount = 3});
    list.commands.push_back({.material = tint, .firstIndex = 0, .indexCount = 3});
  };
  world.Step(1.0f / 60.0f);
  EXPECT_GE(renderer.drawCalls(), 8) << "not everything was drawn";
  EXPECT_EQ(renderer.programsBuilt(), built) << "a shader was compiled in the middle of play";
  world.SetRenderer(nullptr);
}

}  // namespace
