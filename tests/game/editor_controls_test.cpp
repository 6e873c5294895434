/*
 * Drives EditorControls with queued keys and pointer events, one frame at a time and without a
 * window, and checks the level, selection, status line, proof output and view that result. Pointer
 * positions pass through a made-up ground mapping, so tests can speak in ground units. The
 * controls act on the fixture's LevelEditor, which the tests then read directly or compare with a
 * second editor driven by plain method calls. Saves go to a temporary folder, so the shipped level
 * used as a starting point is not changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "game/editor/editor_controls.h"
#include "game/editor/editor_window.h"

namespace {

namespace fs = std::filesystem;
using engine::Key;

fs::path FirstSource() { return fs::path(TC_ASSETS_DIR) / "levels" / "source" / "level01.json"; }

// Binary mode keeps the bytes as they are, so two saved files compare exactly.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A window's worth of input, one frame at a time, over a ground that lies under the screen at
// ten pixels a unit.
class EditorInput : public testing::Test {
 protected:
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files.
  EditorInput()
      : folder(fs::temp_directory_path() / ("tc_editor_controls_" + std::to_string(getpid()))),
        editor(tc::LevelEditor::Open(FirstSource())),
        controls(editor, {folder / "source.json", folder / "level.json"}, proofs) {
    fs::create_directories(folder);
  }
  ~EditorInput() override { fs::remove_all(folder); }

  // The inverse of the mapping in Frame; change both together. Ground (2, 1) becomes pixel (520,
  // 510), and Frame turns that back into (2, 1).
  static glm::vec2 Screen(glm::vec2 ground) { return ground * 10.0f + glm::vec2(500.0f); }

  // Steps one frame with the queued events; counts the frames that changed the level.
  void Frame() {
    input.BeginFrame();
    // Answers for every pixel, so a click that hits nothing means no object there, not missing
    // ground.
    const auto ground = [](glm::vec2 screen) { return std::optional<glm::vec2>((screen - glm::vec2(500.0f)) / 10.0f); };
    if (controls.Frame(input, ground)) ++changes;
  }
  // The release is queued after the frame and takes effect in the next one, so the key counts as
  // held for the whole frame, and a repeated Press of the same key is seen as a new one.
  void Press(Key key) {
    input.QueueKeyDown(key);
    Frame();
    input.QueueKeyUp(key);
  }
  // Control, the key and both releases within one frame, as a quick hand (or xdotool) gives them.
  void WithControl(Key key) {
    input.QueueKeyDown(Key::Control);
    input.QueueKeyDown(key);
    input.QueueKeyUp(key);
    input.QueueKeyUp(Key::Control);
    Frame();
  }
  // Needs at least one point. A single point is a click, with press and release in separate
  // frames; n points take n + 1 frames.
  void Drag(const std::vector<glm::vec2>& points) {
    input.QueuePointerDown(Screen(points.front()));
    Frame();
    for (size_t i = 1; i < points.size(); ++i) {
      input.QueuePointerMove(Screen(points[i]));
      Frame();
    }
    input.QueuePointerUp(Screen(points.back()));
    Frame();
  }

  // Declaration order matters: controls is built from the folder, proofs and editor, so it must
  // come after them, and it is then destroyed before them.
  fs::path folder;
  std::ostringstream proofs;
  tc::LevelEditor editor;
  tc::EditorControls controls;
  engine::Input input;
  int changes = 0;
};

TEST_F(EditorInput, AGateClickedAndATrenchDraggedSaveAsTheModelsOwnOperationsDo) {
  Press(Key::Digit2);
  EXPECT_EQ(controls.mode(), tc::EditorControls::Mode::Place);
  EXPECT_EQ(controls.templateName(), "AdderGate");
  Drag({{0.0f, 3.0f}});
  Press(Key::D);
  Drag({{-2.0f, 1.0f}, {-1.0f, 1.0f}, {-0.95f, 1.0f}, {0.0f, 1.0f}, {2.0f, 1.0f}});
  WithControl(Key::S);
  // The gate and the whole trench count once each; the frames in the middle of the drag and the
  // save do not count.
  EXPECT_EQ(changes, 2);
  EXPECT_NE(controls.StatusLine().find("saved source.json and level.json"), std::string::npos) << controls.StatusLine();

  tc::LevelEditor model = tc::LevelEditor::Open(FirstSource());
  // The click's second ground coordinate becomes z, while y is the height. The point at -0.95,
  // only 0.05 from the one before it, is missing from the model's stroke below.
  model.Place("AdderGate", {0.0f, -0.5f, 3.0f}, {{"amount", 10}});
  model.Dig({{-2.0f, 1.0f}, {-1.0f, 1.0f}, {0.0f, 1.0f}, {2.0f, 1.0f}}, 2);  // the step too short to add is left out
  model.Save(folder / "model-source.json", folder / "model-level.json");
  EXPECT_EQ(ReadText(folder / "source.json"), ReadText(folder / "model-source.json"));
  EXPECT_EQ(ReadText(folder / "level.json"), ReadText(folder / "model-level.json"));
}

TEST_F(EditorInput, TheSelectedObjectIsMovedTurnedAndDeletedAndCtrlZTakesEachBack) {
  // New objects go to the end, so the old count is the index of the one placed next.
  const size_t objects = editor.objectCount();
  const engine::Json original = editor.source();
  Press(Key::Digit1);
  Drag({{0.0f, 3.0f}});
  Press(Key::M);
  Drag({{0.5f, 3.2f}, {1.0f, 4.0f}, {2.0f, 5.0f}});
  ASSERT_EQ(controls.selected(), objects);
  // The object ends exactly under the pointer. Had it kept the offset of the grab at (0.5, 3.2),
  // it would lie at (1.5, 4.8).
  EXPECT_EQ(editor.level().objects[objects].position, glm::vec3(2.0f, -0.5f, 5.0f));
  Press(Key::E);
  Press(Key::E);
  // Each E turns it by 15 degrees.
  EXPECT_EQ(editor.level().objects[objects].yawDegrees, 30.0f);
  Press(Key::Delete);
  EXPECT_EQ(editor.objectCount(), objects);
  EXPECT_FALSE(controls.selected());

  Drag({{40.0f, 40.0f}});
  EXPECT_EQ(controls.StatusLine(), "move | MultiplierGate | nothing there");
  // One undo for each edit: place, move, two turns and delete. The move is a single entry although
  // its drag passed through several points. The redo that follows therefore brings back just the
  // placement.
  for (int i = 0; i < 5; ++i) WithControl(Key::Z);
  EXPECT_EQ(editor.source(), original);
  WithControl(Key::Y);
  EXPECT_EQ(editor.objectCount(), objects + 1);
  Press(Key::Z);  // without Control, no undo
  EXPECT_EQ(editor.objectCount(), objects + 1);
}

TEST_F(EditorInput, PIsTheProofAFillDragRaisesTheTrenchAndARefusedEditIsShownNotThrown) {
  // A level before this one in the folder: the proof plays it as the second level.
  std::ofstream(folder / "earlier.json") << "{}";
  Press(Key::P);
  // The index counts from 0, and "earlier.json" sorts before "level.json", so the level being
  // edited is number 1.
  EXPECT_EQ(engine::ParseJson(proofs.str())["playIndex"], 1);
  EXPECT_EQ(engine::ParseJson(proofs.str())["solution"]["state"], "LEVELCOMPLETE");
  EXPECT_EQ(controls.StatusLine(), "dig | MultiplierGate | proved");
  Press(Key::D);
  Drag({{0.0f, 3.0f}, {0.0f, 9.0f}});
  Press(Key::F);
  Drag({{0.0f, 3.0f}, {0.0f, 9.0f}});
  // A fill is stored as another stroke in pits, marked by its flag; it does not remove the stroke
  // it covers.
  EXPECT_EQ(editor.source()["pits"].back()["fill"], true);
  Press(Key::D);
  // Taken after the dig and the fill, so the comparison below concerns the refused drag alone.
  const engine::Json before = editor.source();
  Drag({{0.0f, 3.0f}, {0.0f, 300.0f}});  // off the ground
  EXPECT_EQ(editor.source(), before);
  EXPECT_NE(controls.StatusLine().find("lies off the ground"), std::string::npos) << controls.StatusLine();
}

TEST_F(EditorInput, EveryTemplateOfThePaletteIsPlacedByItsDigitAndAClick) {
  size_t placed = editor.objectCount();
  for (int i = 0; i < 9; ++i) {
    // Relies on Digit1 to Digit9 being consecutive values of Key.
    Press(static_cast<Key>(static_cast<int>(Key::Digit1) + i));
    Drag({{0.0f, 3.0f}});
    if (controls.templateName() == "SoldiersParent") {
      // Its values are read before the level's one crowd is counted: they are sound.
      EXPECT_NE(controls.StatusLine().find("needs exactly one \"SoldiersParent\""), std::string::npos) << controls.StatusLine();
      // A refused placement adds nothing, so the expected index must not advance.
      continue;
    }
    EXPECT_EQ(controls.selected(), placed++) << controls.StatusLine();
  }
  EXPECT_EQ(editor.objectCount(), placed);
  EXPECT_EQ(editor.level().objects.back().templateName, "TrenchFloor");
}

TEST_F(EditorInput, PlusAndMinusChangeTheSelectedGatesAmountAndAGroupsMembersShownOnTheStatusLine) {
  const size_t gate = editor.objectCount();
  Press(Key::Digit2);
  Drag({{0.0f, 3.0f}});
  Press(Key::Plus);
  Press(Key::Plus);
  EXPECT_EQ(controls.StatusLine(), "place | AdderGate | object " + std::to_string(gate) + ": amount 12 | amount 11 to 12");
  WithControl(Key::Minus);
  // With Control a step is 10 instead of 1: 12 becomes 2, and the next would give -8, which is
  // refused and leaves 2.
  EXPECT_EQ(editor.level().objects[gate].values["amount"], 2);
  WithControl(Key::Minus);
  EXPECT_EQ(editor.level().objects[gate].values["amount"], 2) << "an amount under 0 is refused";
  EXPECT_NE(controls.StatusLine().find("amount: must be a whole number from 0 to 300"), std::string::npos) << controls.StatusLine();

  Press(Key::Digit4);
  Drag({{0.0f, 8.0f}});
  Press(Key::Plus);
  EXPECT_EQ(controls.StatusLine(), "place | EnemyGroup | object " + std::to_string(gate + 1) + ": enemies 4 | enemies 3 to 4");
  Press(Key::Minus);
  Press(Key::Minus);
  EXPECT_EQ(editor.NumberOf(gate + 1)->value, 2);
  // Two placements, three steps of Plus, one accepted Control step and two of Minus make 8; the
  // refused step is not counted.
  EXPECT_EQ(changes, 8);
  WithControl(Key::Z);
  EXPECT_EQ(editor.NumberOf(gate + 1)->value, 3);

  Press(Key::M);
  Drag({{0.0f, 3.0f}});
  Press(Key::Minus);
  // The click in move mode selects the gate again without changing its amount, so Minus takes it
  // from 2 to 1 and the group stays as it was.
  EXPECT_EQ(editor.NumberOf(gate)->value, 1) << "the gate selected again";
}

// The view moves by a part of its height, so a step looks the same at every zoom; the zoom stops
// where the ground no longer reads.
TEST_F(EditorInput, TheArrowsPanTheViewBothWaysAndPageUpAndPageDownZoomIt) {
  const tc::EditorViewpoint& view = controls.viewpoint();
  const glm::vec2 start = view.focus();
  const float height = view.height();
  Press(Key::Right);
  EXPECT_GT(view.focus().x, start.x);
  // The step is measured rather than written down, so the test holds if the pan fraction changes.
  const float step = view.focus().x - start.x;
  Press(Key::Left);
  Press(Key::Left);
  EXPECT_FLOAT_EQ(view.focus().x, start.x - step);
  Press(Key::Up);
  Press(Key::W);
  Press(Key::Down);
  // Up and W add a step each and Down takes one away. This also requires vertical steps to equal
  // horizontal ones and W to act as Up does.
  EXPECT_FLOAT_EQ(view.focus().y, start.y + step);
  WithControl(Key::S);  // saves, and leaves the view
  EXPECT_FLOAT_EQ(view.focus().y, start.y + step);

  Press(Key::PageDown);
  EXPECT_GT(view.height(), height);
  Press(Key::Right);
  // The focus stood one step left of the start, so the bracket removes that and leaves the length
  // of the new step.
  EXPECT_GT(view.focus().x - (start.x - step), step * 1.1f) << "a step is larger from higher up";
  // Thirty presses are meant to run past the limit, where the height must rest exactly on the
  // bound.
  for (int i = 0; i < 30; ++i) Press(Key::PageDown);
  EXPECT_EQ(view.height(), tc::EditorViewpoint::kHighest);
  for (int i = 0; i < 30; ++i) Press(Key::PageUp);
  EXPECT_EQ(view.height(), tc::EditorViewpoint::kLowest);
  // The camera stands behind and above the focus, at the height.
  EXPECT_EQ(view.CameraPosition().y, tc::EditorViewpoint::kLowest);
  EXPECT_LT(view.CameraPosition().z, view.focus().y);
  EXPECT_EQ(changes, 0) << "the view is no edit";
}

// A source inside a "source" folder builds into that folder's parent under the same name. An
// explicit out path is used as given, and with neither there is no destination, so the call
// throws.
TEST(EditorFiles, TheBuiltLevelGoesWhereTheLevelToolPutsItOrToOut) {
  const tc::EditorFiles shipped = tc::EditorFilesFor({.source = "assets/levels/source/level07.json"});
  EXPECT_EQ(shipped.level, fs::path("assets/levels/level07.json"));
  EXPECT_EQ(tc::EditorFilesFor({.source = "a/my.json", .out = "b/built.json"}).level, fs::path("b/built.json"));
  EXPECT_THROW(tc::EditorFilesFor({.source = "a/my.json"}), std::runtime_error);
}

}  // namespace
