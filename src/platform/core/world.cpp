#include "platform/core/world.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/core/log.h"

namespace engine {
namespace {

World* gCurrent = nullptr;

// Generations are unique across every world of the process, so a handle kept from an earlier
// world (in a process-wide list, say) never names an object of a later one.
std::uint32_t NextGeneration() {
  static std::uint32_t last = 0;
  if (++last == 0) ++last;  // 0 never names a live object
  return last;
}

// Waits are compared with a little slack so that, say, fifty 0.02 s frames make one second.
constexpr double kTimeSlack = 1e-5;

float Ease(TweenEase ease, float t) { return ease == TweenEase::OutQuad ? t * (2.0f - t) : t; }

}  // namespace

// A waiting routine, a tween or a delayed call, kept in start order.
struct World::TimedEntry {
  enum class Kind { Routine, DelayedCall, MoveLocalY, Move };
  Kind kind;
  std::uint64_t id;
  ObjectRef owner;
  const Component* ownerComponent = nullptr;
  long startFrame = 0;
  bool finished = false;
  // routines
  std::optional<Routine> routine;
  RoutineWait wait{};
  double due = 0.0;
  // tweens and delayed calls
  double startTime = 0.0;
  float duration = 0.0f;
  glm::vec3 from{0.0f}, to{0.0f};
  TweenEase ease = TweenEase::OutQuad;
  std::function<void()> action;
};

World::World(Settings settings)
    : random_(settings.seed),
      device_(std::move(settings.device)),
      resources_(std::move(settings.resources)),
      preferences_(std::move(settings.preferences)) {
  previousCurrent_ = gCurrent;
  gCurrent = this;
}

World::~World() {
  for (GameObject* root : std::vector<GameObject*>(roots_))
    if (Resolve(root->ref())) DestroyNow(*root);
  timed_.clear();
  gCurrent = previousCurrent_;
}

World& World::Current() {
  assert(gCurrent && "no world exists");
  return *gCurrent;
}

World* World::CurrentOrNull() { return gCurrent; }

// ---- objects

GameObject& World::NewObject(std::string name, GameObject* parent) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    slots_.back().generation = NextGeneration();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<GameObject>(*this, ObjectRef(index, slot.generation), std::move(name));
  GameObject& object = *slot.object;
  if (constructionDepth_ > 0) {
    object.underConstruction_ = true;
    constructed_.push_back(object.ref());
  }
  roots_.push_back(&object);
  if (parent) object.transform().SetParent(&parent->transform(), false);
  return object;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  GameObject& object = NewObject(std::move(name), parent);
  RefreshActivation(object);
  return object;
}

GameObject& World::Instantiate(std::string_view templateName, const Placement& placement,
                               const TemplateConfigure& configure) {
  return Build(templateName, &placement, configure);
}

GameObject& World::Instantiate(std::string_view templateName, const TemplateConfigure& configure) {
  return Build(templateName, nullptr, configure);
}

GameObject& World::Build(std::string_view templateName, const Placement* placement, const TemplateConfigure& configure) {
  auto it = templates_.find(templateName);
  if (it == templates_.end()) throw std::invalid_argument("no template named \"" + std::string(templateName) + "\"");
  ++constructionDepth_;
  GameObject& root = NewObject(std::string(templateName), nullptr);
  root.recipe_ = std::make_shared<const TemplateRecipe>(TemplateRecipe{std::string(templateName), configure});
  it->second(root);
  if (placement) Place(root, *placement);
  if (configure) configure(root);
  --constructionDepth_;
  FinishConstruction();
  return root;
}

GameObject& World::Instantiate(const GameObject& original, const Placement& placement) {
  if (!original.recipe_)
    throw std::invalid_argument("\"" + original.name() + "\" was not made from a template and cannot be copied");
  const auto recipe = original.recipe_;
  return Instantiate(recipe->templateName, placement, recipe->configure);
}

void World::Place(GameObject& root, const Placement& placement) {
  Transform& t = root.transform();
  if (placement.parent) t.SetParent(&placement.parent->transform(), false);
  if (placement.local || !placement.parent) {
    t.SetLocalPosition(placement.position);
    t.SetLocalRotation(placement.rotation);
  } else {
    t.SetPosition(placement.position);
    t.SetRotation(placement.rotation);
  }
}

