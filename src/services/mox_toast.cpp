#include "services/mox_toast.h"

#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/toast_animation.h"

namespace tc {

void MOXToast::RegisterTemplate(engine::World& world) {
  world.RegisterTemplate(std::string(kTemplateName), [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({680.0f, 140.0f});
    // Toasts only show; touches go through to the game.
    root.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    root.AddComponent<MOXToast>();
    // A dark backing and rim keep the white text readable over anything the game shows.
    auto& backing = root.AddComponent<engine::Image>();
    backing.sprite = "pill";
    backing.color = glm::vec4(0.05f, 0.1f, 0.2f, 0.7f);
    backing.raycastTarget = false;
    root.AddComponent<ToastAnimation>();

    engine::GameObject& label = root.world().CreateObject("Text", &root);
    auto& area = label.AddComponent<engine::RectTransform>();
    area.SetAnchorMin({0.0f, 0.0f});
    area.SetAnchorMax({1.0f, 1.0f});
    area.SetSizeDelta({0.0f, 0.0f});
    label.AddComponent<engine::Text>().alignment = engine::TextAnchor::MiddleCenter;
    label.AddComponent<engine::Outline>();
  });
}

void MOXToast::DestroySelf() { world().Destroy(gameObject()); }

}  // namespace tc
