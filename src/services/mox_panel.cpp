#include "services/mox_panel.h"

#include <array>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/png_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/mox_tools.h"

namespace tc {
namespace {

// The channels with a look of their own, in the order of MOXPanel::configs.
constexpr std::array<Channel, 5> kLookChannels{Channel::HUAWEI, Channel::XIAOMI, Channel::VIVO, Channel::OPPO,
                                               Channel::P_4399};

// The editor values of the notices.
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr int kFontSize = 40;
constexpr glm::vec2 kCloseInset{-56.0f, -56.0f};

// A picture's size in pixels, read from its file; nothing when it cannot be read.
std::optional<glm::vec2> NativeSize(engine::World& world, const std::string& picture) {
  // The whole PNG is decoded just to learn its size and nothing is cached, so each call costs a
  // file read.
  const std::string path =
      world.resources().PathOf(std::string(MOXPanel::kPictureFolder) + "/" + picture + ".png").string();
  std::string error;
  const std::optional<engine::Texture> image = engine::LoadPng(path, &error);
  if (!image) {
    engine::LogError("notice picture \"" + picture + "\" not loaded: " + error);
    return std::nullopt;
  }
  return glm::vec2(static_cast<float>(image->width), static_cast<float>(image->height));
}

void SetPicture(engine::Image& image, engine::World& world, const std::string& picture) {
  image.sprite = picture;
  // When the file cannot be read, the sprite name is still set and the rectangle keeps its earlier
  // size.
  if (const std::optional<glm::vec2> size = NativeSize(world, picture))
    image.rectTransform()->SetSizeDelta(*size);
}

// With anchors at opposite corners the size delta is added to the parent's size, so a zero delta
// makes the rectangle match its parent and follow it when it is resized.
engine::RectTransform& Stretched(engine::GameObject& object) {
  auto& area = object.AddComponent<engine::RectTransform>();
  area.SetAnchorMin({0.0f, 0.0f});
  area.SetAnchorMax({1.0f, 1.0f});
  area.SetSizeDelta({0.0f, 0.0f});
  area.SetAnchoredPosition({0.0f, 0.0f});
  return area;
}

// The panel's parts: a dimmed full-screen root that catches every touch, the background in its
// middle holding the text area and, at its upper right corner, the close button.
template <class Kind>
void BuildNotice(engine::GameObject& root, const std::string& folder) {
  engine::World& world = root.world();
  Stretched(root);
  root.AddComponent<engine::Image>().color = kDim;
  Kind& notice = root.AddComponent<Kind>();
  const engine::Resources& resources = world.resources();
  // Adapt uses the same index, so configs[i] has to hold the look of kLookChannels[i]. A missing
  // or bad file leaves its slot empty.
  for (std::size_t i = 0; i < kLookChannels.size(); ++i)
    notice.configs[i] = MOXPanelConfig::Load(resources, folder + "/" + NameOf(kLookChannels[i]) + ".json");
  if (std::optional<MOXPanelConfig> fallback = MOXPanelConfig::Load(resources, folder + "/default.json"))
    notice.config = std::move(*fallback);
  else
    engine::LogError("notice look " + folder + "/default.json is missing");

  engine::GameObject& background = world.CreateObject("panel", &root);
  background.AddComponent<engine::RectTransform>();
  notice.panel = &background.AddComponent<engine::Image>();

  engine::GameObject* textParent = &background;
  // The privacy policy gets an extra rectangle between background and label. The margins move this
  // mask, and the label stretched inside it follows.
  if constexpr (std::is_same_v<Kind, MOXPrivacyPolicy>) {
    engine::GameObject& mask = world.CreateObject("maskView", &background);
    Stretched(mask);
    auto& maskImage = mask.AddComponent<engine::Image>();
    // The image is fully transparent; the reference to it is how ApplyMargins reaches the mask's
    // rectangle.
    maskImage.color = glm::vec4(0.0f);
    notice.maskView = &maskImage;
    textParent = &mask;
  }
  engine::GameObject& label = world.CreateObject("content", textParent);
  Stretched(label);
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = kFontSize;
  text.lineSpacing = 1.3f;
  text.raycastTarget = false;
  notice.content = &text;

  engine::GameObject& closeObject = world.CreateObject("close", &background);
  auto& closeArea = closeObject.AddComponent<engine::RectTransform>();
  // Both anchors sit on the background's upper right corner, so the inset moves the button's pivot
  // 56 units left and 56 down from it.
  closeArea.SetAnchorMin({1.0f, 1.0f});
  closeArea.SetAnchorMax({1.0f, 1.0f});
  closeArea.SetAnchoredPosition(kCloseInset);
  notice.close = &closeObject.AddComponent<engine::Image>();
  closeObject.AddComponent<engine::Button>().onClick.template Subscribe<&MOXPanel::ClosePanel>(notice);
}

}  // namespace

void MOXPanel::Awake() {
  Adapt();
  ApplyMargins();
}

void MOXPanel::Adapt() {
  const engine::GameObject* root = world().Find(MOXTools::kTemplateName);
  const MOXTools* tools = root ? root->GetComponent<MOXTools>() : nullptr;
  // Without a service object the channel is NONE, which matches no entry of kLookChannels, so the
  // default look in config stays without a warning.
  const Channel channel = tools ? tools->channel : Channel::NONE;
  for (std::size_t i = 0; i < kLookChannels.size(); ++i) {
    if (kLookChannels[i] != channel) continue;
    if (configs[i]) config = *configs[i];
    else engine::LogWarning("notice " + gameObject().name() + " has no look for " + NameOf(channel) + ": the default is used");
  }
  world().DontDestroyOnLoad(gameObject());

  // The picture goes in first because the scale below is worked out from the size it gives the
  // rectangle.
  SetPicture(*panel, world(), config.panel);
  const engine::Device& device = world().device();
  const engine::RectTransform* rootArea = root ? root->GetComponent<engine::RectTransform>() : nullptr;
  const glm::vec2 rootSize = rootArea ? rootArea->rect().size : glm::vec2(device.screenWidth, device.screenHeight);
  const glm::vec2 size = panel->rectTransform()->rect().size;
  // Landscape fills 85 % of the height, portrait 80 % of the width; a larger picture stays as it is.
  const bool landscape = device.screenWidth > device.screenHeight;
  // A root 1080 high in landscape gives a target of 918, so a picture 612 high is scaled by 1.5.
  // The scale is set on the background's transform, so the text, its margins and the close button
  // grow with it. A square screen counts as portrait.
  const float target = landscape ? 0.85f * rootSize.y : 0.8f * rootSize.x;
  const float side = landscape ? size.y : size.x;
  // The depth scale stays 1: a flat (0) scale would leave the rectangles without an inverse, and
  // touches could no longer find the close button on a scaled background.
  if (side > 0.0f && side < target) panel->transform().SetLocalScale({target / side, target / side, 1.0f});

  content->color = config.color == MOXWordColor::WHITE ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  SetPicture(*close, world(), config.close);
  content->text = config.content;
}

void MOXPanel::ClosePanel() {
  engine::LogDebug("ccc");
  gameObject().SetActive(false);
}

// Expects anchors stretched over the parent, as Stretched sets them. The offsets of the lower left
// and upper right corners are turned into a size delta and a pivot position. With left 40, right
// 60 and a pivot of 0.5, the delta is -100 and the position 40 - 50 = -10; in a parent 1000 wide,
// the area then runs from 40 to 940.
void MOXPanel::SetMargins(engine::RectTransform& area) const {
  const glm::vec2 lowerLeft(static_cast<float>(config.left), static_cast<float>(config.bottom));
  const glm::vec2 upperRight(static_cast<float>(-config.right), static_cast<float>(-config.top));
  const glm::vec2 size = upperRight - lowerLeft;
  area.SetSizeDelta(size);
  area.SetAnchoredPosition(lowerLeft + size * area.pivot());
}

void MOXPrivacyPolicy::ApplyMargins() { SetMargins(*maskView->rectTransform()); }

void MOXAgeAppropriate::ApplyMargins() { SetMargins(*content->rectTransform()); }

void RegisterNoticeTemplates(engine::World& world) {
  world.RegisterTemplate(std::string(MOXPrivacyPolicy::kTemplateName),
                         [](engine::GameObject& root) { BuildNotice<MOXPrivacyPolicy>(root, "services/privacy"); });
  world.RegisterTemplate(std::string(MOXAgeAppropriate::kTemplateName),
                         [](engine::GameObject& root) { BuildNotice<MOXAgeAppropriate>(root, "services/age"); });
}

}  // namespace tc
