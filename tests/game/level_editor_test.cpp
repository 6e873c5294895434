#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/editor/level_editor.h"
#include "support/writes_fail.h"
#include "terrain/terrain_layout.h"

namespace {

namespace fs = std::filesystem;

fs::path FirstSource() { return fs::path(TC_ASSETS_DIR) / "levels" / "source" / "level01.json"; }

// The saved ground, bit for bit: every grid's four arrays.
bool SameTerrain(const tc::TerrainGeneratorData& a, const tc::TerrainGeneratorData& b) {
  // Equal grid counts are settled first, because the loop below uses a's indices on b as well.
  if (!(a.terrainSettings == b.terrainSettings) || a.meshGridsDatas.size() != b.meshGridsDatas.size()) return false;
  const auto same = [](const auto& x, const auto& y) {
    // The sizes are compared first so that memcmp reads within both arrays. Comparing bytes is
    // stricter than comparing floats, as 0.0 and -0.0 count as different.
    return x->size() == y->size() && std::memcmp(x->data(), y->data(), x->size() * sizeof((*x)[0])) == 0;
  };
  for (size_t i = 0; i < a.meshGridsDatas.size(); ++i) {
    const tc::MeshGridData &p = a.meshGridsDatas[i], &q = b.meshGridsDatas[i];
    if (!same(p.map, q.map) || !same(p.xPercents, q.xPercents) || !same(p.yPercents, q.yPercents) ||
        !same(p.metaPercents, q.metaPercents))
      return false;
  }
  return true;
}

class LevelEditing : public testing::Test {
 protected:
  // The process id gives each test process its own folder, so that one does not delete another's
  // files when it finishes.
  LevelEditing() : folder(fs::temp_directory_path() / ("tc_editor_" + std::to_string(getpid()))) {
    fs::create_directories(folder);
  }
  ~LevelEditing() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(LevelEditing, AGatePlacedAndAPitDugAreSavedAndLoadAgainAsTheSameLevel) {
  tc::LevelEditor editor = tc::LevelEditor::Open(FirstSource());
  // Place returns the new object's index, which later calls and the saved file's object list both
  // use.
  const size_t gate = editor.Place("AdderGate", {0.0f, -0.5f, 3.0f}, {{"amount", 10}});
  editor.Dig({{-2.0f, 1.0f}, {2.0f, 1.0f}}, 2);
  EXPECT_TRUE(tc::TerrainLayout::IsOpenAt(*editor.level().terrain, {2.0f, 1.0f}));
  // Saves both forms: the source, which the editor can open again, and the built level, which the
  // game loads. The checks below follow each of them back.
  editor.Save(folder / "source.json", folder / "level.json");

  const tc::LevelEditor reopened = tc::LevelEditor::Open(folder / "source.json");
  EXPECT_EQ(reopened.source(), editor.source());
  EXPECT_EQ(tc::LevelToJson(reopened.level()), tc::LevelToJson(editor.level()));
  const tc::LevelDefinition saved = tc::LoadLevelFile(folder / "level.json");
  EXPECT_TRUE(SameTerrain(*saved.terrain, *editor.level().terrain));
  // Makes sure the index exists before the saved object is read through it.
  ASSERT_GT(saved.objects.size(), gate);
  EXPECT_EQ(saved.objects[gate].templateName, "AdderGate");
  EXPECT_EQ(saved.objects[gate].values["amount"], 10);
}

// A save that cannot be written (a full disk) throws and leaves both files as the last save left
// them, never truncated.
TEST_F(LevelEditing, AFailedSaveLeavesTheSourceAndTheLevelAsTheyWere) {
  tc::LevelEditor editor = tc::LevelEditor::Open(FirstSource());
  editor.Save(folder / "source.json", folder / "level.json");
  const auto text = [&](const char* name) {
    std::ifstream in(folder / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string source = text("source.json"), level = text("level.json");
  editor.Place("AdderGate", {0.0f, -0.5f, 3.0f}, {{"amount", 10}});
  {
    testing_support::WritesFail full;
    EXPECT_THROW(editor.Save(folder / "source.json", folder / "level.json"), tc::LevelFileError);
  }
  EXPECT_EQ(text("source.json"), source);
  EXPECT_EQ(text("level.json"), level);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "a temporary file is left";
  tc::LoadLevelFile(folder / "level.json");
}

// What the editor keeps when it ends: only edits that are not saved count, an edit undone is none,
// and keeping them writes the source as it stands without saving it.
TEST_F(LevelEditing, EditsAreUnsavedUntilSavedOrUndoneAndKeepingThemWritesTheSourceAlone) {
  tc::LevelEditor editor = tc::LevelEditor::Open(FirstSource());
  EXPECT_FALSE(editor.HasUnsavedEdits());
  editor.Place("AdderGate", {0.0f, -0.5f, 3.0f}, {{"amount", 10}});
  EXPECT_TRUE(editor.HasUnsavedEdits());
  editor.Undo();
  EXPECT_FALSE(editor.HasUnsavedEdits());
  editor.Redo();
  editor.KeepUnsaved(folder / "source.json.unsaved");
  EXPECT_TRUE(editor.HasUnsavedEdits());
  EXPECT_EQ(tc::LevelEditor::Open(folder / "source.json.unsaved").source(), editor.source());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  editor.Save(folder / "source.json", folder / "level.json");
  EXPECT_FALSE(editor.HasUnsavedEdits());
  editor.Undo();
  EXPECT_TRUE(editor.HasUnsavedEdits()) << "undone past the save";
}

TEST_F(LevelEditing, EveryEditIsUndoneAndRedoneAndARefusedEditChangesNothing) {
  tc::LevelEditor editor = tc::LevelEditor::Open(FirstSource());
  const engine::Json original = editor.source();
  const size_t objects = editor.objectCount();
  const size_t gate = editor.Place("SubtractorGate", {0.0f, -0.5f, 3.0f}, {{"amount", 4}});
  editor.Move(gate, {1.0f, -0.5f, 4.0f});
  editor.Rotate(gate, 90.0f);
  editor.SetValues(gate, {{"amount", 6}});
  EXPECT_EQ(editor.level().objects[gate].position, glm::vec3(1.0f, -0.5f, 4.0f));
  EXPECT_EQ(editor.level().objects[gate].yawDegrees, 90.0f);
  EXPECT_EQ(editor.level().objects[gate].values["amount"], 6);

  // The state after four edits, kept to compare with after the refused edits and again after the
  // redos.
  const engine::Json edited = editor.source();
  EXPECT_THROW(editor.Place("Dragon", {0.0f, 0.0f, 0.0f}), tc::LevelFileError);
  EXPECT_THROW(editor.SetValues(gate, {{"amount", -1}}), tc::LevelFileError);
  // With the gate placed, the last valid index equals objects, so objects + 5 lies past the end.
  EXPECT_THROW(editor.Move(objects + 5, {0.0f, 0.0f, 0.0f}), tc::LevelFileError);
  EXPECT_EQ(editor.source(), edited);

  editor.Delete(gate);
  EXPECT_EQ(editor.objectCount(), objects);
  // Place, Move, Rotate, SetValues and Delete make five steps. Arriving exactly at the original
  // also shows that the three refused edits left nothing in the history.
  for (int i = 0; i < 5; ++i) editor.Undo();
  EXPECT_EQ(editor.source(), original);
  EXPECT_FALSE(editor.CanUndo());
  // Four redos stop just before the Delete, so the gate is back and one redo is still waiting.
  // That makes the CanRedo check below meaningful.
  for (int i = 0; i < 4; ++i) editor.Redo();
  EXPECT_EQ(editor.source(), edited);
  EXPECT_EQ(editor.level().objects[gate].values["amount"], 6);
  editor.Dig({{0.0f, 1.0f}, {1.0f, 1.0f}}, 2);
  EXPECT_FALSE(editor.CanRedo()) << "a new edit ends the redo history";
}

TEST_F(LevelEditing, ARecordedSolutionIsProvedAsTheLevelToolProvesIt) {
  tc::LevelEditor editor = tc::LevelEditor::Open(FirstSource());
  // The untouched level has to pass first, otherwise the failure below would say nothing about the
  // new solution.
  EXPECT_TRUE(editor.Prove(0).ok) << engine::JsonText(editor.Prove(0).report);
  editor.RecordSolution({{{0.0f, -1.5f}, {0.0f, 4.0f}}}, 30.0f);
  const tc::LevelProof proof = editor.Prove(0);
  EXPECT_FALSE(proof.ok) << "a trench that stops short of the enemies wins nothing";
  // The play ran out of time while still going, which is a different end from LEVELCOMPLETE.
  EXPECT_EQ(proof.report["solution"]["state"], "GAME");
}

// Filling the stroke just dug gives back the ground's cells exactly (the same solid and open
// cells, the older pits' included) and its field up to the rounding of adding and taking away
// the same blobs; the rim crossings between equal-valued cells are not compared, having no rim.
TEST_F(LevelEditing, FillingTheStrokeJustDugGivesBackTheGround) {
  tc::LevelEditor editor = tc::LevelEditor::Open(FirstSource());
  const tc::TerrainGeneratorData before = *editor.level().terrain;
  const std::vector<glm::vec2> stroke = {{0.0f, 3.0f}, {0.5f, 9.0f}};
  editor.Dig(stroke, 2);
  // Halfway along the stroke, at z = 6, its middle is at x = 0.25, so this point lies well inside
  // the trench. The check proves that there is something to fill.
  ASSERT_TRUE(tc::TerrainLayout::IsOpenAt(*editor.level().terrain, {0.2f, 6.0f}));
  editor.Fill(stroke, 2);
  const tc::TerrainGeneratorData& after = *editor.level().terrain;
  EXPECT_FALSE(tc::TerrainLayout::IsOpenAt(after, {0.2f, 6.0f}));
  EXPECT_TRUE(tc::TerrainLayout::IsOpenAt(after, {0.0f, 20.0f})) << "the older pit stays open";
  ASSERT_EQ(after.meshGridsDatas.size(), before.meshGridsDatas.size());
  for (size_t g = 0; g < before.meshGridsDatas.size(); ++g) {
    EXPECT_EQ(*after.meshGridsDatas[g].map, *before.meshGridsDatas[g].map) << "grid " << g;
    const std::vector<float>& field = *after.meshGridsDatas[g].metaPercents;
    const std::vector<float>& original = *before.meshGridsDatas[g].metaPercents;
    // The tolerance grows with the value: 0.0001 at 0 and 0.0011 at 100, because rounding errors
    // grow with the size of the sums.
    for (size_t i = 0; i < field.size(); ++i) ASSERT_NEAR(field[i], original[i], 1e-4f + 1e-5f * original[i]) << g << ":" << i;
  }
  // Takes back the Fill alone, as Dig and Fill are separate steps.
  editor.Undo();
  EXPECT_TRUE(tc::TerrainLayout::IsOpenAt(*editor.level().terrain, {0.2f, 6.0f})) << "undo brings the dig back";
}

// The numbers an author turns: a gate's amount within what a level file takes, an enemy group's
// and a crowd's members added at free places and taken away last first; each change undone.
TEST_F(LevelEditing, AGatesAmountAndAGroupsMembersChangeWithinTheLevelsRules) {
  tc::LevelEditor editor = tc::LevelEditor::Open(FirstSource());
  // One below the limit of 300, so the first step up reaches it and the second must be refused.
  const size_t gate = editor.Place("AdderGate", {0.0f, -0.5f, 3.0f}, {{"amount", 299}});
  editor.ChangeNumber(gate, 1);
  EXPECT_EQ(editor.level().objects[gate].values["amount"], 300);
  EXPECT_THROW(editor.ChangeNumber(gate, 1), tc::LevelFileError) << "past the crowd's limit";
  // Goes from 300 straight to 0, the lowest amount, so one more step down has to be refused.
  editor.ChangeNumber(gate, -300);
  EXPECT_EQ(editor.NumberOf(gate)->value, 0);
  EXPECT_THROW(editor.ChangeNumber(gate, -1), tc::LevelFileError);

  size_t guards = 0;
  while (editor.source()["objects"][guards]["template"] != "EnemyGroup") ++guards;
  ASSERT_EQ(editor.NumberOf(guards)->field, "enemies");
  ASSERT_EQ(editor.NumberOf(guards)->value, 3);  // at x -2.4, 0 and 2.4
  // A copy, because the source changes below and has to be compared with this state after the
  // undos.
  const engine::Json before = editor.source();
  editor.ChangeNumber(guards, 3);
  const engine::Json& enemies = editor.source()["objects"][guards]["values"]["enemies"];
  ASSERT_EQ(enemies.size(), 6u);
  // The free places nearest the middle, the row across it first.
  EXPECT_EQ(enemies[3], engine::Json::parse("[-0.8, 0, 0]"));
  // The middle is taken by the guard at x = 0, so the nearest places are 0.8 away from it: first
  // left and right in the row, then z = -0.8.
  EXPECT_EQ(enemies[4], engine::Json::parse("[0.8, 0, 0]"));
  EXPECT_EQ(enemies[5], engine::Json::parse("[0, 0, -0.8]"));
  EXPECT_EQ(editor.level().objects[guards].values["enemies"].size(), 6u);
  editor.ChangeNumber(guards, -1);
  // Of the six members the one at z = -0.8 came last and goes first, which leaves 0.8, 0, 0 at the
  // end.
  EXPECT_EQ(editor.source()["objects"][guards]["values"]["enemies"].back(), engine::Json::parse("[0.8, 0, 0]"));
  // Adding three members is one step and removing one is another, so two undos are enough.
  editor.Undo();
  editor.Undo();
  EXPECT_EQ(editor.source(), before);

  editor.ChangeNumber(guards, -3);
  EXPECT_EQ(editor.NumberOf(guards)->value, 0);
  const engine::Json empty = editor.source();
  EXPECT_THROW(editor.ChangeNumber(guards, -1), tc::LevelFileError);
  // The group is empty here, so the 301 new members alone break the limit, and the check below
  // shows that none of them was added.
  EXPECT_THROW(editor.ChangeNumber(guards, 301), tc::LevelFileError) << "more than a group may hold";
  EXPECT_EQ(editor.source(), empty);

  size_t crowd = 0;
  while (editor.source()["objects"][crowd]["template"] != "SoldiersParent") ++crowd;
  editor.ChangeNumber(crowd, 100);
  std::vector<glm::vec3> soldiers;
  for (const auto& p : editor.source()["objects"][crowd]["values"]["soldiers"])
    soldiers.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  // The crowd starts with 5 soldiers, and the 100 new ones must all have found a place.
  ASSERT_EQ(soldiers.size(), 105u);
  // Compares each pair once, 105 * 104 / 2 = 5460 in all, so a new soldier is checked against the
  // old ones and against the other new ones.
  for (size_t i = 0; i < soldiers.size(); ++i)
    for (size_t j = i + 1; j < soldiers.size(); ++j)
      ASSERT_GT(glm::distance(soldiers[i], soldiers[j]), 0.3f) << i << " stands on " << j;

  size_t castle = 0;
  while (editor.source()["objects"][castle]["template"] != "Castle") ++castle;
  // A castle has no number to turn, so NumberOf returns nothing and a change is refused instead of
  // being ignored.
  EXPECT_FALSE(editor.NumberOf(castle));
  EXPECT_THROW(editor.ChangeNumber(castle, 1), tc::LevelFileError);
}

}  // namespace
