#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// Integers and floats by key. Writes are visible to later reads at once; a store with a file
// replaces that file atomically when asked (SaveIfChanged, at the end of every frame that changed
// it) and also syncs it to storage on Flush (explicit, pause, quit).
class Preferences {
 public:
  // A store that lives in memory only.
  Preferences() = default;
  // A store backed by a file; a damaged file is reported in one log line, moved aside
  // (FILE.damaged) and the store starts empty.
  explicit Preferences(std::filesystem::path file);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  void SetFloat(const std::string& key, float value);
  bool HasKey(const std::string& key) const { return values_.contains(key); }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file now if anything changed since the last write. Returns false (and logs) when
  // the write failed; the previous file is then left as it was.
  bool SaveIfChanged();
  // Writes (if changed) and syncs the file to storage.
  bool Flush();
  // The whole store as JSON text: {"floats": {...}, "ints": {...}}.
  std::string ToJson() const;
  const std::optional<std::filesystem::path>& file() const { return file_; }

  // $TRENCHCROWD_PREFS, else $XDG_DATA_HOME/trenchcrowd/prefs.json, else
  // ~/.local/share/trenchcrowd/prefs.json.
  static std::filesystem::path DefaultPath();

 private:
  bool Write(bool sync);
  void Load();

  std::map<std::string, std::variant<int, float>> values_;
  std::optional<std::filesystem::path> file_;
  bool dirty_ = false;
};

}  // namespace engine
