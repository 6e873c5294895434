/*
 * Finds and reads files below one root folder, reporting a missing folder or file as an empty
 * result instead of throwing.
 */
#include "platform/core/resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

// The extension is compared with its dot, as in ".json", and subfolders are not searched.
std::vector<std::filesystem::path> Resources::ListFolder(const std::string& relativeFolder,
                                                         const std::string& extension) const {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  const auto folder = root_ / relativeFolder;
  if (!std::filesystem::is_directory(folder, ec)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  // Directory iteration has no specified order, so sorting is what makes the result repeatable.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  return files;
}

std::optional<std::string> Resources::ReadText(const std::filesystem::path& path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A variable that is set but empty falls through to the path fixed at build time.
std::filesystem::path Resources::DefaultRoot() {
  if (const char* root = std::getenv("TRENCHCROWD_ASSETS"); root && *root) return root;
  return TC_ASSETS_DIR;
}

}  // namespace engine
