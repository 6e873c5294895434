#include "game/editor/level_editor.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "game/editor/group_members.h"
#include "game/level_builder.h"
#include "game/level_objects.h"
#include "game/templates/enemy_template.h"
#include "game/templates/soldiers_parent_template.h"
#include "platform/core/number_text.h"

namespace tc {
namespace {

// The shortest decimal that reads back as the same float: 0.65f is written 0.65, not as the
// double nearest to the float (0.6499999761581421).
double Decimal(float value) {
  return std::strtod(engine::ShortestText(value).c_str(), nullptr);
}

engine::Json Points(const std::vector<glm::vec2>& points) {
  engine::Json list = engine::Json::array();
  for (glm::vec2 p : points) list.push_back({Decimal(p.x), Decimal(p.y)});
  return list;
}

// The field listing a group's members, and how far apart its new members stand (as the shipped
// levels space their guards and soldiers).
struct MemberList {
  const char* templateName;
  const char* field;
  float spacing;
};
constexpr std::array<MemberList, 2> kMemberLists{{
    {kEnemyGroupTemplate, "enemies", 0.8f},
    {kSoldiersParentTemplate, "soldiers", 0.45f},
}};

// Gives nullptr for a template without a member list, which callers take to mean that there are no
// members to count.
const MemberList* MemberListOf(const engine::Json& object) {
  for (const MemberList& list : kMemberLists)
    if (object.value("template", "") == list.templateName) return &list;
  return nullptr;
}

}  // namespace

LevelEditor::LevelEditor(engine::Json source, std::string name)
    : name_(std::move(name)), source_(std::move(source)), saved_(source_), level_(BuildLevel(source_, name_)) {}

LevelEditor LevelEditor::Open(const std::filesystem::path& sourceFile) {
  std::ifstream in(sourceFile, std::ios::binary);
  if (!in) throw LevelFileError(sourceFile.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // A parse error is rethrown as LevelFileError with the file's name, the same type as for a file
  // that cannot be opened.
  try {
    return LevelEditor(engine::ParseJson(text.str()), sourceFile.string());
  } catch (const engine::JsonError& e) {
    throw LevelFileError(sourceFile.string() + ": not JSON (" + e.what() + ")");
  }
}

std::vector<std::string> LevelEditor::Palette() { return LevelObjectTemplateNames(); }

engine::Json& LevelEditor::Object(size_t index) {
  // Reuses the bounds check of the const overload. Casting const away is valid because this
  // overload runs on a non-const editor.
  return const_cast<engine::Json&>(std::as_const(*this).Object(index));
}

const engine::Json& LevelEditor::Object(size_t index) const {
  const engine::Json& objects = source_["objects"];
  if (index >= objects.size())
    throw LevelFileError(name_ + ": objects[" + std::to_string(index) + "]: no such object");
  return objects[index];
}

template <class Change>
void LevelEditor::Edit(Change&& change) {
  // A full copy of the source is taken first, so a change may fail halfway and still be undone as
  // a whole. The level is assigned after BuildLevel has returned, so when the build throws, the
  // old level still matches the restored source. The history is touched last, which keeps a
  // refused edit out of it.
  engine::Json before = source_;
  try {
    change();
    level_ = BuildLevel(source_, name_);
  } catch (...) {
    source_ = std::move(before);
    throw;
  }
  undo_.push_back(std::move(before));
  // The undone sources no longer follow from the new one, so they cannot be redone after a fresh
  // edit.
  redo_.clear();
}

void LevelEditor::Dig(const std::vector<glm::vec2>& stroke, int radius) { AddPit(stroke, radius, false); }

void LevelEditor::Fill(const std::vector<glm::vec2>& stroke, int radius) { AddPit(stroke, radius, true); }

void LevelEditor::AddPit(const std::vector<glm::vec2>& stroke, int radius, bool fill) {
  Edit([&] {
    if (!source_.contains("pits")) source_["pits"] = engine::Json::array();
    engine::Json pit = {{"stroke", Points(stroke)}, {"radius", radius}};
    if (fill) pit["fill"] = true;
    // Pits are appended in the order they are drawn, digs and fills in one list; a fill differs
    // from a dig by its flag alone.
    source_["pits"].push_back(std::move(pit));
  });
}

size_t LevelEditor::Place(const std::string& templateName, glm::vec3 position, const engine::Json& values) {
  Edit([&] {
    engine::Json object = {{"template", templateName},
                           {"position", {Decimal(position.x), Decimal(position.y), Decimal(position.z)}}};
    if (!values.empty()) object["values"] = values;
    source_["objects"].push_back(object);
  });
  // The new object was appended last, so its index is the count less one.
  return objectCount() - 1;
}

void LevelEditor::Move(size_t object, glm::vec3 position) {
  Edit([&] { Object(object)["position"] = {Decimal(position.x), Decimal(position.y), Decimal(position.z)}; });
}

void LevelEditor::Rotate(size_t object, float yawDegrees) { Edit([&] { Object(object)["yaw"] = yawDegrees; }); }

void LevelEditor::SetValues(size_t object, const engine::Json& values) { Edit([&] { Object(object)["values"] = values; }); }

void LevelEditor::Delete(size_t object) {
  Edit([&] {
    // Throws for an index out of range before erase is reached. Objects after the erased one move
    // down by one, so indices held elsewhere go stale.
    Object(object);  // names a missing object
    source_["objects"].erase(object);
  });
}

std::optional<LevelEditor::Number> LevelEditor::NumberOf(size_t object) const {
  const engine::Json& o = Object(object);
  // An object without values is read as having an empty set. An amount takes precedence over a
  // member list, and a group whose list is absent counts as 0 members.
  const engine::Json values = o.value("values", engine::Json::object());
  if (values.contains("amount")) return Number{"amount", values["amount"].get<int>()};
  const MemberList* members = MemberListOf(o);
  if (!members) return std::nullopt;
  return Number{members->field, static_cast<int>(values.value(members->field, engine::Json::array()).size())};
}

void LevelEditor::ChangeNumber(size_t object, int by) {
  const std::optional<Number> number = NumberOf(object);
  const std::string where = name_ + ": objects[" + std::to_string(object) + "]";
  if (!number) throw LevelFileError(where + ": a " + Object(object).value("template", "") + " has no number to change");
  Edit([&] {
    // Indexing creates the values entry when the object has none; if the edit is refused later,
    // Edit removes it again with the rest.
    engine::Json& values = Object(object)["values"];
    if (number->field == "amount") {
      values["amount"] = number->value + by;  // the build refuses an amount out of range
      return;
    }
    const MemberList& list = *MemberListOf(Object(object));
    engine::Json& points = values[list.field];
    if (points.is_null()) points = engine::Json::array();
    // Taking away more than there are is refused outright: three enemies with -10 throws and keeps
    // all three, while -3 leaves an empty group.
    if (by < 0 && static_cast<int>(points.size()) < -by)
      throw LevelFileError(where + ".values." + list.field + ": " + std::to_string(points.size()) + " left, cannot take away " +
                           std::to_string(-by));
    // The sign of by decides which of the two loops runs. Removal takes the members from the end,
    // the latest added first.
    for (int i = 0; i > by; --i) points.erase(points.size() - 1);
    for (int i = 0; i < by; ++i) {
      // Collected anew for each added member, so the next place takes account of the one just
      // added. For enemies at x 0, -0.8 and 0.8 on the middle row, the fourth goes to x 0, z -0.8.
      std::vector<glm::vec2> taken;
      for (const engine::Json& p : points) taken.emplace_back(p[0].get<float>(), p[2].get<float>());
      const glm::vec2 place = NextMemberPlace(taken, list.spacing);
      points.push_back({Decimal(place.x), 0, Decimal(place.y)});
    }
  });
}

void LevelEditor::RecordSolution(const std::vector<SolutionStroke>& strokes, float seconds) {
  Edit([&] {
    engine::Json list = engine::Json::array();
    for (const SolutionStroke& stroke : strokes) list.push_back(Points(stroke));
    // Replaces any earlier solution as a whole, strokes and seconds together.
    source_["solution"] = {{"strokes", list}, {"seconds", seconds}};
  });
}

void LevelEditor::Undo() {
  if (undo_.empty()) return;
  // Works on the stacks directly instead of through Edit, which would clear the redo list. The
  // current source has to be stored before it is overwritten.
  redo_.push_back(source_);
  source_ = std::move(undo_.back());
  undo_.pop_back();
  level_ = BuildLevel(source_, name_);
}

void LevelEditor::Redo() {
  if (redo_.empty()) return;
  undo_.push_back(source_);
  source_ = std::move(redo_.back());
  redo_.pop_back();
  level_ = BuildLevel(source_, name_);
}

LevelProof LevelEditor::Prove(int playIndex) const { return ProveLevel(level_, playIndex); }

void LevelEditor::Save(const std::filesystem::path& sourceFile, const std::filesystem::path& levelFile) {
  // The built level only once its source is safe: a level can be built again from its source.
  ReplaceAuthoredFile(sourceFile, source_.dump(1) + "\n");
  saved_ = source_;
  ReplaceAuthoredFile(levelFile, LevelToJson(level_).dump(1) + "\n");
}

void LevelEditor::KeepUnsaved(const std::filesystem::path& file) const { ReplaceAuthoredFile(file, source_.dump(1) + "\n"); }

}  // namespace tc
