#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/editor/editor_viewpoint.h"
#include "game/editor/level_editor.h"
#include "game/editor/stroke_recorder.h"
#include "platform/core/input.h"
#include "platform/core/math.h"

namespace tc {

// Where Ctrl+S writes: the level source and the built level beside the shipped ones.
struct EditorFiles {
  std::filesystem::path source;
  std::filesystem::path level;
};

// The level editor's keys and mouse, read one frame at a time and turned into the model's
// operations. Modes: D digs and F fills along a drag; 1-9 pick a template of the palette and a
// click places it (and selects it); M selects the object nearest the click, a drag moves it, Q and
// E turn it and Delete removes it. + and - raise and lower the selected object's number (a gate's
// amount, a group's members), by ten with Control. Ctrl+Z undoes, Ctrl+Y redoes, Ctrl+S saves, P
// proves (the proof's JSON line goes to out). W, S and the arrows move the view, PageUp and
// PageDown zoom it (the viewpoint). R (playing the level to record its solution) is the window's.
// It reads no window: the window, or a test, gives it the input and the ground point
// under a screen point.
class EditorControls {
 public:
  enum class Mode { Dig, Fill, Place, Move };
  using GroundPoint = StrokeRecorder::GroundPoint;

  EditorControls(LevelEditor& editor, EditorFiles files, std::ostream& out);

  // Reads the frame's input; true when the level changed and is to be shown anew.
  bool Frame(const engine::Input& input, const GroundPoint& ground);

  Mode mode() const { return mode_; }
  const std::string& templateName() const { return template_; }
  std::optional<size_t> selected() const { return selected_; }
  const EditorViewpoint& viewpoint() const { return viewpoint_; }
  // "place | AdderGate | object 7: amount 10 | placed AdderGate", for the window's status line.
  std::string StatusLine() const;
  // Shows a message on the status line (what the last key or click did, or one of the window's
  // own: a solution recorded, say) and logs it, so that a script can follow the editor.
  void Tell(std::string message);

 private:
  bool Keys(const engine::Input& input);
  bool SelectedObjectKeys(const engine::Input& input, size_t object);
  bool Pointer(const engine::Input& input, const GroundPoint& ground);
  bool StrokeEnded(const std::vector<glm::vec2>& stroke);
  void Select(glm::vec2 point);
  bool Try(const std::string& what, const std::function<void()>& edit);
  void Save();
  void Prove();

  LevelEditor& editor_;
  EditorFiles files_;
  std::ostream& out_;
  Mode mode_ = Mode::Dig;
  std::string template_;
  std::optional<size_t> selected_;
  StrokeRecorder drag_;
  EditorViewpoint viewpoint_;
  std::string message_;
};

std::string EditorModeName(EditorControls::Mode mode);

}  // namespace tc