void World::FinishConstruction() {
  if (constructionDepth_ > 0) return;
  const std::vector<ObjectRef> built = std::move(constructed_);
  constructed_.clear();
  for (ObjectRef ref : built)
    if (GameObject* o = Resolve(ref)) o->underConstruction_ = false;
  // Parents come before their children in creation order, so each tree is refreshed from its top.
  for (ObjectRef ref : built)
    if (GameObject* o = Resolve(ref)) RefreshActivation(*o);
}

bool World::IsUnderConstruction(const GameObject& object) const {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().underConstruction_) return true;
  return false;
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    delayedDestroys_.emplace_back(time_.time + delaySeconds, object.ref());
    return;
  }
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.push_back(object.ref());
}

void World::DontDestroyOnLoad(GameObject& object) {
  Transform* top = &object.transform();
  while (top->parent()) top = top->parent();
  top->gameObject().persistent_ = true;
}

GameObject* World::Resolve(ObjectRef ref) const {
  if (ref.slot() >= slots_.size()) return nullptr;
  const Slot& slot = slots_[ref.slot()];
  return slot.generation == ref.generation() ? slot.object.get() : nullptr;
}

int World::objectCount() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.object != nullptr; }));
}

// ---- hooks

void World::ComponentAttached(Component& component) {
  component.creationIndex_ = components_.size();
  components_.push_back(&component);
  GameObject& owner = component.gameObject();
  if (constructionDepth_ > 0 && !owner.underConstruction_) {
    // A component added to a live object during an assembly also waits for it to end.
    owner.underConstruction_ = true;
    constructed_.push_back(owner.ref());
  }
  if (!IsUnderConstruction(owner)) RefreshComponent(component, owner.activeInHierarchy() && !owner.beingDestroyed_);
}

void World::RefreshComponent(Component& c, bool objectActive) {
  if (objectActive && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have changed the object's state.
    objectActive = c.owner_->activeInHierarchy() && !c.owner_->beingDestroyed_;
  }
  const bool shouldBeEnabled = objectActive && c.enabled_;
  if (shouldBeEnabled && !c.enabledHookRan_) {
    c.enabledHookRan_ = true;
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStart_.push_back(&c);
    }
    c.OnEnable();
  } else if (!shouldBeEnabled && c.enabledHookRan_) {
    c.enabledHookRan_ = false;
    c.OnDisable();
  }
}

void World::RefreshActivation(GameObject& object) {
  if (IsUnderConstruction(object)) return;
  const ObjectRef self = object.ref();
  for (size_t i = 0; i < object.components_.size(); ++i) {
    const bool active = object.activeInHierarchy() && !object.beingDestroyed_;
    RefreshComponent(*object.components_[i], active);
    if (!Resolve(self)) return;
  }
  // A hook may re-parent children: walk a copy.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children)
    if (child->parent() == &object.transform()) RefreshActivation(child->gameObject());
}

void World::Reparented(GameObject& object, bool wasRoot) {
  const bool isRoot = object.transform().parent() == nullptr;
  if (wasRoot && !isRoot) std::erase(roots_, &object);
  if (!wasRoot && isRoot) roots_.push_back(&object);
  if (!object.beingDestroyed_) RefreshActivation(object);
}

// ---- finding

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> ordered;
  for (GameObject* r : roots_)
    if (!r->persistent_) ordered.push_back(r);
  for (GameObject* r : roots_)
    if (r->persistent_) ordered.push_back(r);
  return ordered;
}

bool World::VisitTree(GameObject& object, const std::function<bool(GameObject&)>& visit, bool activeOnly) const {
  if (activeOnly && !object.activeSelf()) return true;
  if (!visit(object)) return false;
  for (Transform* child : object.transform().children())
    if (!VisitTree(child->gameObject(), visit, activeOnly)) return false;
  return true;
}

void World::VisitActive(const std::function<bool(GameObject&)>& visit) const {
  for (GameObject* root : Roots())
    if (!VisitTree(*root, visit, true)) return;
}

