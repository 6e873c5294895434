#include "flow/core/utils.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/png_file.h"
#include "platform/ui/canvas_group.h"

namespace tc {

glm::vec2 Utils::GetScreenCenter() {
  const engine::Device& device = engine::World::Current().device();
  return {device.screenWidth * 0.5f, device.screenHeight * 0.5f};
}

// Linear search in which the best distance starts at the limit and shrinks with each hit. The
// comparison is strict, so a candidate exactly at the limit is refused and the earlier of two
// equals wins: with limit 10 and distances 12, 7, 7 the second is returned. Null when nothing is
// near enough.
engine::Transform* Utils::GetClosestTransformInArray(const engine::Transform& source,
                                                     std::span<engine::Transform* const> objectsArray,
                                                     float limitDistance) {
  const glm::vec3 from = source.position();
  float bestDistance = limitDistance;
  engine::Transform* best = nullptr;
  for (engine::Transform* candidate : objectsArray) {
    // Null entries are allowed, which lets the result of ColliderToTransformArray be passed in
    // directly.
    if (!candidate) continue;
    const float distance = glm::distance(from, candidate->position());
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

int Utils::GetClosestVectorIndexInArray(glm::vec3 source, std::span<const glm::vec3> objectsArray,
                                        float limitDistance) {
  float bestDistance = limitDistance;
  // Stays -1 when no point lies strictly within the limit, so callers must check before indexing.
  int bestIndex = -1;
  for (size_t i = 0; i < objectsArray.size(); ++i) {
    const float distance = glm::distance(source, objectsArray[i]);
    if (distance < bestDistance) {
      bestDistance = distance;
      bestIndex = static_cast<int>(i);
    }
  }
  return bestIndex;
}

std::vector<engine::Transform*> Utils::ColliderToTransformArray(
    std::span<const engine::Ref<engine::Collider>> colliders) {
  std::vector<engine::Transform*> nodes;
  nodes.reserve(colliders.size());
  // An empty reference becomes a null entry instead of being dropped, so indices in the result
  // still match those of the input.
  for (const engine::Ref<engine::Collider>& collider : colliders)
    nodes.push_back(collider ? &collider->transform() : nullptr);
  return nodes;
}

engine::GameObject* Utils::GetRandomObjectFromArray(std::span<engine::GameObject* const> objectsArray) {
  // With no elements there is no valid index to draw, so this returns before the random source is
  // used.
  if (objectsArray.empty()) return nullptr;
  const int index = engine::World::Current().random().Range(0, static_cast<int>(objectsArray.size()));
  return objectsArray[static_cast<size_t>(index)];
}

engine::GameObject* Utils::GetRandomObjectFromList(const std::vector<engine::GameObject*>& objectsArray) {
  // The vector converts to a span, so the list isn't copied.
  return GetRandomObjectFromArray(objectsArray);
}

std::optional<NamedTexture> Utils::LoadTexture(const std::string& path) {
  // A directory fails this test as well as a missing path; both are logged as plain messages,
  // while a file that can't be loaded is logged as an error.
  if (!std::filesystem::is_regular_file(path)) {
    engine::Log("File does not exist ");
    return std::nullopt;
  }
  std::string error;
  std::optional<engine::Texture> picture = engine::LoadPng(path, &error);
  if (!picture) {
    engine::LogError(error);
    return std::nullopt;
  }
  return NamedTexture{std::filesystem::path(path).filename().string(), std::move(*picture)};
}

engine::Texture Utils::GetColoredTexture(glm::vec4 color) {
  constexpr int kSide = 100;
  // Clamps first so the cast stays within a byte, then adds 0.5 to round: 0.5 becomes 128 and 1.0
  // becomes 255.
  const auto channel = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const std::uint8_t pixel[4] = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  engine::Texture texture;
  texture.width = texture.height = kSide;
  texture.rgba.reserve(kSide * kSide * 4);
  for (int i = 0; i < kSide * kSide; ++i) texture.rgba.insert(texture.rgba.end(), pixel, pixel + 4);
  return texture;
}

void Utils::Rate() {
  const engine::Device& device = engine::World::Current().device();
  const std::string url = storePage + device.appIdentifier;
  // Without a link handler on the device the address is only logged.
  if (device.openLink) device.openLink(url);
  else engine::Log("open link " + url);
}

std::string Utils::FormatAmountString(std::int32_t amount) {
  const std::int64_t value = amount;
  const std::string sign = value < 0 ? "-" : "";
  const std::int64_t magnitude = value < 0 ? -value : value;
  // A million and more reads in ten-thousands (or hundred-millions) with one decimal, so the
  // text stays short enough for a counter; the decimal is left out when it is zero.
  auto shortened = [&](std::int64_t unit, const char* name) {
    const std::int64_t tenths = (magnitude * 10 + unit / 2) / unit;
    std::string text = sign + std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + name;
  };
  if (magnitude >= 100'000'000) return shortened(100'000'000, "亿");
  if (magnitude >= 1'000'000) return shortened(10'000, "万");
  // Thousands are grouped with commas, never a space, so the label cannot break the number.
  std::string digits = std::to_string(magnitude);
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return sign + digits;
}

float Utils::GetScreenRatio() {
  const engine::Device& device = engine::World::Current().device();
  // Both sides are converted before dividing to keep the fraction: 1080 by 1920 gives 0.5625.
  return static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight);
}

void Utils::EnableCG(engine::CanvasGroup& cg) {
  cg.alpha = 1.0f;
  cg.interactable = true;
  cg.blocksRaycasts = true;
}

// Alpha alone would leave an invisible group that still takes input, so all three fields change
// together.
void Utils::DisableCG(engine::CanvasGroup& cg) {
  cg.alpha = 0.0f;
  cg.interactable = false;
  cg.blocksRaycasts = false;
}

void Utils::HideAllCGs(std::span<const engine::Ref<engine::CanvasGroup>> cgs, const engine::CanvasGroup* toShow) {
  for (const engine::Ref<engine::CanvasGroup>& cg : cgs) {
    if (!cg) continue;
    // The group is shown only if it is in the list; a null toShow matches no entry, since empty
    // ones were skipped, and hides them all.
    if (cg.get() == toShow) EnableCG(*cg);
    else DisableCG(*cg);
  }
}

}  // namespace tc
