/*
 * Draws the simulated layer's current ads as UI objects on a canvas of their own. Install creates
 * the canvas with the presenter on it and hands over the layer, which Update needs. Each Update
 * compares the layer's placeholders with the views kept so far, removes views whose placeholder is
 * gone, builds the missing ones and refreshes the video countdowns. A close control does not touch
 * its view: it tells the layer, and the view goes once the layer stops listing the placeholder.
 */
#include "platform/native/simulated_ad_presenter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

using Look = PlaceholderLook;

// The looks, in canvas units of the 1080 x 1920 reference screen.
constexpr glm::vec4 kVideoBackground{0.09f, 0.10f, 0.16f, 1.0f};
// Half transparent, so the game stays visible around the interstitial's panel.
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 kPanel{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDarkText{0.2f, 0.227f, 0.27f, 1.0f};
constexpr glm::vec4 kSmallText{0.45f, 0.48f, 0.53f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kVideoAccent{0.557f, 0.361f, 1.0f, 1.0f};
constexpr glm::vec4 kClosePlate{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kEdgeShadow{0.0f, 0.0f, 0.0f, 0.12f};
constexpr float kMargin = 48.0f;
// Also used to centre the banner's close control, so both follow a change of height.
constexpr float kBannerHeight = 180.0f;

// A rectangle hung at a point of its parent (anchor and pivot alike, 0..1 on each axis), offset
// from that point.
GameObject& Area(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  GameObject& object = parent.world().CreateObject(name, &parent);
  auto& area = object.AddComponent<RectTransform>();
  area.SetAnchorMin(anchor);
  area.SetAnchorMax(anchor);
  // With the pivot on the anchor, the offset runs from the parent's point to the same point of the
  // rectangle. Anchor {1, 0.5} with offset {-48, 260} puts the right edge 48 units inside the
  // parent's right edge and the centre 260 above its middle.
  area.SetPivot(anchor);
  area.SetSizeDelta(size);
  area.SetAnchoredPosition(offset);
  return object;
}

// A rectangle stretched between two anchors of its parent (the whole parent by default), larger
// than that span by the size delta.
GameObject& Cover(GameObject& parent, const std::string& name, glm::vec2 anchorMin = {0, 0}, glm::vec2 anchorMax = {1, 1},
                  glm::vec2 pivot = {0.5f, 0.5f}, glm::vec2 sizeDelta = {0, 0}) {
  GameObject& object = parent.world().CreateObject(name, &parent);
  auto& area = object.AddComponent<RectTransform>();
  area.SetAnchorMin(anchorMin);
  area.SetAnchorMax(anchorMax);
  area.SetPivot(pivot);
  area.SetSizeDelta(sizeDelta);
  area.SetAnchoredPosition({0.0f, 0.0f});
  return object;
}

// A plate that takes the touches falling on it, so nothing below an ad is pressed through it.
Image& Plate(GameObject& object, glm::vec4 colour, const std::string& sprite = {}) {
  auto& image = object.AddComponent<Image>();
  image.color = colour;
  image.sprite = sprite;
  return image;
}

// A centred text placed like Area. It takes no touches, so a label over a plate or a button does
// not get in the way of it.
Text& Label(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
            const std::string& text, int fontSize, glm::vec4 colour) {
  auto& label = Area(parent, name, anchor, offset, size).AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = colour;
  label.alignment = TextAnchor::MiddleCenter;
  label.raycastTarget = false;
  return label;
}

// Without a default case, compilers that check switches over enums can point out a look that was
// added without a title. The return after the switch serves values outside the enum.
const char* TitleOf(Look look) {
  switch (look) {
    case Look::Video: return "激励视频";
    case Look::Interstitial: return "插屏广告";
    case Look::Banner: return "横幅广告";
    case Look::Patch: return "贴片广告";
    case Look::Icon: return "图标";
  }
  return "";
}

// Rounds up, so 14.3 seconds left reads as 15 and 0.2 as 1. The number never shows 0: at zero or
// below the finished text takes its place.
std::string CountdownText(double secondsLeft) {
  if (secondsLeft <= 0.0) return "播放完毕";
  return std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " 秒";
}

}  // namespace

// The name depends on the look alone, so a close control can be found without knowing the ad's
// param.
const char* SimulatedAdPresenter::CloseControlName(PlaceholderLook look) {
  switch (look) {
    case Look::Video: return "adVideoClose";
    case Look::Interstitial: return "adInterstitialClose";
    case Look::Banner: return "adBannerClose";
    case Look::Patch: return "adPatchClose";
    case Look::Icon: return "adIconClose";
  }
  return "";
}

SimulatedAdPresenter& SimulatedAdPresenter::Install(World& world, std::shared_ptr<SimulatedNativeLayer> layer) {
  GameObject& root = world.CreateObject("Simulated Ads");
  root.AddComponent<RectTransform>();
  root.AddComponent<CanvasScaler>().screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  world.DontDestroyOnLoad(root);
  auto& presenter = root.AddComponent<SimulatedAdPresenter>();
  // Set right after the component is added. Update uses the layer without a null check, so it must
  // be in place before the first Update.
  presenter.layer = std::move(layer);
  return presenter;
}

void SimulatedAdPresenter::Update() {
  // Copied once, so the removal and the building below work from the same list.
  const std::vector<SimulatedNativeLayer::Placeholder> shown = layer->placeholders();
  // A view stays only while both param and look match. When a param returns with another look, the
  // old view goes here and the loop below builds a new one in the same Update.
  std::erase_if(views_, [&](const View& view) {
    const bool stays = std::any_of(shown.begin(), shown.end(), [&](const SimulatedNativeLayer::Placeholder& p) {
      return p.param == view.param && p.look == view.look;
    });
    if (!stays && view.root) world().Destroy(*view.root.get());
    return !stays;
  });
  for (const SimulatedNativeLayer::Placeholder& placeholder : shown) {
    // The param alone is enough here, because views with an outdated look are already gone. There
    // is one view per param.
    const bool known = std::any_of(views_.begin(), views_.end(), [&](const View& v) { return v.param == placeholder.param; });
    if (!known) views_.push_back(Build(placeholder));
  }
  // Includes views built just now, so a new video gets its countdown text and its hidden close
  // control in the same Update.
  for (const View& view : views_) Refresh(view);
}

// Creates the objects of one ad below the presenter's own object and returns the handles that
// Update and Refresh need later. The look decides the layout; the close control is added the same
// way for all of them after the switch.
SimulatedAdPresenter::View SimulatedAdPresenter::Build(const SimulatedNativeLayer::Placeholder& placeholder) {
  View view{placeholder.param, placeholder.look};
  const std::string name = std::string("Ad ") + placeholder.showMethod + " " + std::to_string(placeholder.param);
  const std::string detail = placeholder.showMethod + " · " + std::to_string(placeholder.param);
  GameObject* frame = nullptr;  // what the close control sits in the corner of
  // Used by the video, the interstitial and the patch; the smaller banner and icon set their own
  // size.
  glm::vec2 closeSize{132.0f, 132.0f};
  // Each case must set view.root, which Update destroys later, and frame, which is dereferenced
  // after the switch.
  switch (placeholder.look) {
    case Look::Video: {
      // Covers the whole canvas, so its plate keeps touches from the game while the video is
      // shown.
      GameObject& root = Cover(gameObject(), name);
      Plate(root, kVideoBackground);
      Label(root, "adTitle", {0.5f, 0.5f}, {0.0f, 560.0f}, {960.0f, 140.0f}, TitleOf(placeholder.look), 96, kWhite);
      Plate(Area(root, "adScreen", {0.5f, 0.5f}, {0.0f, 80.0f}, {960.0f, 540.0f}), kVideoAccent, "panel").raycastTarget =
          false;
      Plate(Area(root, "adPlay", {0.5f, 0.5f}, {0.0f, 80.0f}, {200.0f, 200.0f}), kWhite, "play").raycastTarget = false;
      // Left empty here and filled by Refresh. Only this look sets countdown, and Refresh skips
      // views without one.
      view.countdown = &Label(root, kCountdownName, {0.5f, 0.5f}, {0.0f, -330.0f}, {960.0f, 140.0f}, "", 80, kWhite);
      Label(root, "adDetail", {0.5f, 0.0f}, {0.0f, kMargin + 60.0f}, {960.0f, 60.0f}, detail, 36, kSmallText);
      view.root = root.ref();
      frame = &root;
      break;
    }
    case Look::Interstitial: {
      GameObject& root = Cover(gameObject(), name);
      Plate(root, kDim);
      // The dim root spans the canvas and takes the touches, while the close control hangs on this
      // smaller panel, which is why frame is not the root here.
      GameObject& panel = Area(root, "adPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1200.0f});
      Plate(panel, kPanel, "panel");
      Label(panel, "adTitle", {0.5f, 1.0f}, {0.0f, -120.0f}, {800.0f, 130.0f}, TitleOf(placeholder.look), 96, kDarkText);
      Plate(Area(panel, "adPicture", {0.5f, 0.5f}, {0.0f, -40.0f}, {760.0f, 700.0f}), kVideoAccent, "panel")
          .raycastTarget = false;
      Label(panel, "adDetail", {0.5f, 0.0f}, {0.0f, 70.0f}, {800.0f, 60.0f}, detail, 36, kSmallText);
      view.root = root.ref();
      frame = &panel;
      break;
    }
    case Look::Patch: {
      // There is no full-screen root as with the interstitial: the plate covers just these 860 x
      // 560 units, and the game around it can still be touched.
      GameObject& root = Area(gameObject(), name, {0.5f, 0.5f}, {0.0f, 120.0f}, {860.0f, 560.0f});
      Plate(root, kPanel, "panel");
      Label(root, "adTitle", {0.5f, 0.5f}, {0.0f, 60.0f}, {760.0f, 130.0f}, TitleOf(placeholder.look), 96, kDarkText);
      Label(root, "adDetail", {0.5f, 0.5f}, {0.0f, -90.0f}, {760.0f, 60.0f}, detail, 36, kSmallText);
      view.root = root.ref();
      frame = &root;
      break;
    }
    case Look::Banner: {
      // Both anchors lie on the bottom edge, so the span has the parent's full width and no
      // height, and the size delta adds the 180 units. The pivot at the bottom makes the strip
      // grow upwards.
      GameObject& root = Cover(gameObject(), name, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, kBannerHeight});
      Plate(root, kPanel);
      // A soft shadow along its top edge sets it off from the game.
      Plate(Cover(root, "adEdge", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {0.0f, 10.0f}), kEdgeShadow).raycastTarget =
          false;
      // Shifted 60 to the left to keep clear of the close control. On a canvas 1080 wide the text
      // area ends at 860 and the control starts at 936.
      Label(root, "adTitle", {0.5f, 0.5f}, {-60.0f, 22.0f}, {760.0f, 80.0f}, TitleOf(placeholder.look), 64, kDarkText);
      Label(root, "adDetail", {0.5f, 0.5f}, {-60.0f, -50.0f}, {760.0f, 50.0f}, detail, 36, kSmallText);
      view.root = root.ref();
      frame = &root;
      closeSize = {96.0f, 96.0f};
      break;
    }
    case Look::Icon: {
      // Hangs at the middle of the right edge, 48 units in and 260 up.
      GameObject& root = Area(gameObject(), name, {1.0f, 0.5f}, {-kMargin, 260.0f}, {220.0f, 220.0f});
      Plate(root, kVideoAccent, "button");
      Label(root, "adTitle", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f}, TitleOf(placeholder.look), 48, kWhite);
      view.root = root.ref();
      frame = &root;
      closeSize = {80.0f, 80.0f};
      break;
    }
  }

  // The close control, in the frame's upper right corner.
  const glm::vec2 inset = placeholder.look == Look::Banner ? glm::vec2(-kMargin, -(kBannerHeight - closeSize.y) / 2.0f)
                                                            : glm::vec2(-24.0f, -24.0f);
  // Anchor and pivot are the upper right corner, so negative offsets move the control inwards. On
  // the banner, (180 - 96) / 2 = 42 units remain above and below it.
  GameObject& close = Area(*frame, CloseControlName(placeholder.look), {1.0f, 1.0f}, inset, closeSize);
  Plate(close, kClosePlate, "pill");
  // The cross takes no touches, so a press on it reaches the plate of the button beneath.
  Plate(Area(close, "adCross", {0.5f, 0.5f}, {0.0f, 0.0f}, closeSize * 0.55f), kWhite, "cross").raycastTarget = false;
  const std::int32_t param = placeholder.param;
  // Captures the shared layer and the param by value, not the view, because elements of views_
  // move when the vector grows or shrinks.
  close.AddComponent<Button>().onClick.Subscribe([shown = layer, param] { shown->ClosePlaceholder(param); });
  view.close = close.ref();
  return view;
}

// Has an effect on videos only; the close controls of the other looks are usable from the start.
void SimulatedAdPresenter::Refresh(const View& view) const {
  if (view.look != Look::Video || !view.countdown) return;
  // A video offers its close only once it has played to its end.
  const double left = layer->secondsLeft(view.param);
  view.countdown->text = CountdownText(left);
  // Uses the same limit as CountdownText, so the close control appears together with the finished
  // text: hidden at 0.2 seconds left, shown at 0.
  if (view.close) view.close->SetActive(left <= 0.0);
}

}  // namespace engine
