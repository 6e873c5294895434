#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/regular_file.h"
#include "platform/core/store_lock.h"

namespace engine {

// The values one key may hold. A value outside the range takes the nearest one in it; a value of
// the wrong kind (or not a finite number) takes the fallback.
struct PreferenceRange {
  enum class Kind { Int, Float };
  std::string key;
  Kind kind = Kind::Int;
  double lowest = 0.0;
  double highest = 0.0;
  double fallback = 0.0;
};

// Integers and floats by key. Writes are visible to later reads at once; a store with a file
// replaces that file atomically when asked (SaveIfChanged, at the end of every frame that changed
// it) and also syncs it to storage on Flush (explicit, pause, quit).
class Preferences {
 public:
  // A store that lives in memory only.
  Preferences() = default;
  // A store backed by a file. A value that does not fit its key (see the ranges) is corrected
  // with one log line naming the key, and every other value is kept; only a file that is not a
  // store at all (not JSON, or over 1 MiB) is moved aside, each time to a name of its own
  // (FILE.damaged.1, .2, ...; the last few are kept), so the store starts empty. A link is followed and the file it leads to is written. A path that names a folder, a
  // device, a pipe or a link to nothing is refused before it is read: the store then lives in
  // memory only. One store claims its file (FILE.lock): a second store on the same file, in this
  // process or another, reads it and then lives in memory only, with one log line.
  explicit Preferences(std::filesystem::path file, std::vector<PreferenceRange> ranges = {});
  // A store in memory only whose writes keep the ranges.
  explicit Preferences(std::vector<PreferenceRange> ranges) : ranges_(std::move(ranges)) {}

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  void SetFloat(const std::string& key, float value);
  bool HasKey(const std::string& key) const { return values_.contains(key); }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file now if anything changed since the last write. Returns false when the write
  // failed; the previous file is then left as it was. A failure is logged once, not again until a
  // write has succeeded.
  bool SaveIfChanged();
  // Writes (if changed) and syncs the file to storage.
  bool Flush();
  // The whole store as JSON text: {"floats": {...}, "ints": {...}}.
  std::string ToJson() const;
  const std::optional<std::filesystem::path>& file() const { return file_; }

  // The copies of damaged stores set aside from this file, oldest first.
  static std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& file);

  // $TRENCHCROWD_PREFS, else $XDG_DATA_HOME/trenchcrowd/prefs.json, else
  // ~/.local/share/trenchcrowd/prefs.json.
  static std::filesystem::path DefaultPath();

 private:
  using Value = std::variant<int, float>;

  bool Write(bool sync);
  void Load(const RegularFileText& read);
  void LoadSection(const Json& section, const char* name, bool floats);
  void SetAside(const std::string& problem);
  // The store gives up its file for this run, with one log line.
  void RefuseFile(const std::string& problem);
  // The value as its key's range keeps it, logging a correction when asked to.
  Value Kept(const std::string& key, Value value, bool logCorrection) const;

  std::map<std::string, Value> values_;
  std::optional<std::filesystem::path> file_;
  std::vector<PreferenceRange> ranges_;
  StoreLock lock_;
  bool dirty_ = false;
  bool writeFailing_ = false;
};

}  // namespace engine
