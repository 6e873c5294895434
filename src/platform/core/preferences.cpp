/*
 * Keeps integers and floats by key in one map, values_, and mirrors them to a JSON file when there
 * is one. Construction loads the file, and both loaded and set values pass through Kept, which
 * fits them to their key's range. Setters only mark the store dirty; SaveIfChanged and Flush go
 * through Write, which builds the text and swaps it in by way of a temporary file. When file_ is
 * empty, the store works the same in memory, and writing reports success without doing anything.
 */
#include "platform/core/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>


#include "platform/core/json.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// Writes the whole text to a new file and, when asked, syncs it before it replaces anything.
bool WriteFileAtomically(const std::filesystem::path& target, const std::string& text, bool sync,
                         std::string& error) {
  // The temporary file sits beside the target, so both are on one filesystem, which rename needs
  // to replace one with the other in a single step.
  const std::filesystem::path temp = target.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  size_t written = 0;
  // write may take fewer bytes than offered, so the loop goes on from where the last call stopped.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      // The message is built before close and unlink, since either may change errno.
      error = "cannot write " + temp.string() + ": " + std::generic_category().message(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The data is synced before the rename, so that after a power cut the final name does not refer
  // to contents that never reached storage.
  if (sync && ::fsync(fd) != 0) {
    error = "cannot sync " + temp.string() + ": " + std::generic_category().message(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  ::close(fd);
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    error = "cannot replace " + target.string() + ": " + std::generic_category().message(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (sync) {
    // The rename itself is only durable once the folder is synced.
    const int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return true;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, std::vector<PreferenceRange> ranges)
    : file_(std::move(file)), ranges_(std::move(ranges)) {
  std::error_code ec;
  // The error_code form does not throw; a path that does not exist yet counts as no folder and
  // goes on to Load.
  if (std::filesystem::is_directory(*file_, ec)) {
    LogError("preferences: " + file_->string() + " is a folder, not a store file; progress is kept in memory only");
    file_.reset();
    return;
  }
  Load();
}

// Runs from the constructor and leaves dirty_ false, so a value corrected here reaches the file
// with the next change or Flush.
void Preferences::Load() {
  std::ifstream in(*file_, std::ios::binary);
  if (!in) return;  // a fresh install: every key is absent
  std::stringstream text;
  text << in.rdbuf();
  Json json;
  try {
    json = ParseJson(text.str());
  } catch (const JsonError& e) {
    SetAside(std::string("is damaged (") + e.what() + ")");
    return;
  }
  // Text such as [1, 2] parses without an error but has no named sections, so it is set aside like
  // broken text.
  if (!json.is_object()) {
    SetAside("is damaged (not a JSON object)");
    return;
  }
  for (const auto& [name, section] : json.items()) {
    if (name == "ints" || name == "floats") LoadSection(section, name.c_str(), name == "floats");
    else LogWarning("preferences: " + file_->string() + ": unknown section \"" + name + "\" ignored");
  }
}

// One section's values: each of the right kind is kept (within its key's range), any other is
// dropped with one line naming the key, so that key reads its default.
void Preferences::LoadSection(const Json& section, const char* name, bool floats) {
  const std::string where = "preferences: " + file_->string() + ": ";
  if (!section.is_object()) {
    LogError(where + "section \"" + name + "\" is not an object; its values are dropped");
    return;
  }
  for (const auto& [key, value] : section.items()) {
    const std::string shown = JsonPreview(value);
    std::optional<Value> read;
    // The size is tested before narrowing: 1e39 fits a double but not a float (about 3.4e38 at
    // most), so it stays unread and is dropped below. Whole numbers are accepted as floats too.
    if (floats && value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
      read = value.get<float>();
    } else if (!floats && value.is_number_integer()) {
      // Whole numbers beyond 32 bits take the nearest 32-bit value.
      const double number = value.is_number_unsigned() ? static_cast<double>(value.get<std::uint64_t>())
                                                       : static_cast<double>(value.get<std::int64_t>());
      // A double holds each 32-bit integer exactly, so in-range values come through unchanged;
      // 3000000000 becomes 2147483647 and is logged.
      const double kept = std::clamp(number, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max()));
      if (kept != number) LogWarning(where + "\"" + key + "\" was " + shown + ", beyond 32 bits; using " + std::to_string(static_cast<int>(kept)));
      read = static_cast<int>(kept);
    }
    if (!read) {
      LogWarning(where + "\"" + key + "\" holds " + shown + ", not " + (floats ? "a 32-bit number" : "a whole number") +
                 "; it takes its default");
      continue;
    }
    // A key present in both sections ends up with the value loaded last.
    values_[key] = Kept(key, *read, true);
  }
}

void Preferences::SetAside(const std::string& problem) {
  // The rename replaces an earlier .damaged file, so only the latest one is kept.
  const std::filesystem::path aside = file_->string() + ".damaged";
  std::error_code ec;
  std::filesystem::rename(*file_, aside, ec);
  if (ec) {
    // Writing over it would lose what is left of it: this run keeps its progress in memory.
    LogError("preferences: " + file_->string() + " " + problem + "; it could not be moved aside (" + ec.message() +
             ") and is left as it is; progress is kept in memory only");
    file_.reset();
  } else {
    LogError("preferences: " + file_->string() + " " + problem + "; moved to " + aside.string() +
             ", starting from defaults");
  }
  values_.clear();
}

// Uses the first range listed for the key; a key without one passes unchanged. With an Int range
// of 0 to 10 and fallback 5, the int 12 becomes 10, but the float 3.0 becomes 5, because a value
// of the wrong kind is not converted.
Preferences::Value Preferences::Kept(const std::string& key, Value value, bool logCorrection) const {
  const auto range = std::find_if(ranges_.begin(), ranges_.end(), [&](const PreferenceRange& r) { return r.key == key; });
  if (range == ranges_.end()) return value;
  const bool wantsFloat = range->kind == PreferenceRange::Kind::Float;
  const bool isFloat = std::holds_alternative<float>(value);
  const double number = isFloat ? static_cast<double>(std::get<float>(value)) : static_cast<double>(std::get<int>(value));
  double kept = number;
  // NaN has to be caught here: clamp would hand it back unchanged, and casting it to int is
  // undefined.
  if (isFloat != wantsFloat || !std::isfinite(number)) kept = range->fallback;
  else kept = std::clamp(number, range->lowest, range->highest);
  const Value result = wantsFloat ? Value(static_cast<float>(kept)) : Value(static_cast<int>(kept));
  // Variants compare by kind as well as value, so an int 5 replaced by a float 5 still counts as a
  // correction.
  if (logCorrection && result != value) {
    std::ostringstream line;
    line << "preferences: \"" << key << "\" was " << number << ", outside " << range->lowest << " to "
         << range->highest << "; using " << kept;
    LogWarning(line.str());
  }
  return result;
}

// A key that holds a float gives the default here rather than a converted number.
int Preferences::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
  return std::get<int>(it->second);
}

// Corrects silently and marks the store dirty even if the value is the same as before. On a key
// with a Float range this stores the fallback as a float, so GetInt then returns its default.
void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = Kept(key, value, false);
  dirty_ = true;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
  return std::get<float>(it->second);
}

void Preferences::SetFloat(const std::string& key, float value) {
  values_[key] = Kept(key, value, false);
  dirty_ = true;
}

void Preferences::DeleteKey(const std::string& key) {
  // Deleting an absent key changes nothing, so it causes no write.
  if (values_.erase(key) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

std::string Preferences::ToJson() const {
  // Both sections are written even when empty; the section a key sits in is what tells the loader
  // its kind.
  Json json = {{"ints", Json::object()}, {"floats", Json::object()}};
  for (const auto& [key, value] : values_) {
    if (std::holds_alternative<int>(value)) json["ints"][key] = std::get<int>(value);
    else json["floats"][key] = std::get<float>(value);
  }
  return json.dump(2);
}

bool Preferences::Write(bool sync) {
  if (!file_) {
    dirty_ = false;
    return true;
  }
  std::error_code ec;
  // ec is not checked: if the folder cannot be made, creating the temporary file in it fails and
  // carries the error.
  if (file_->has_parent_path()) std::filesystem::create_directories(file_->parent_path(), ec);
  std::string error;
  if (!WriteFileAtomically(*file_, ToJson() + "\n", sync, error)) {
    if (!writeFailing_) LogError("preferences: " + error + "; the previous store is kept");
    // dirty_ stays set on failure, so the next SaveIfChanged tries again, while this flag keeps
    // the repeats out of the log.
    writeFailing_ = true;
    return false;
  }
  writeFailing_ = false;
  dirty_ = false;
  return true;
}

bool Preferences::SaveIfChanged() { return dirty_ ? Write(false) : true; }

// Writes even when nothing is dirty, because an earlier SaveIfChanged clears dirty_ without
// syncing.
bool Preferences::Flush() { return Write(true); }

std::filesystem::path Preferences::DefaultPath() {
  // A variable set to an empty string counts as unset.
  if (const char* explicitPath = std::getenv("TRENCHCROWD_PREFS"); explicitPath && *explicitPath) return explicitPath;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "trenchcrowd" / "prefs.json";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "trenchcrowd" / "prefs.json";
}

}  // namespace engine
