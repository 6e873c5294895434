#pragma once
#include <filesystem>
#include <ostream>

#include "game/game_options.h"
#include "platform/render/anti_aliasing.h"

namespace tc {

// The file in the store's folder that holds the player's display settings, e.g.
// {"antiAliasing": "post"} ("msaa", "post", "off" or "auto").
inline constexpr const char* kDisplaySettingsFile = "display.json";

// How the screen smooths its edges: --aa when given (options.antiAliasing not Auto), else the store folder's display setting,
// else chosen by the GPU. A display file that cannot be read, or that holds anything else, is
// reported on err and passed over.
engine::AntiAliasing ChosenAntiAliasing(const GameOptions& options, std::ostream& err);

}  // namespace tc
