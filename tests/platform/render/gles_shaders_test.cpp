/*
 * Draws one red box through the whole renderer on an OpenGL ES 3.0 surface and checks the middle
 * pixel. TestSurface creates its surface on the first call and ignores the requested API
 * afterwards, so nothing in the same process may ask for another API earlier.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl_test_surface.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/scene_renderer.h"

namespace {

// The phone's GL: every scene and UI shader compiles as GLSL ES 3.00 (the renderer throws when
// one does not) and a lit frame comes out.
TEST(GlesShaders, TheRendererBuildsAndDrawsOnAGles30Context) {
  engine::GlSurface& surface = tctest::TestSurface(engine::GlApi::Es30);
  // Stops here if the shared surface was already made with a different API.
  ASSERT_EQ(surface.api(), engine::GlApi::Es30);
  engine::SceneRenderer renderer(surface);
  engine::World world;
  world.device().screenWidth = 32;
  world.device().screenHeight = 32;
  engine::GameObject& camera = world.CreateObject("Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0.0f, 0.0f, -3.0f});
  camera.AddComponent<engine::Camera>();
  engine::GameObject& box = world.CreateObject("Box");
  box.AddComponent<engine::MeshFilter>().mesh = engine::MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(1.0f)).Build();
  box.AddComponent<engine::MeshRenderer>().material->color = {1.0f, 0.0f, 0.0f, 1.0f};
  renderer.Draw(world);
  const engine::Texture picture = surface.ReadPixels();
  // Row 16, column 16 of the 32-wide picture, where the box in front of the camera is seen.
  const size_t centre = (16u * 32u + 16u) * 4u;
  EXPECT_GT(picture.rgba[centre], 100);
  EXPECT_LT(picture.rgba[centre + 1], 30);
  // One call for the sky and one for the box.
  EXPECT_EQ(renderer.drawCalls(), 2);
}

}  // namespace
