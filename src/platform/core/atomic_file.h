#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes up to size bytes to the descriptor as write(2) does: the count written, or -1 and errno.
// Tests pass their own to make the system's answers happen on demand.
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// Replaces the file with the text, or leaves it as it was: the text goes to a temporary file of
// this process's own in the same folder (so no other writer can truncate it) and is renamed over
// the file, so every reader, and a later run after this one was killed, sees the old text or the
// new. With sync the text is flushed to disk before the rename and the rename itself is made
// durable too, so a power cut keeps one of them as well; that flush can take a second on a busy
// disk, so a caller that writes between frames leaves it to its explicit saves. A link is
// replaced by the file, so callers that keep links resolve them first. Short writes go on where
// they stopped and interrupted ones are retried; a write that makes no progress ends the attempt.
// Returns false with a sentence in error when the file could not be replaced.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, bool sync,
                         std::string& error, const WriteCall& write = ::write);

// Removes what writers killed before their rename left of their temporary files for this file.
// Only safe while no other process writes the file.
void RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace engine
