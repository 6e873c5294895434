#pragma once
#include <optional>

namespace tc {

// Whether the editor leaves when the author asks it to. With nothing unsaved it leaves at once.
// With unsaved edits the first ask only warns (the window shows kWarning); Escape again within
// kEscapeAgainSeconds of a warning leaves, and closing the window leaves once it has warned at
// all (a close is never pressed by accident). A stop signal is not asked: it always leaves.
class LeaveGuard {
 public:
  enum class Ask { Escape, Close };
  static constexpr double kEscapeAgainSeconds = 3.0;
  static constexpr const char* kWarning = "unsaved edits: Ctrl+S saves, Escape again leaves";

  // True to leave now; false after warning. `now` in real seconds from any fixed point.
  bool Leave(Ask ask, bool unsavedEdits, double now);

 private:
  std::optional<double> warnedAt_;
};

}  // namespace tc
