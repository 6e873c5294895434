#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace engine {

class RectTransform;
class World;

// The root of a user interface drawn over the whole screen. It keeps its object's rectangle equal
// to the screen (in canvas units: pixels divided by the scale factor of a CanvasScaler on the same
// object, else 1), centred on it, so that everything below it is laid out in screen pixels. It
// follows changes of the device's screen size each frame. Its object gets a RectTransform when it
// has none.
class Canvas : public Component {
 public:
  // Canvases with a higher order are drawn, and take touches, above those with a lower one; equal
  // orders go by hierarchy order.
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const { return scaleFactor_; }
  RectTransform& rectTransform() const;
  // Fits the canvas to the current screen now (done on creation and whenever the screen changes).
  void Refresh();

  // The active canvases that are not nested in another canvas, bottom first.
  static std::vector<Canvas*> InDrawOrder(const World& world);
  // The same from a kept list of the world's canvases (see changeCount).
  static std::vector<Canvas*> InDrawOrder(std::vector<Canvas*> canvases);
  // Changes whenever a canvas is enabled, disabled or gone: a list of the enabled canvases kept
  // while it stays the same holds every one of them and nothing freed.
  static std::uint64_t changeCount() { return changeCount_; }

  ~Canvas() override { ++changeCount_; }

 protected:
  void Awake() override;
  void OnEnable() override { ++changeCount_; }
  void OnDisable() override { ++changeCount_; }
  void Update() override;

 private:
  glm::vec2 ScreenSize() const;
  float WantedScaleFactor() const;

  static inline std::uint64_t changeCount_ = 0;
  glm::vec2 fittedScreen_{0.0f};
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
