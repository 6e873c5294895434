#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Read-only data shipped with the game, addressed by paths relative to the assets folder.
class Resources {
 public:
  explicit Resources(std::filesystem::path root = DefaultRoot()) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path PathOf(const std::string& relative) const { return root_ / relative; }
  // Every regular file directly in the folder whose name ends with the extension, in file-name
  // order (a stable order on every machine); empty when the folder does not exist.
  std::vector<std::filesystem::path> ListFolder(const std::string& relativeFolder, const std::string& extension) const;
  // The whole file, or nothing when it cannot be read.
  std::optional<std::string> ReadText(const std::filesystem::path& path) const;

  // $TRENCHCROWD_ASSETS; else, beside the running program, the installed data folder
  // (BIN/../share/trenchcrowd) or the build tree's link to its assets (a trenchcrowd-assets entry
  // in the program's folder or one above it); else "assets" in the working folder.
  static std::filesystem::path DefaultRoot();

 private:
  std::filesystem::path root_;
};

}  // namespace engine
