#include "game/editor/recovery_file.h"

namespace tc {

std::filesystem::path RecoveryFileFor(const std::filesystem::path& source) {
  std::filesystem::path file = source;
  file += ".unsaved";
  return file;
}

std::string RecoveryNotice(const std::filesystem::path& source) {
  const std::string name = source.filename().string();
  const std::string kept = RecoveryFileFor(source).filename().string();
  return kept + " keeps edits not saved last time: rename it to " + name + " to take them up, or delete it";
}

}  // namespace tc
