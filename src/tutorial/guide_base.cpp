/*
 * Measures a target control in canvas coordinates and runs the two timers behind the hole's
 * motion. Guide has to run first: it fetches the material and fills the corners from which the
 * derived classes take their sizes. Update then advances the shrink's progress, which those
 * classes read after calling it, and moves the centre itself.
 */
#include "tutorial/guide_base.h"

#include <algorithm>
#include <optional>

#include "platform/core/check.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tc {
namespace {

constexpr const char* kCenter = "_Center";
// Far enough out that a hole of this half-size uncovers any screen.
constexpr float kWholeScreen = 2000.0f;

}  // namespace

void GuideBase::Guide(const engine::Canvas& canvas, engine::RectTransform* newTarget, TranslateType translateType,
                      float time) {
  // Fetched on each call because the controller swaps the image's material when the shape changes.
  material = gameObject().GetComponent<engine::Image>()->material;
  target = newTarget;
  if (!newTarget) {
    center = glm::vec3(0.0f);
    targetCorners = {glm::vec3(-kWholeScreen, -kWholeScreen, 0.0f), glm::vec3(-kWholeScreen, kWholeScreen, 0.0f),
                     glm::vec3(kWholeScreen, kWholeScreen, 0.0f), glm::vec3(kWholeScreen, -kWholeScreen, 0.0f)};
    return;
  }
  const std::array<glm::vec3, 4> world = newTarget->GetWorldCorners();
  for (size_t i = 0; i < world.size(); ++i) targetCorners[i] = glm::vec3(WorldToScreenPoint(canvas, world[i]), 0.0f);
  center.x = targetCorners[0].x + (targetCorners[3].x - targetCorners[0].x) * 0.5f;
  center.y = targetCorners[0].y + (targetCorners[1].y - targetCorners[0].y) * 0.5f;
  if (translateType == TranslateType::Slow) {
    // The slide begins where the material has the hole now, so a call in the middle of a slide
    // carries on from there without a jump.
    startCenter = glm::vec3(material->GetVector(kCenter));
    centerTimer = 0.0f;
    centerTime = time;
    isMoving = true;
  } else {
    material->SetVector(kCenter, glm::vec4(center, 0.0f));
  }
}

void GuideBase::Guide(const engine::Canvas& /*canvas*/, engine::RectTransform* /*target*/, float /*scale*/,
                      float /*time*/, TranslateType /*translateType*/, float /*moveTime*/) {}

glm::vec2 GuideBase::WorldToScreenPoint(const engine::Canvas& canvas, glm::vec3 world) {
  // Canvases here are drawn over the screen, where world positions are already screen pixels.
  const glm::vec2 screenPoint(world);
  const std::optional<glm::vec2> local = canvas.rectTransform().ScreenPointToLocalPoint(screenPoint);
  TC_CHECK(local, "a screen canvas always faces the screen");
  return *local;
}

glm::vec3 GuideBase::Center() const { return material ? glm::vec3(material->GetVector(kCenter)) : glm::vec3(0.0f); }

void GuideBase::Update() {
  const float deltaTime = world().time().deltaTime;
  if (isScaling) {
    // The timer counts fractions of the duration: frames of 0.1 s over 0.5 s add 0.2 each.
    scaleTimer += deltaTime / scaleTime;
    if (scaleTimer >= 1.0f) {
      scaleTimer = 0.0f;
      isScaling = false;
    }
  }
  if (isMoving) {
    centerTimer += deltaTime / centerTime;
    // The clamp keeps a long last frame from carrying the hole past the target: progress 1.2
    // counts as 1.
    const glm::vec3 position = startCenter + (center - startCenter) * std::clamp(centerTimer, 0.0f, 1.0f);
    material->SetVector(kCenter, glm::vec4(position, 0.0f));
    if (centerTimer >= 1.0f) {
      centerTimer = 0.0f;
      isMoving = false;
    }
  }
}

}  // namespace tc
