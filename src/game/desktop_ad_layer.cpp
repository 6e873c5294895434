#include "game/desktop_ad_layer.h"

#include <memory>
#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include "platform/native/page_native_layer.h"
#endif
#include "platform/native/simulated_ad_presenter.h"
#include "platform/native/simulated_native_layer.h"

namespace tc {

DesktopAdLayer::DesktopAdLayer(engine::World& world, bool simulated, engine::SimulatedFault fault,
                               [[maybe_unused]] bool none) {
#ifdef __EMSCRIPTEN__
  // A page that brings its own native layer (a portal's) gets its ads from it.
  if (!simulated && !none && engine::PageNativeLayer::PageProvidesOne()) {
    binding_.emplace(world, std::make_shared<engine::PageNativeLayer>());
    return;
  }
#endif
  if (!simulated) return;
  engine::SimulatedAdSettings settings;
  settings.fault = fault;
  // Someone watches the placeholders, so a video waits for its close as on a phone.
  settings.playerClosesVideos = true;
  auto layer = std::make_shared<engine::SimulatedNativeLayer>(settings);
  binding_.emplace(world, layer);
  engine::SimulatedAdPresenter::Install(world, layer);
}

engine::SimulatedFault DesktopAdLayer::FaultFromOption(const std::string& name, bool simulated) {
  if (name.empty()) return engine::SimulatedFault::None;
  const std::optional<engine::SimulatedFault> fault = engine::SimulatedFaultFromName(name);
  if (!fault)
    throw std::runtime_error("--ad-fault: unknown preset \"" + name +
                             "\" (None, RewardAfterClose, CloseTwice, NoClose, NoFill, LateFailure)");
  // Checked after the name, so an unknown preset is reported first; an empty name has already
  // returned and needs no simulated layer.
  if (!simulated) throw std::runtime_error("--ad-fault: the fault presets belong to the simulated layer; add --ads sim");
  return *fault;
}

}  // namespace tc
