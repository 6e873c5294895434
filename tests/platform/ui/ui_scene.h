#pragma once
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/touch_router.h"

// A portrait 1080 x 1920 screen with one scaled canvas and a touch router, and helpers that place
// rectangles by their lower-left corner in the parent's rectangle.
struct UiScene {
  engine::World world;
  engine::GameObject& canvas;
  std::vector<std::string> clicks;

  UiScene() : canvas(world.CreateObject("canvas")) {
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::TouchRouter>();
  }

  engine::GameObject& AddRect(const std::string& name, glm::vec2 lowerLeft, glm::vec2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = world.CreateObject(name, parent ? parent : &canvas);
    auto& area = object.AddComponent<engine::RectTransform>();
    area.SetAnchorMin({0, 0});
    area.SetAnchorMax({0, 0});
    area.SetPivot({0, 0});
    area.SetSizeDelta(size);
    area.SetAnchoredPosition(lowerLeft);
    return object;
  }

  engine::Image& AddImage(const std::string& name, glm::vec2 lowerLeft, glm::vec2 size, engine::GameObject* parent = nullptr) {
    return AddRect(name, lowerLeft, size, parent).AddComponent<engine::Image>();
  }

  // An image with a button that records its name in clicks.
  engine::Button& AddButton(const std::string& name, glm::vec2 lowerLeft, glm::vec2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = AddImage(name, lowerLeft, size, parent).gameObject();
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.Subscribe([this, name] { clicks.push_back(name); });
    return button;
  }

  // A press and a release at the point, in one frame.
  void Tap(glm::vec2 point) {
    world.input().QueuePointerDown(point);
    world.input().QueuePointerUp(point);
    world.Step(1.0f / 60.0f);
  }
};