GameObject* World::Find(std::string_view name) const {
  GameObject* found = nullptr;
  VisitActive([&](GameObject& o) {
    if (o.name() == name) found = &o;
    return found == nullptr;
  });
  return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  VisitActive([&](GameObject& o) {
    if (o.tag() == tag) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> all;
  VisitActive([&](GameObject& o) {
    if (o.tag() == tag) all.push_back(&o);
    return true;
  });
  return all;
}

// ---- templates and scenes

void World::RegisterTemplate(std::string name, TemplateBuilder builder) { templates_[std::move(name)] = std::move(builder); }

bool World::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

void World::RegisterScene(int buildIndex, std::string name, std::function<void(World&)> build) {
  scenes_.push_back({buildIndex, std::move(name), std::move(build)});
}

void World::LoadScene(int buildIndex) {
  for (const SceneEntry& s : scenes_)
    if (s.index == buildIndex) {
      pendingScene_ = &s;
      return;
    }
  throw std::invalid_argument("no scene with build index " + std::to_string(buildIndex));
}

void World::LoadScene(std::string_view name) {
  for (const SceneEntry& s : scenes_)
    if (s.name == name) {
      pendingScene_ = &s;
      return;
    }
  throw std::invalid_argument("no scene named \"" + std::string(name) + "\"");
}

void World::AddStartupHook(std::function<void(World&)> hook) { startupHooks_.push_back(std::move(hook)); }

void World::ApplyPendingScene() {
  if (!pendingScene_) return;
  const SceneEntry& scene = *pendingScene_;
  pendingScene_ = nullptr;
  for (GameObject* root : Roots())
    if (!root->persistent_ && Resolve(root->ref())) DestroyNow(*root);
  PurgeDeadTimed();
  activeSceneName_ = scene.name;
  ++constructionDepth_;
  scene.build(*this);
  --constructionDepth_;
  FinishConstruction();
  sceneLoaded.Raise(activeSceneName_);
}

// ---- messages

void World::SendMessage(GameObject& target, std::string_view name, const std::string& argument) {
  const ObjectRef self = target.ref();
  for (size_t i = 0; i < target.components_.size(); ++i) {
    auto& handlers = target.components_[i]->messageHandlers_;
    for (size_t h = 0; h < handlers.size(); ++h) {
      if (handlers[h].first != name) continue;
      const auto handler = handlers[h].second;
      handler(argument);
      if (!Resolve(self)) return;
    }
  }
}

void World::PostNativeMessage(std::string objectName, std::string name, std::string argument) {
  nativeQueue_.push_back({std::move(objectName), std::move(name), std::move(argument)});
}

void World::DeliverNativeMessages() {
  if (nativePump_) nativePump_();
  const std::vector<NativeMessage> arrived = std::move(nativeQueue_);
  nativeQueue_.clear();
  for (const NativeMessage& m : arrived) {
    if (GameObject* target = Find(m.objectName)) SendMessage(*target, m.name, m.argument);
    else LogWarning("native message \"" + m.name + "\" for \"" + m.objectName + "\", which does not exist");
  }
}

// ---- routines and tweens

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  auto entry = std::make_unique<TimedEntry>();
  entry->kind = TimedEntry::Kind::Routine;
  entry->id = ++lastTimedId_;
  entry->owner = owner.gameObject().ref();
  entry->ownerComponent = &owner;
  const RoutineId id = entry->id;
  // Like a direct call, the body runs at once up to its first wait.
  if (!routine.Resume()) return id;
  entry->routine.emplace(std::move(routine));
  ArmWait(*entry);
  timed_.push_back(std::move(entry));
  return id;
}

void World::ArmWait(TimedEntry& entry) {
  entry.wait = entry.routine->wait();
  entry.startFrame = time_.frameCount;
  switch (entry.wait.kind) {
    case RoutineWait::Kind::NextFrame: entry.due = 0.0; break;
    case RoutineWait::Kind::GameSeconds: entry.due = time_.time + entry.wait.seconds; break;
    case RoutineWait::Kind::RealSeconds: entry.due = time_.unscaledTime + entry.wait.seconds; break;
  }
}

bool World::IsDue(const TimedEntry& entry) const {
  if (time_.frameCount <= entry.startFrame) return false;
  if (entry.kind != TimedEntry::Kind::Routine) return true;
  switch (entry.wait.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::GameSeconds: return time_.time + kTimeSlack >= entry.due;
    case RoutineWait::Kind::RealSeconds: return time_.unscaledTime + kTimeSlack >= entry.due;
  }
  return false;
}

void World::StopRoutine(RoutineId id) {
  for (auto& e : timed_)
    if (e->id == id) e->finished = true;
}

void World::StopRoutinesOf(const Component& owner) {
  for (auto& e : timed_)
    if (e->ownerComponent == &owner) e->finished = true;
}

TweenId World::AddTween(std::unique_ptr<TimedEntry> entry) {
  entry->id = ++lastTimedId_;
  entry->startFrame = time_.frameCount;
  entry->startTime = time_.time;
  const TweenId id = entry->id;
  timed_.push_back(std::move(entry));
  return id;
}

TweenId World::DelayedCall(GameObject& owner, float seconds, std::function<void()> action) {
  auto entry = std::make_unique<TimedEntry>();
  entry->kind = TimedEntry::Kind::DelayedCall;
  entry->owner = owner.ref();
  entry->duration = seconds;
  entry->action = std::move(action);
  return AddTween(std::move(entry));
}

TweenId World::MoveLocalY(GameObject& target, float y, float duration, TweenEase ease) {
  auto entry = std::make_unique<TimedEntry>();
  entry->kind = TimedEntry::Kind::MoveLocalY;
  entry->owner = target.ref();
  entry->from = target.transform().localPosition();
  entry->to = glm::vec3(entry->from.x, y, entry->from.z);
  entry->duration = duration;
  entry->ease = ease;
  return AddTween(std::move(entry));
}

TweenId World::Move(GameObject& target, glm::vec3 position, float duration, std::function<void()> onComplete,
                    TweenEase ease) {
  auto entry = std::make_unique<TimedEntry>();
  entry->kind = TimedEntry::Kind::Move;
  entry->owner = target.ref();
  entry->from = target.transform().position();
  entry->to = position;
  entry->duration = duration;
  entry->ease = ease;
  entry->action = std::move(onComplete);
  return AddTween(std::move(entry));
}

void World::RunTimedEntry(TimedEntry& e) {
  GameObject* owner = Resolve(e.owner);
  if (!owner) {
    e.finished = true;
    return;
  }
  if (e.kind == TimedEntry::Kind::Routine) {
    if (!e.routine->Resume()) e.finished = true;
    else ArmWait(e);
    return;
  }
  const double elapsed = time_.time - e.startTime;
  const bool complete = elapsed + kTimeSlack >= e.duration;
  const float t = complete ? 1.0f : static_cast<float>(elapsed / e.duration);
  const glm::vec3 p = e.from + (e.to - e.from) * Ease(e.ease, t);
  if (e.kind == TimedEntry::Kind::MoveLocalY) owner->transform().SetLocalPosition(p);
  if (e.kind == TimedEntry::Kind::Move) owner->transform().SetPosition(p);
  if (!complete) return;
  e.finished = true;
  if (e.action) {
    const auto action = std::move(e.action);
    action();
  }
}

void World::RunTimed() {
  const size_t count = timed_.size();
  for (size_t i = 0; i < count; ++i) {
    TimedEntry& e = *timed_[i];
    if (!e.finished && IsDue(e)) RunTimedEntry(e);
  }
  std::erase_if(timed_, [](const std::unique_ptr<TimedEntry>& e) { return e->finished; });
}

void World::PurgeDeadTimed() {
  std::erase_if(timed_, [this](const std::unique_ptr<TimedEntry>& e) { return !Resolve(e->owner); });
}

// ---- the frame

void World::Step(float realDeltaSeconds) {
  if (!startupDone_) {
    startupDone_ = true;
    for (auto& hook : startupHooks_) hook(*this);
  }
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDeltaSeconds;
  time_.deltaTime = std::min(realDeltaSeconds, Time::kMaximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += realDeltaSeconds;
  input_.BeginFrame();

  ApplyPendingScene();
  DeliverNativeMessages();
  RunStarts();
  RunPhysics();
  RunUpdates();
  RunTimed();
  if (renderer_) renderer_->Draw(*this);
  EndFrame();
}

void World::RunStarts() {
  // Starts may enable more components; those join the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c->enabledHookRan_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
  std::erase_if(pendingStart_, [](Component* c) {
    if (!c->started_) return false;
    c->startQueued_ = false;
    return true;
  });
}

void World::RunPhysics() {
  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  time_.deltaTime = Time::kFixedDeltaTime;
  for (int steps = 0; fixedAccumulator_ + kTimeSlack >= Time::kFixedDeltaTime; ++steps) {
    if (steps == Time::kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0.0f;
      break;
    }
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = components_[i];
      if (c && c->started_ && c->enabledHookRan_) c->FixedUpdate();
    }
    if (!physics_) continue;
    physics_->Simulate(Time::kFixedDeltaTime);
    for (const TriggerContact& contact : physics_->TakeTriggerEnters()) DispatchTrigger(contact);
  }
  time_.deltaTime = frameDelta;
}

void World::DispatchTrigger(const TriggerContact& contact) {
  if (physics_ && !physics_->StillReports(contact)) return;
  GameObject* body = Resolve(contact.body);
  GameObject* trigger = Resolve(contact.trigger);
  if (!body || !trigger) return;
  for (size_t i = 0; i < trigger->components_.size(); ++i)
    if (trigger->components_[i]->enabledHookRan_) trigger->components_[i]->OnTriggerEnter(*body);
  for (size_t i = 0; i < body->components_.size(); ++i)
    if (body->components_[i]->enabledHookRan_) body->components_[i]->OnTriggerEnter(*trigger);
}

void World::RunUpdates() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->enabledHookRan_) c->Update();
  }
}

