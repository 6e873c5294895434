#pragma once
#include "platform/core/world.h"

namespace tc {

// The physics test scene: a sphere spawner rains coloured spheres onto a noisy planet, under a
// sky that follows the camera.
inline constexpr const char* kSandboxSceneName = "Sandbox";
inline constexpr int kSandboxSceneIndex = 1;
inline constexpr const char* kSandboxSphereTemplate = "SandboxSphere";

// Registers the scene and its sphere template.
void RegisterSandboxScene(engine::World& world);

}  // namespace tc
