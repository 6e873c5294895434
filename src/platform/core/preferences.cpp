#include "platform/core/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace engine {
namespace {

// Writes the whole text to a new file and, when asked, syncs it before it replaces anything.
bool WriteFileAtomically(const std::filesystem::path& target, const std::string& text, bool sync,
                         std::string& error) {
  const std::filesystem::path temp = target.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      error = "cannot write " + temp.string() + ": " + std::generic_category().message(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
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

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void Preferences::Load() {
  std::ifstream in(*file_, std::ios::binary);
  if (!in) return;  // a fresh install: every key is absent
  std::stringstream text;
  text << in.rdbuf();
  try {
    const auto json = nlohmann::json::parse(text.str());
    std::map<std::string, std::variant<int, float>> loaded;
    for (const auto& [key, value] : json.at("ints").items()) loaded[key] = value.get<int>();
    for (const auto& [key, value] : json.at("floats").items()) loaded[key] = value.get<float>();
    values_ = std::move(loaded);
  } catch (const nlohmann::json::exception& e) {
    const std::filesystem::path aside = file_->string() + ".damaged";
    std::error_code ec;
    std::filesystem::rename(*file_, aside, ec);
    LogError("preferences: " + file_->string() + " is damaged (" + e.what() + "); moved to " + aside.string() +
             ", starting from defaults");
    values_.clear();
  }
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
  return std::get<int>(it->second);
}

void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
  dirty_ = true;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
  return std::get<float>(it->second);
}

void Preferences::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  dirty_ = true;
}

void Preferences::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

std::string Preferences::ToJson() const {
  nlohmann::json json = {{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()}};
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
    LogError("preferences: " + error + "; the previous store is kept");
    return false;
  }
  dirty_ = false;
  return true;
}

bool Preferences::SaveIfChanged() { return dirty_ ? Write(false) : true; }

bool Preferences::Flush() { return Write(true); }

std::filesystem::path Preferences::DefaultPath() {
  if (const char* explicitPath = std::getenv("TRENCHCROWD_PREFS"); explicitPath && *explicitPath) return explicitPath;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "trenchcrowd" / "prefs.json";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "trenchcrowd" / "prefs.json";
}

}  // namespace engine