void World::EndFrame() {
  for (auto& [due, ref] : delayedDestroys_) {
    if (time_.time + kTimeSlack < due) continue;
    if (GameObject* o = Resolve(ref)) Destroy(*o);
    ref = {};
  }
  std::erase_if(delayedDestroys_, [](const auto& d) { return d.second == ObjectRef{}; });
  // Destroyed hooks may destroy more objects; those go in the same frame.
  while (!destroyQueue_.empty()) {
    const std::vector<ObjectRef> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectRef ref : queue)
      if (GameObject* o = Resolve(ref)) DestroyNow(*o);
  }
  PurgeDeadTimed();
  CompactComponents();
  preferences_->SaveIfChanged();
}

void World::DestroyNow(GameObject& object) {
  MarkBeingDestroyed(object);
  RefreshActivation(object);
  RunDestroyHooks(object);
  if (Transform* parent = object.transform().parent()) std::erase(parent->children_, &object.transform());
  else std::erase(roots_, &object);
  object.transform().parent_ = nullptr;
  FreeTree(object);
}

void World::MarkBeingDestroyed(GameObject& object) {
  object.beingDestroyed_ = true;
  for (Transform* child : object.transform().children()) MarkBeingDestroyed(child->gameObject());
}

void World::RunDestroyHooks(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awoken_) c.OnDestroy();
  }
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) RunDestroyHooks(child->gameObject());
}

void World::FreeTree(GameObject& object) {
  for (Transform* child : object.transform().children()) {
    child->parent_ = nullptr;
    FreeTree(child->gameObject());
  }
  for (auto& c : object.components_) {
    components_[c->creationIndex_] = nullptr;
    if (c->startQueued_) std::erase(pendingStart_, c.get());
  }
  componentsFreed_ = componentsFreed_ || !object.components_.empty();
  Slot& slot = slots_[object.ref().slot()];
  slot.generation = NextGeneration();
  freeSlots_.push_back(object.ref().slot());
  slot.object.reset();
}

void World::CompactComponents() {
  if (!componentsFreed_) return;
  componentsFreed_ = false;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->creationIndex_ = i;
}

void World::Pause(bool paused) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->awoken_) c->OnApplicationPause(paused);
  if (paused) preferences_->Flush();
}

void World::Quit() {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->awoken_) c->OnApplicationQuit();
  preferences_->Flush();
}

}  // namespace engine
