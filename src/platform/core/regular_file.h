#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// What reading a file that must be a plain file of bounded size found.
struct RegularFileText {
  enum class Status {
    Read,        // text holds the whole file
    Absent,      // nothing by that name
    NotRegular,  // a folder, device, pipe or socket: never opened for reading
    TooLarge,    // longer than the limit; text is empty
    Unreadable,  // it exists but cannot be read; problem says why
  };
  Status status = Status::Absent;
  std::string text;
  // For NotRegular, what it is ("a folder", "a named pipe", ...); for Unreadable, the reason.
  std::string problem;
};

// What the name stands for when it is there and is no regular file ("a folder", "a named pipe",
// ...); empty when it is a regular file or absent. Links are followed.
std::string SpecialFileKind(const std::filesystem::path& file);

// Reads the whole file if it is a regular file of at most maxBytes. A pipe or device is recognised
// before it is opened, so none can block the caller or feed it without end.
RegularFileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
