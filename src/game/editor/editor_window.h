#pragma once
#include <filesystem>
#include <optional>
#include <ostream>

#include "game/editor/editor_controls.h"
#include "platform/core/math.h"

namespace tc {

// What `trenchcrowd --edit` opens.
struct EditorOptions {
  std::filesystem::path source;  // the level source
  std::filesystem::path out;     // the built level Ctrl+S writes; empty: as the shipped levels lie
  std::optional<glm::ivec2> size;
  double seconds = 0.0;  // 0 edits until the window is closed
};

// Where Ctrl+S writes: the source itself, and the built level at out or, for a source in a
// "source" folder, under the same name in the folder above it (where trenchcrowd-levels build
// puts the shipped levels). Throws std::runtime_error when neither applies.
EditorFiles EditorFilesFor(const EditorOptions& options);

// Edits the level in a window until Escape, the window's close, SIGINT or SIGTERM ends it (see
// LeaveGuard for edits not saved yet): the game's scene and renderer show the level as built, the
// editor's controls change it and a status line tells the mode, the template and the last
// message. While nothing is under way it waits for input instead of drawing. Edits not saved
// when it ends are kept in the source's recovery file, which the next edit of the source points
// out. Returns the process exit code: 0, or 2 with a message on err.
int RunLevelEditor(const EditorOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tc
