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

std::filesystem::path Resources::DefaultRoot() {
  if (const char* root = std::getenv("TRENCHCROWD_ASSETS"); root && *root) return root;
  // Found from the program, never from where it was built, so a copied or installed program
  // reads its own data.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = (program.parent_path() / TC_INSTALLED_ASSETS).lexically_normal();
    if (std::filesystem::is_directory(installed, error)) return installed;
    for (std::filesystem::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
      const std::filesystem::path link = folder / "trenchcrowd-assets";
      if (std::filesystem::is_directory(link, error)) return link;
      if (folder == folder.root_path()) break;
    }
  }
  return "assets";
}

}  // namespace engine
