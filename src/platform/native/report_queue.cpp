#include "platform/native/report_queue.h"

#include <mutex>
#include <vector>

#include "platform/core/world.h"

namespace engine {

struct ReportQueue::Reports {
  struct Report {
    std::string objectName, name, argument;
  };
  std::mutex mutex;
  std::vector<Report> waiting;
};

namespace {

std::mutex receiverMutex;
// The queue that receives now; empty while none does.
std::weak_ptr<ReportQueue::Reports> receiver;

}  // namespace

ReportQueue::ReportQueue() : reports_(std::make_shared<Reports>()) {}

ReportQueue::~ReportQueue() {
  const std::lock_guard lock(receiverMutex);
  if (receiver.lock() == reports_) receiver.reset();
}

void ReportQueue::StartReceiving() {
  const std::lock_guard lock(receiverMutex);
  receiver = reports_;
}

void ReportQueue::Send(std::string objectName, std::string name, std::string argument) {
  const std::lock_guard receiverLock(receiverMutex);
  const std::shared_ptr<Reports> reports = receiver.lock();
  if (!reports) return;
  const std::lock_guard lock(reports->mutex);
  reports->waiting.push_back({std::move(objectName), std::move(name), std::move(argument)});
}

void ReportQueue::PostTo(World& world) {
  std::vector<Reports::Report> arrived;
  {
    const std::lock_guard lock(reports_->mutex);
    arrived.swap(reports_->waiting);
  }
  for (Reports::Report& report : arrived)
    world.PostNativeMessage(std::move(report.objectName), std::move(report.name), std::move(report.argument));
}

}  // namespace engine
