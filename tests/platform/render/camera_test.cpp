/*
 * Pins the arithmetic between world space and screen pixels in both directions, and the rule that
 * picks the main camera. World points are projected to pixels, then pixels are turned into rays
 * and projected back, so the two conversions check each other. Screen coordinates start at the
 * bottom left with y growing upwards, and z carries the depth in world units. Each test builds its
 * own World, whose device holds the screen size the camera works from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"

using engine::Camera;
using engine::GameObject;
using engine::World;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The tag is what lets Camera::Main find the object; a bare AddComponent leaves the camera out of
// that search.
Camera& AddCamera(World& world, const char* name = "camera") {
  GameObject& object = world.CreateObject(name);
  object.SetTag("MainCamera");
  return object.AddComponent<Camera>();
}

TEST(Camera, ProjectsWorldPointsToScreenPixels) {
  World world;  // a 1080 x 1920 portrait screen
  Camera& camera = AddCamera(world);
  // At depth 10 a vertical field of view of 60 degrees reaches 10 * tan(30) = 5.77 up and, scaled
  // by the aspect, 3.25 sideways. The test sets no field of view, so these expectations rest on
  // the camera's default.
  const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
  const float halfWidth = halfHeight * 1080.0f / 1920.0f;
  struct Case {
    glm::vec3 world, screen;
  };
  // Half of halfWidth lies a quarter of the screen right of the centre: 540 + 270 = 810. The last
  // case shows that z is the distance ahead and not a normalised depth.
  const Case cases[] = {
      {{0, 0, 10}, {540, 960, 10}},
      {{0, halfHeight, 10}, {540, 1920, 10}},
      {{-halfWidth, -halfHeight, 10}, {0, 0, 10}},
      {{halfWidth * 0.5f, 0, 10}, {810, 960, 10}},
      {{0, 0, 2}, {540, 960, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y << ", " << c.world.z);
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
  }
  // Behind the camera the depth is negative.
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f);
}

TEST(Camera, RaysThroughScreenPointsComeBackToThem) {
  World world;
  world.device().screenWidth = 720;
  world.device().screenHeight = 1280;
  Camera& camera = AddCamera(world);
  camera.fieldOfView = 45.0f;
  camera.transform().SetPosition({3, 12, -8});
  camera.transform().SetRotation(glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)));
  for (glm::vec2 point : {glm::vec2(360, 640), glm::vec2(0, 0), glm::vec2(720, 1280), glm::vec2(100, 900)}) {
    SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
    const engine::Ray ray = camera.ScreenPointToRay(point);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The ray starts on the near plane.
    EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-4f);
    // Only x and y are compared: GetPoint measures 30 along the slanted ray, while the projected z
    // measures along the view axis from the camera.
    const glm::vec3 far = camera.WorldToScreenPoint(ray.GetPoint(30.0f));
    ExpectNear({far.x, far.y, 0}, {point, 0}, 1e-2f);
  }
}

TEST(Camera, CentreRayOfATiltedCameraMeetsTheGroundAhead) {
  World world;
  Camera& camera = AddCamera(world);
  // Ten up and looking down at 45 degrees: the screen's centre sees the ground ten ahead.
  camera.transform().SetPosition({0, 10, -5});
  camera.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0)));
  const engine::Ray ray = camera.ScreenPointToRay({540, 960});
  // Solves origin.y + distance * direction.y = 0. The ray starts on the near plane, slightly below
  // the camera, so the height is taken from the ray and not assumed to be 10.
  const float distance = -ray.origin.y / ray.direction.y;
  ExpectNear(ray.GetPoint(distance), {0, 0, 5});
  // The aspect follows the device's screen.
  EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
  world.device().screenWidth = 1920;
  world.device().screenHeight = 1080;
  EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
}

TEST(Camera, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
  World world;
  EXPECT_EQ(Camera::Main(world), nullptr);
  world.CreateObject("untagged").AddComponent<Camera>();
  Camera& inactive = AddCamera(world, "inactive");
  inactive.gameObject().SetActive(false);
  Camera& disabled = AddCamera(world, "disabled");
  disabled.SetEnabled(false);
  // Three cameras exist by now, and each fails exactly one condition: the tag, the active object
  // or the enabled component.
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera& main = AddCamera(world, "main");
  // A second eligible camera shows that creation order decides, and that the reference to the
  // first stays valid when more objects are added.
  AddCamera(world, "second");
  EXPECT_EQ(Camera::Main(world), &main);
}

}  // namespace
