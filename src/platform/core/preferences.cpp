#include "platform/core/preferences.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/core/atomic_file.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// A store holds a few kilobytes; anything far larger is not one, and is never read whole.
constexpr std::size_t kLargestStore = 1024 * 1024;
// Enough to look back over a few bad starts; a store that keeps breaking must not fill the disk.
constexpr std::size_t kDamagedCopiesKept = 5;
constexpr std::string_view kDamagedMark = ".damaged.";
// Longer numbers are not ones this store gave, and the next one after them could wrap.
constexpr std::size_t kLongestCopyNumber = 9;

// The number of a copy set aside from the file, or nothing for any other name.
std::optional<int> CopyNumber(const std::filesystem::path& file, const std::string& name) {
  const std::string prefix = file.filename().string() + std::string(kDamagedMark);
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = std::string_view(name).substr(prefix.size());
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (digits.empty() || digits.size() > kLongestCopyNumber || !std::all_of(digits.begin(), digits.end(), isDigit))
    return std::nullopt;
  int number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

// The copies are files; anything else under such a name is not ours and is left alone.
std::vector<std::pair<int, std::filesystem::path>> NumberedCopies(const std::filesystem::path& file) {
  std::vector<std::pair<int, std::filesystem::path>> copies;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::optional<int> number = CopyNumber(file, entry.path().filename().string());
    if (number && entry.is_regular_file(ec)) copies.emplace_back(*number, entry.path());
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace

std::vector<std::filesystem::path> Preferences::DamagedCopies(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> paths;
  for (auto& copy : NumberedCopies(file)) paths.push_back(std::move(copy.second));
  return paths;
}

Preferences::Preferences(std::filesystem::path file, std::vector<PreferenceRange> ranges)
    : file_(std::move(file)), ranges_(std::move(ranges)) {
  const std::string shown = file_->string();
  std::error_code ec;
  // A link is followed: the file it leads to is read and replaced, and the link stays a link.
  if (std::filesystem::is_symlink(*file_, ec)) {
    std::filesystem::path target = std::filesystem::canonical(*file_, ec);
    if (ec) {
      RefuseFile(shown + " is a link that leads to no file (" + ec.message() + ")");
      return;
    }
    file_ = std::move(target);
  }
  if (const std::string kind = SpecialFileKind(*file_); !kind.empty()) {
    RefuseFile(shown + " is " + kind + ", not a store file");
    return;
  }
  if (file_->has_parent_path()) std::filesystem::create_directories(file_->parent_path(), ec);
  lock_ = StoreLock::TryClaim(*file_);
  Load(ReadRegularFile(*file_, kLargestStore));
  if (!file_) return;
  if (lock_.contested()) {
    // Another game owns this store: writing here would undo its progress.
    LogWarning("preferences: " + shown + " is in use by another game; this one plays from a copy and saves nothing");
    file_.reset();
    return;
  }
  if (lock_.held()) RemoveStaleTemporaries(*file_);
}

void Preferences::Load(const RegularFileText& read) {
  using Status = RegularFileText::Status;
  if (read.status == Status::Absent) return;  // a fresh install: every key is absent
  // Writing over a file this run cannot read would lose what is in it.
  if (read.status == Status::Unreadable) return RefuseFile(file_->string() + " cannot be read (" + read.problem + ")");
  if (read.status == Status::NotRegular) return RefuseFile(file_->string() + " is " + read.problem + ", not a store file");
  if (read.status == Status::TooLarge) {
    SetAside("is damaged (larger than " + std::to_string(kLargestStore / 1024) + " KiB)");
    return;
  }
  Json json;
  try {
    // A number beyond any double costs only its own key, as a value of the wrong kind does.
    json = ParseJsonWithHugeNumbersAsText(read.text);
  } catch (const JsonError& e) {
    SetAside(std::string("is damaged (") + e.what() + ")");
    return;
  }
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

void Preferences::RefuseFile(const std::string& problem) {
  LogError("preferences: " + problem + "; progress is kept in memory only");
  file_.reset();
}

void Preferences::SetAside(const std::string& problem) {
  if (lock_.contested()) {
    // The game that owns the store decides what becomes of it.
    LogError("preferences: " + file_->string() + " " + problem + "; starting from defaults");
    values_.clear();
    return;
  }
  // Numbered on from the newest copy, so an earlier copy is never replaced.
  const std::vector<std::pair<int, std::filesystem::path>> copies = NumberedCopies(*file_);
  const int number = copies.empty() ? 1 : copies.back().first + 1;
  const std::filesystem::path aside = file_->string() + std::string(kDamagedMark) + std::to_string(number);
  std::error_code ec;
  if (std::filesystem::exists(aside, ec)) ec = std::make_error_code(std::errc::file_exists);
  else std::filesystem::rename(*file_, aside, ec);
  if (ec) {
    // Writing over it would lose what is left of it: this run keeps its progress in memory.
    LogError("preferences: " + file_->string() + " " + problem + "; it could not be moved aside (" + ec.message() +
             ") and is left as it is; progress is kept in memory only");
    file_.reset();
  } else {
    LogError("preferences: " + file_->string() + " " + problem + "; moved to " + aside.string() +
             ", starting from defaults");
    const std::vector<std::filesystem::path> kept = DamagedCopies(*file_);
    for (std::size_t i = 0; i + kDamagedCopiesKept < kept.size(); ++i) std::filesystem::remove(kept[i], ec);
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
  if (file_->has_parent_path()) std::filesystem::create_directories(file_->parent_path(), ec);
  std::string error;
  if (!WriteFileAtomically(*file_, ToJson() + "\n", sync, error)) {
    if (!writeFailing_) LogError("preferences: " + error + "; the previous store is kept");
    writeFailing_ = true;
    return false;
  }
  writeFailing_ = false;
  dirty_ = false;
#ifdef __EMSCRIPTEN__
  // A page's files live in memory: the page copies them to its lasting storage.
  EM_ASM({
    if (Module.syncStore) Module.syncStore();
  });
#endif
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
