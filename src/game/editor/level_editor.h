#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/level_file.h"
#include "game/level_proof.h"
#include "platform/core/json.h"
#include "platform/core/math.h"

namespace tc {

// The level author's model of one level source: every edit changes the source (the pits dug in
// advance, the placed objects, the solution) and rebuilds the level from it as the level tool
// does, so what the author sees is what a build gives. An edit the level could not take (a bad
// value, a template no level places) is refused with LevelFileError and changes nothing. Every
// edit can be undone and redone. The window's editor drives this model.
class LevelEditor {
 public:
  // Starts from a source (the level tool's JSON); `name` names it in errors.
  LevelEditor(engine::Json source, std::string name);
  // Opens a source file. Throws LevelFileError naming the file.
  static LevelEditor Open(const std::filesystem::path& sourceFile);

  // The templates a level can place, for the palette.
  static std::vector<std::string> Palette();

  const engine::Json& source() const { return source_; }
  const LevelDefinition& level() const { return level_; }
  size_t objectCount() const { return source_["objects"].size(); }

  // Digs a pit along the (x, z) stroke with the radius in cells.
  void Dig(const std::vector<glm::vec2>& stroke, int radius);
  // Raises the ground back along the stroke: the inverse of Dig.
  void Fill(const std::vector<glm::vec2>& stroke, int radius);
  // Places a template of the palette with its level values; returns the new object's index.
  size_t Place(const std::string& templateName, glm::vec3 position, const engine::Json& values = engine::Json::object());
  void Move(size_t object, glm::vec3 position);
  void Rotate(size_t object, float yawDegrees);
  // New level values (a gate's amount, a group's enemies and whether it counts for the win, ...).
  void SetValues(size_t object, const engine::Json& values);
  void Delete(size_t object);

  // The number an author turns up and down on an object: a gate's "amount", an enemy group's
  // "enemies" or a crowd's "soldiers" (how many members it has).
  struct Number {
    std::string field;
    int value = 0;
  };
  // None for the objects without one (castle, tower, grounds).
  std::optional<Number> NumberOf(size_t object) const;
  // Changes that number by `by` within the rules every level is built and checked by (a gate's
  // amount from 0 to the crowd's limit, a group's members up to its limit): a new member stands
  // at the free place nearest the group's middle, and the last one added is the first to go.
  void ChangeNumber(size_t object, int by);
  // The strokes the author dug while playing the level, and the star time.
  void RecordSolution(const std::vector<SolutionStroke>& strokes, float seconds);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void Undo();
  void Redo();

  // Plays the built level headless as trenchcrowd-levels prove does, at its play index.
  LevelProof Prove(int playIndex) const;
  // Writes the source and the built level file. Throws LevelFileError naming the file.
  void Save(const std::filesystem::path& sourceFile, const std::filesystem::path& levelFile);
  // Whether the source differs from the one opened or last saved (undoing back to it counts as
  // no edit).
  bool HasUnsavedEdits() const { return source_ != saved_; }
  // Writes the source as it stands to a file of its own, to keep edits that were not saved; they
  // stay unsaved. Throws LevelFileError naming the file.
  void KeepUnsaved(const std::filesystem::path& file) const;

 private:
  engine::Json& Object(size_t index);
  const engine::Json& Object(size_t index) const;
  void AddPit(const std::vector<glm::vec2>& stroke, int radius, bool fill);
  // Applies the change to a copy of the source, rebuilds, and keeps both only if the build takes it.
  template <class Change>
  void Edit(Change&& change);

  std::string name_;
  engine::Json source_;
  engine::Json saved_;  // the source as its file holds it
  LevelDefinition level_;
  std::vector<engine::Json> undo_;
  std::vector<engine::Json> redo_;
};

}  // namespace tc
