/*
 * Forwards the game's static calls to whichever ad manager or service object the current world
 * holds. Ad calls go through Manager, which logs an error when nothing is found; schedule and
 * switch calls go through LiveTools, which stays silent. Both search again on each call, so no
 * pointer outlives a scene change or a destroyed object.
 */
#include "ads/mox_global.h"

#include "ads/mox_ad_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "services/mox_tools.h"

namespace tc {

namespace {

// The service object, searched for at each call; nullptr when there is none.
MOXTools* LiveTools() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->FindObjectOfType<MOXTools>() : nullptr;
}

void AddSchedule(const std::string& key, std::function<void()> action, float intervalTime, float dealyTime,
                 bool isOnce) {
  // Execute takes the interval before the key and the delay last, unlike this function; without a
  // service object the action is dropped and never runs.
  if (MOXTools* tools = LiveTools()) tools->Execute(std::move(action), intervalTime, key, isOnce, dealyTime);
}

}  // namespace

MOXAdManager* MOXGlobal::Manager() {
  engine::World* world = engine::World::CurrentOrNull();
  MOXAdManager* manager = world ? world->FindObjectOfType<MOXAdManager>() : nullptr;
  if (!manager) engine::LogError("the ad kit has not started: there is no \"MOXAdMananger\" object");
  return manager;
}

// Needs no manager yet, since the returned object looks one up on each of its own calls.
MOXResolve MOXGlobal::StartAds() { return MOXResolve{}; }

bool MOXGlobal::IsRewardAdAvaliable(const std::string& key) {
  const MOXAdManager* manager = Manager();
  // A missing manager reads as "not ready", after Manager has logged the error.
  return manager && manager->IsRewardAdAvaliable(key);
}

Channel MOXGlobal::GetChannel() {
  const MOXAdManager* manager = Manager();
  return manager ? manager->channel : Channel::NONE;
}

void MOXGlobal::MoreGame() {
  if (MOXAdManager* manager = Manager()) manager->ShowMoreGame();
}

void MOXGlobal::ShowToast(const std::string& msg) {
  if (MOXAdManager* manager = Manager()) manager->ShowToast(msg);
}

void MOXGlobal::Schedule(const std::string& key, std::function<void()> action, float intervalTime, float dealyTime) {
  AddSchedule(key, std::move(action), intervalTime, dealyTime, false);
}

void MOXGlobal::ScheduleOnce(const std::string& key, std::function<void()> action, float intervalTime,
                             float dealyTime) {
  AddSchedule(key, std::move(action), intervalTime, dealyTime, true);
}

void MOXGlobal::CancelSchedule(const std::string& key) {
  if (MOXTools* tools = LiveTools()) tools->RemoveKey(key);
}

std::optional<SwitchReply> MOXGlobal::GetServeData(const std::string& openId) {
  if (const MOXTools* tools = LiveTools()) return tools->Request(openId);
  return std::nullopt;
}

}  // namespace tc
