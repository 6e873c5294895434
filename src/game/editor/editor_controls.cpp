#include "game/editor/editor_controls.h"

#include <array>
#include <utility>

#include "game/game_scene.h"
#include "game/level_objects.h"
#include "platform/core/log.h"

namespace tc {
namespace {

// A click selects the nearest object within this distance on the ground.
constexpr float kSelectReach = 2.0f;
// One press of Q or E turns the selected object by this much.
constexpr float kTurnDegrees = 15.0f;
// + and - with Control change a number by this much.
constexpr int kBigStep = 10;

// What a template placed from the palette starts with: its height on the level and its values.
struct PlacedDefault {
  const char* templateName;
  float height;
  const char* values;
};
// The order is the key order: 1 picks MultiplierGate, 9 picks TrenchFloor. The count has to match
// the nine digits that Keys loops over, and the first entry is also the template the editor starts
// with.
constexpr std::array<PlacedDefault, 9> kDefaults{{
    {"MultiplierGate", -0.5f, R"({"amount": 2})"},
    {"AdderGate", -0.5f, R"({"amount": 10})"},
    {"SubtractorGate", -0.5f, R"({"amount": 5})"},
    {"EnemyGroup", -0.25f, R"({"enemies": [[0, 0, 0], [-0.8, 0, 0], [0.8, 0, 0]]})"},
    {"Castle", -0.5f, "{}"},
    {"Tower", -0.5f, "{}"},
    {"SoldiersParent", -0.25f, R"({"soldiers": [[0, 0, 0], [-0.45, 0, 0], [0.45, 0, 0]]})"},
    {"DigSurface", 0.0f, R"({"size": [6, 6]})"},
    {"TrenchFloor", 0.0f, R"({"size": [6, 6]})"},
}};

bool WithControl(const engine::Input& input, engine::Key key) { return input.KeyWentDownWith(key, engine::Key::Control); }
// Excludes presses with Control, so a plain-key command does not also fire on a Control shortcut
// that uses the same letter.
bool Plain(const engine::Input& input, engine::Key key) { return input.KeyWentDown(key) && !WithControl(input, key); }

const PlacedDefault& DefaultOf(const std::string& templateName) {
  for (const PlacedDefault& d : kDefaults)
    if (templateName == d.templateName) return d;
  return kDefaults.front();
}

}  // namespace

std::string EditorModeName(EditorControls::Mode mode) {
  switch (mode) {
    case EditorControls::Mode::Dig: return "dig";
    case EditorControls::Mode::Fill: return "fill";
    case EditorControls::Mode::Place: return "place";
    case EditorControls::Mode::Move: return "move";
  }
  return "dig";
}

EditorControls::EditorControls(LevelEditor& editor, EditorFiles files, std::ostream& out)
    : editor_(editor), files_(std::move(files)), out_(out), template_(kDefaults.front().templateName) {}

std::string EditorControls::StatusLine() const {
  std::string line = EditorModeName(mode_) + " | " + template_;
  if (selected_) {
    line += " | object " + std::to_string(*selected_);
    // NumberOf throws for an index past the end of the list, so a stale selection would fail here,
    // while the status line is being drawn.
    if (const auto number = editor_.NumberOf(*selected_)) line += ": " + number->field + " " + std::to_string(number->value);
  }
  if (!message_.empty()) line += " | " + message_;
  return line;
}

void EditorControls::Tell(std::string message) {
  if (!message.empty()) engine::Log("editor: " + message);
  message_ = std::move(message);
}

bool EditorControls::Frame(const engine::Input& input, const GroundPoint& ground) {
  viewpoint_.Frame(input);
  // Both calls are made before the results are joined. Written as one || expression, a key edit
  // would skip Pointer, and the stroke recorder would miss that frame of a drag.
  const bool keys = Keys(input);
  const bool pointer = Pointer(input, ground);
  return keys || pointer;
}

bool EditorControls::Keys(const engine::Input& input) {
  using engine::Key;
  const auto withControl = [&](Key key) { return WithControl(input, key); };
  const auto plain = [&](Key key) { return Plain(input, key); };
  if (withControl(Key::S)) Save();
  if (withControl(Key::Z) && editor_.CanUndo()) {
    editor_.Undo();
    selected_.reset();
    Tell("undone");
    return true;
  }
  if (withControl(Key::Y) && editor_.CanRedo()) {
    editor_.Redo();
    selected_.reset();
    Tell("redone");
    return true;
  }
  if (plain(Key::D)) mode_ = Mode::Dig;
  if (plain(Key::F)) mode_ = Mode::Fill;
  if (plain(Key::M)) mode_ = Mode::Move;
  for (int i = 0; i < 9; ++i) {
    if (!plain(static_cast<Key>(static_cast<int>(Key::Digit1) + i))) continue;
    template_ = kDefaults[static_cast<size_t>(i)].templateName;
    mode_ = Mode::Place;
  }
  if (plain(Key::P)) Prove();
  return selected_ && SelectedObjectKeys(input, *selected_);
}

bool EditorControls::SelectedObjectKeys(const engine::Input& input, size_t object) {
  using engine::Key;
  const auto withControl = [&](Key key) { return WithControl(input, key); };
  const auto plain = [&](Key key) { return Plain(input, key); };
  for (const auto& [key, sign] : {std::pair{Key::Plus, 1}, std::pair{Key::Minus, -1}}) {
    if (!input.KeyWentDown(key)) continue;
    const int by = sign * (withControl(key) ? kBigStep : 1);
    if (!Try("", [&] { editor_.ChangeNumber(object, by); })) return false;
    const LevelEditor::Number number = *editor_.NumberOf(object);
    Tell(number.field + " " + std::to_string(number.value - by) + " to " + std::to_string(number.value));
    return true;
  }
  const float yaw = editor_.level().objects[object].yawDegrees;
  if (plain(Key::Q)) return Try("turned", [&] { editor_.Rotate(object, yaw - kTurnDegrees); });
  if (plain(Key::E)) return Try("turned", [&] { editor_.Rotate(object, yaw + kTurnDegrees); });
  if (plain(Key::Delete)) {
    selected_.reset();
    return Try("deleted", [&] { editor_.Delete(object); });
  }
  return false;
}

bool EditorControls::Pointer(const engine::Input& input, const GroundPoint& ground) {
  const std::optional<std::vector<glm::vec2>> stroke = drag_.Frame(input, ground);
  // Selecting happens on the press, ahead of StrokeEnded, so a single drag can pick an object and
  // move it.
  if (input.pointerWentDown() && mode_ == Mode::Move) {
    std::optional<glm::vec2> at = drag_.pressedAt();
    if (!at && stroke) at = stroke->front();  // a click within one frame
    if (at) Select(*at);
  }
  return stroke && StrokeEnded(*stroke);
}

bool EditorControls::StrokeEnded(const std::vector<glm::vec2>& stroke) {
  switch (mode_) {
    case Mode::Dig: return Try("dug", [&] { editor_.Dig(stroke, kDigHoleRadius); });
    case Mode::Fill: return Try("filled", [&] { editor_.Fill(stroke, kDigHoleRadius); });
    case Mode::Place:
      return Try("placed " + template_, [&] {
        const PlacedDefault& d = DefaultOf(template_);
        // The stroke's ground points hold x and z, so the second coordinate becomes z and the
        // height comes from the template's defaults. Place returns the new object's index, which
        // selects it; if the edit throws, the earlier selection stays.
        selected_ = editor_.Place(template_, {stroke.front().x, d.height, stroke.front().y}, engine::ParseJson(d.values));
      });
    case Mode::Move:
      // A stroke of one point is a plain click, which selects without moving.
      if (!selected_ || stroke.size() < 2) return false;
      return Try("moved", [&] {
        // The object lands on the last point of the stroke and keeps its height, since the ground
        // point carries none.
        const float height = editor_.level().objects[*selected_].position.y;
        editor_.Move(*selected_, {stroke.back().x, height, stroke.back().y});
      });
  }
  return false;
}

void EditorControls::Select(glm::vec2 point) {
  selected_.reset();
  float nearest = kSelectReach;
  const std::vector<LevelObject>& objects = editor_.level().objects;
  for (size_t i = 0; i < objects.size(); ++i) {
    const float distance = glm::distance(glm::vec2(objects[i].position.x, objects[i].position.z), point);
    if (distance > nearest) continue;
    nearest = distance;
    selected_ = i;
  }
  Tell(selected_ ? "selected " + objects[*selected_].templateName : "nothing there");
}

bool EditorControls::Try(const std::string& what, const std::function<void()>& edit) {
  try {
    edit();
    Tell(what);
    return true;
  } catch (const LevelFileError& e) {
    Tell(e.what());
    return false;
  }
}

void EditorControls::Save() {
  try {
    editor_.Save(files_.source, files_.level);
    Tell("saved " + files_.source.filename().string() + " and " + files_.level.filename().string());
  } catch (const LevelFileError& e) {
    Tell(e.what());
  }
}

void EditorControls::Prove() {
  const LevelProof proof = editor_.Prove(PlayIndex(files_.level));
  out_ << engine::JsonText(proof.report) << '\n';
  out_.flush();
  Tell(proof.ok ? "proved" : "proof failed");
}

}  // namespace tc
