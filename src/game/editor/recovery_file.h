#pragma once
#include <filesystem>
#include <string>

namespace tc {

// Where the editor keeps a source's edits that were not saved when it ended, however it ended:
// NAME.json.unsaved beside NAME.json.
std::filesystem::path RecoveryFileFor(const std::filesystem::path& source);

// What the editor says on opening a source that has a recovery file: that it is there and how to
// take the edits up or drop them.
std::string RecoveryNotice(const std::filesystem::path& source);

}  // namespace tc
