#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

namespace engine {
class CanvasGroup;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace tc {

// A picture read from a file, named after the file (its last path component).
struct NamedTexture {
  std::string name;
  engine::Texture texture;
};

// Small stateless helpers of the game flow and the fighting units. Results that are scene nodes
// are for use within the frame; keep a handle to them across frames.
struct Utils {
  // The middle of the screen in pixels.
  static glm::vec2 GetScreenCenter();
  // The element nearest to the source, strictly closer than the limit; ties go to the earlier
  // element. Empty entries are skipped. nullptr when none qualifies.
  static engine::Transform* GetClosestTransformInArray(const engine::Transform& source,
                                                       std::span<engine::Transform* const> objectsArray,
                                                       float limitDistance);
  // The same search over points: the index of the nearest, or -1.
  static int GetClosestVectorIndexInArray(glm::vec3 source, std::span<const glm::vec3> objectsArray,
                                          float limitDistance);
  // The node that carries each shape, entry for entry (nullptr for an empty handle).
  static std::vector<engine::Transform*> ColliderToTransformArray(
      std::span<const engine::Ref<engine::Collider>> colliders);
  // An element drawn uniformly with the world's random source; nullptr for an empty array.
  static engine::GameObject* GetRandomObjectFromArray(std::span<engine::GameObject* const> objectsArray);
  // The same for a list.
  static engine::GameObject* GetRandomObjectFromList(const std::vector<engine::GameObject*>& objectsArray);
  // The picture in the PNG file at the path; nothing (logged) when there is no such file or it is
  // not a picture.
  static std::optional<NamedTexture> LoadTexture(const std::string& path);
  // A 100 x 100 picture of one colour.
  static engine::Texture GetColoredTexture(glm::vec4 color);
  // Opens the store's page of this app: the store page address followed by the app's identifier.
  static void Rate();
  // The distribution store's app-details page, to which the app's identifier is appended.
  static inline std::string storePage = "https://play.google.com/store/apps/details?id=";
  // Coin text on one line: "999", "5,430", "999,999"; from a million on shortened, "123.5万",
  // "21.5亿".
  static std::string FormatAmountString(std::int32_t amount);
  // Screen width divided by height.
  static float GetScreenRatio();
  // Shows a UI group: opaque, interactable, catching touches.
  static void EnableCG(engine::CanvasGroup& cg);
  // Hides a UI group: transparent, not interactable, letting touches through.
  static void DisableCG(engine::CanvasGroup& cg);
  // Shows toShow and hides every other group of cgs; with toShow nullptr all of them are hidden.
  static void HideAllCGs(std::span<const engine::Ref<engine::CanvasGroup>> cgs, const engine::CanvasGroup* toShow);
};

}  // namespace tc
