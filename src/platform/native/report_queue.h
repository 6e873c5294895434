#pragma once
#include <memory>
#include <string>

namespace engine {

class World;

// The reports a native layer receives from outside the game's code (a Java thread, the page's
// JavaScript): sent from any thread, kept in arrival order and posted to the world at the frame's
// native-message step. One queue at a time receives; reports sent while none does are dropped.
class ReportQueue {
 public:
  struct Reports;
  ReportQueue();
  ~ReportQueue();  // stops receiving
  ReportQueue(const ReportQueue&) = delete;
  ReportQueue& operator=(const ReportQueue&) = delete;

  // From now on this queue receives what Send sends (in place of any other).
  void StartReceiving();
  // Queues a report to the named object in the receiving queue.
  static void Send(std::string objectName, std::string name, std::string argument);
  // Posts the reports that arrived since the last call, in arrival order.
  void PostTo(World& world);

 private:
  std::shared_ptr<Reports> reports_;
};

}  // namespace engine
