#include "game/templates/screens_template.h"

#include "flow/level_progress.h"
#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/game_over_screen.h"
#include "game/templates/game_screen.h"
#include "game/templates/level_complete_screen.h"
#include "game/templates/menu_screen.h"
#include "game/templates/screen_parts.h"
#include "game/templates/settings_screen.h"
#include "game/templates/shop_panel.h"
#include "game/templates/tutorial_template.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/touch_router.h"
#include "tutorial/drag_hint.h"
#include "tutorial/guide_panel.h"

namespace tc {
namespace {

// Points the tutorial panel at the controls of its steps and makes its layer the screens'
// tutorial overlay.
void WireTutorial(engine::GameObject& root, engine::GameObject& tutorial, engine::Canvas& canvas, UIManager& manager) {
  manager.GUID = tutorial.GetComponent<engine::CanvasGroup>();
  // GuidePanel sits on a child of the layer, which BuildTutorialTemplate must have created before
  // this lookup.
  auto& panel = *ScreenParts::Named(tutorial, "GuidePanel").GetComponent<GuidePanel>();
  panel.canvas = &canvas;
  panel.coinButton = manager.getCoin;
  // The search runs depth first from the root and takes the first match, so an earlier object with
  // the same name would be picked instead.
  panel.retryutton = ScreenParts::Named(root, ControlNames::kRetry).ref();
  panel.pop = ScreenParts::Named(root, ControlNames::kPopBuy).GetComponent<engine::Button>();
}

// Over the play screen, under the panels: the hand that shows a new player how to dig, sliding up
// from where the crowd stands towards the ground ahead.
void BuildDragHint(engine::GameObject& root) {
  engine::Image& hand =
      ScreenParts::Picture(root, "dragHint", {60.0f, -430.0f}, {150.0f, 150.0f}, "hand", glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  auto& hint = root.AddComponent<DragHint>();
  hint.hand = &hand;
  // The fingertip sits at the picture's upper left: the hand slides from just above the crowd.
  hint.from = {60.0f, -430.0f};
  hint.to = {60.0f, 0.0f};
}

}  // namespace

void BuildScreensTemplate(engine::GameObject& root) {
  root.SetName("Screens");
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::CanvasScaler>().screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
  auto& canvas = root.AddComponent<engine::Canvas>();
  root.AddComponent<engine::TouchRouter>();
  auto& manager = root.AddComponent<UIManager>();
  root.AddComponent<LevelProgress>();

  // Later children lie above earlier ones.
  BuildMenuScreen(root, manager);
  BuildGameScreen(root, manager);
  BuildDragHint(root);
  BuildLevelCompleteScreen(root, manager);
  BuildGameOverScreen(root, manager);
  BuildSettingsScreen(root, manager);
  BuildShopPanel(root, manager);
  engine::GameObject& tutorial = root.world().CreateObject(kTutorialTemplate, &root);
  BuildTutorialTemplate(tutorial);
  WireTutorial(root, tutorial, canvas, manager);
}

}  // namespace tc
