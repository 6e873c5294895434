#include "services/mox_toast.h"

#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "services/toast_animation.h"

namespace tc {

void MOXToast::RegisterTemplate(engine::World& world) {
  world.RegisterTemplate(std::string(kTemplateName), [](engine::GameObject& root) {
    root.AddComponent<MOXToast>();
    root.AddComponent<ToastAnimation>();
    root.world().CreateObject("Text", &root).AddComponent<engine::Text>();
  });
}

void MOXToast::DestroySelf() { world().Destroy(gameObject()); }

}  // namespace tc
