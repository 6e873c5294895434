#include "game/editor/level_editor.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/level_builder.h"
#include "game/level_objects.h"

namespace tc {
namespace {

// The shortest decimal that reads back as the same float: 0.65f is written 0.65, not as the
// double nearest to the float (0.6499999761581421).
double Decimal(float value) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::strtod(std::string(text.data(), written.ptr).c_str(), nullptr);
}

engine::Json Points(const std::vector<glm::vec2>& points) {
  engine::Json list = engine::Json::array();
  for (glm::vec2 p : points) list.push_back({Decimal(p.x), Decimal(p.y)});
  return list;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw LevelFileError(file.string() + ": cannot be written");
}

}  // namespace

LevelEditor::LevelEditor(engine::Json source, std::string name)
    : name_(std::move(name)), source_(std::move(source)), level_(BuildLevel(source_, name_)) {}

LevelEditor LevelEditor::Open(const std::filesystem::path& sourceFile) {
  std::ifstream in(sourceFile, std::ios::binary);
  if (!in) throw LevelFileError(sourceFile.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return LevelEditor(engine::ParseJson(text.str()), sourceFile.string());
  } catch (const engine::JsonError& e) {
    throw LevelFileError(sourceFile.string() + ": not JSON (" + e.what() + ")");
  }
}

std::vector<std::string> LevelEditor::Palette() { return LevelObjectTemplateNames(); }

engine::Json& LevelEditor::Object(size_t index) {
  engine::Json& objects = source_["objects"];
  if (index >= objects.size())
    throw LevelFileError(name_ + ": objects[" + std::to_string(index) + "]: no such object");
  return objects[index];
}

template <class Change>
void LevelEditor::Edit(Change&& change) {
  engine::Json before = source_;
  try {
    change();
    level_ = BuildLevel(source_, name_);
  } catch (...) {
    source_ = std::move(before);
    throw;
  }
  undo_.push_back(std::move(before));
  redo_.clear();
}

void LevelEditor::Dig(const std::vector<glm::vec2>& stroke, int radius) { AddPit(stroke, radius, false); }

void LevelEditor::Fill(const std::vector<glm::vec2>& stroke, int radius) { AddPit(stroke, radius, true); }

void LevelEditor::AddPit(const std::vector<glm::vec2>& stroke, int radius, bool fill) {
  Edit([&] {
    if (!source_.contains("pits")) source_["pits"] = engine::Json::array();
    engine::Json pit = {{"stroke", Points(stroke)}, {"radius", radius}};
    if (fill) pit["fill"] = true;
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
  return objectCount() - 1;
}

void LevelEditor::Move(size_t object, glm::vec3 position) {
  Edit([&] { Object(object)["position"] = {Decimal(position.x), Decimal(position.y), Decimal(position.z)}; });
}

void LevelEditor::Rotate(size_t object, float yawDegrees) { Edit([&] { Object(object)["yaw"] = yawDegrees; }); }

void LevelEditor::SetValues(size_t object, const engine::Json& values) { Edit([&] { Object(object)["values"] = values; }); }

void LevelEditor::Delete(size_t object) {
  Edit([&] {
    Object(object);  // names a missing object
    source_["objects"].erase(object);
  });
}

void LevelEditor::RecordSolution(const std::vector<SolutionStroke>& strokes, float seconds) {
  Edit([&] {
    engine::Json list = engine::Json::array();
    for (const SolutionStroke& stroke : strokes) list.push_back(Points(stroke));
    source_["solution"] = {{"strokes", list}, {"seconds", seconds}};
  });
}

void LevelEditor::Undo() {
  if (undo_.empty()) return;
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

void LevelEditor::Save(const std::filesystem::path& sourceFile, const std::filesystem::path& levelFile) const {
  WriteFile(sourceFile, source_.dump(1) + "\n");
  WriteFile(levelFile, LevelToJson(level_).dump(1) + "\n");
}

}  // namespace tc
