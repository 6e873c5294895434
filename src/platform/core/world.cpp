#include "platform/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/check.h"
#include "platform/core/log.h"

namespace engine {
namespace {

World* gCurrent = nullptr;

}  // namespace

World::World(Settings settings)
    : random_(settings.seed),
      device_(std::move(settings.device)),
      resources_(std::move(settings.resources)),
      preferences_(std::move(settings.preferences)) {
  previousCurrent_ = gCurrent;
  gCurrent = this;
}

World::~World() {
  // Handles resolve against the current world; ending an older world first would leave the newer
  // one's handles reading empty.
  TC_CHECK(gCurrent == this, "worlds must end in the reverse order of their creation: end the newer world first");
  // Walks a copy, since destroying roots changes the table's own list; the Resolve test skips a
  // root that has already ended along with an earlier one.
  for (GameObject* root : std::vector<GameObject*>(objects_.rootsInCreationOrder()))
    if (objects_.Resolve(root->ref())) lifecycle_.DestroyNow(*root);
  scheduler_.Clear();
  gCurrent = previousCurrent_;
}

World& World::Current() {
  TC_CHECK(gCurrent, "no world exists: make a World before using objects, handles or events");
  return *gCurrent;
}

World* World::CurrentOrNull() { return gCurrent; }

// ---- objects

GameObject& World::NewObject(std::string name, GameObject* parent) {
  GameObject& object = objects_.Allocate(*this, std::move(name));
  lifecycle_.Created(object);
  // Passing false keeps the local placement, so a new child starts at its parent's origin.
  if (parent) object.transform().SetParent(&parent->transform(), false);
  return object;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  GameObject& object = NewObject(std::move(name), parent);
  lifecycle_.RefreshActivation(object);
  return object;
}

GameObject& World::Instantiate(std::string_view templateName, const Placement& placement,
                               const TemplateConfigure& configure) {
  return Build(templateName, &placement, configure);
}

GameObject& World::Instantiate(std::string_view templateName, const TemplateConfigure& configure) {
  return Build(templateName, nullptr, configure);
}

// The order matters: the builder's own root placement is overridden by the given one, and
// configure comes last so that it can override both. The Assembly ends as the function returns, so
// hooks see the finished tree, and the caller gets the root after they have run.
GameObject& World::Build(std::string_view templateName, const Placement* placement, const TemplateConfigure& configure) {
  auto it = templates_.find(templateName);
  if (it == templates_.end()) throw std::invalid_argument("no template named \"" + std::string(templateName) + "\"");
  Assembly assembly(*this);
  GameObject& root = NewObject(std::string(templateName), nullptr);
  root.recipe_ = std::make_shared<const TemplateRecipe>(TemplateRecipe{std::string(templateName), configure});
  it->second(root);
  if (placement) Place(root, *placement);
  if (configure) configure(root);
  return root;
}

GameObject& World::Instantiate(const GameObject& original, const Placement& placement) {
  if (!original.recipe_)
    throw std::invalid_argument("\"" + original.name() + "\" was not made from a template and cannot be copied");
  // Holding a share of the recipe keeps its name and configure step alive even if a hook of the
  // new copy ends the original.
  const auto recipe = original.recipe_;
  return Instantiate(recipe->templateName, placement, recipe->configure);
}

void World::Place(GameObject& root, const Placement& placement) {
  Transform& t = root.transform();
  if (placement.parent) t.SetParent(&placement.parent->transform(), false);
  // Without a parent, local and world placement are the same, so the plain local setters serve
  // both cases.
  if (placement.local || !placement.parent) {
    t.SetLocalPosition(placement.position);
    t.SetLocalRotation(placement.rotation);
  } else {
    t.SetPosition(placement.position);
    t.SetRotation(placement.rotation);
  }
}

void World::Destroy(GameObject& object, float delaySeconds) { lifecycle_.Destroy(object, delaySeconds); }

void World::DontDestroyOnLoad(GameObject& object) {
  // The mark goes on the topmost ancestor because a scene change looks at persistent_ on roots
  // only; keeping a child therefore keeps its whole tree.
  Transform* top = &object.transform();
  while (top->parent()) top = top->parent();
  top->gameObject().persistent_ = true;
}

GameObject* World::Resolve(ObjectRef ref) const { return objects_.Resolve(ref); }

void World::Reparented(GameObject& object, bool wasRoot) {
  objects_.ParentChanged(object, wasRoot);
  // An object on its way out still has its place in the table updated, but must not have its
  // activation worked out again.
  if (!object.beingDestroyed_) lifecycle_.RefreshActivation(object);
}

// ---- finding

std::vector<GameObject*> World::Roots() const { return objects_.Roots(); }

GameObject* World::Find(std::string_view name) const { return objects_.Find(name); }

GameObject* World::FindWithTag(std::string_view tag) const { return objects_.FindWithTag(tag); }

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const { return objects_.FindAllWithTag(tag); }

// ---- templates and scenes

void World::RegisterTemplate(std::string name, TemplateBuilder builder) { templates_[std::move(name)] = std::move(builder); }

bool World::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

void World::RegisterScene(int buildIndex, std::string name, std::function<void(World&)> build) {
  scenes_.Register(buildIndex, std::move(name), std::move(build));
}

void World::LoadScene(int buildIndex) { scenes_.RequestLoad(buildIndex); }

void World::LoadScene(std::string_view name) { scenes_.RequestLoad(name); }

void World::AddStartupHook(std::function<void(World&)> hook) { scenes_.AddStartupHook(std::move(hook)); }

void World::ApplyPendingScene() {
  const std::optional<SceneEntry> scene = scenes_.TakeRequested();
  if (!scene) return;
  for (GameObject* root : objects_.Roots())
    if (!root->persistent_ && objects_.Resolve(root->ref())) lifecycle_.DestroyNow(*root);
  scheduler_.DropOrphans();
  activeSceneName_ = scene->name;
  ++scenesLoaded_;
  {
    Assembly assembly(*this);
    scene->build(*this);
  }
  sceneLoaded.Raise(activeSceneName_);
}

// ---- messages

void World::SendMessage(GameObject& target, std::string_view name, const std::string& argument) {
  SendNamedMessage(target, name, argument);
}

void World::PostNativeMessage(std::string objectName, std::string name, std::string argument) {
  nativeMessages_.Post({std::move(objectName), std::move(name), std::move(argument)});
}

void World::DeliverNativeMessages() {
  // Pumping first lets messages posted by the pump itself be delivered in this same frame.
  if (nativePump_) nativePump_();
  for (const NativeMessage& m : nativeMessages_.TakeArrived()) {
    // Find sees active objects only, so a message to an inactive object ends in the warning as
    // well; it is not queued again.
    if (GameObject* target = Find(m.objectName)) SendNamedMessage(*target, m.name, m.argument);
    else LogWarning("native message \"" + m.name + "\" for \"" + m.objectName + "\", which does not exist");
  }
}

// ---- routines and tweens

RoutineId World::StartRoutine(Component& owner, Routine routine) { return scheduler_.StartRoutine(owner, std::move(routine)); }

void World::StopRoutine(RoutineId id) { scheduler_.Stop(id); }

void World::StopRoutinesOf(const Component& owner) { scheduler_.StopRoutinesOf(owner); }

TweenId World::DelayedCall(GameObject& owner, float seconds, std::function<void()> action) {
  return scheduler_.CallAfter(owner, seconds, std::move(action));
}

TweenId World::MoveLocalY(GameObject& target, float y, float duration, TweenEase ease) {
  return scheduler_.MoveLocalY(target, y, duration, ease);
}

TweenId World::Move(GameObject& target, glm::vec3 position, float duration, std::function<void()> onComplete,
                    TweenEase ease) {
  return scheduler_.Move(target, position, duration, std::move(onComplete), ease);
}

// ---- the frame

void World::Step(float realDeltaSeconds) {
  // Runs ahead of ApplyPendingScene, so a scene requested by a startup hook loads within this same
  // step.
  scenes_.RunStartupHooksOnce(*this);
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDeltaSeconds;
  // The clamp comes before the scale: a 0.5 s frame at scale 0.5 gives about 0.167 s of game time,
  // while unscaledTime advances by the full 0.5 s.
  time_.deltaTime = std::min(realDeltaSeconds, Time::kMaximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += realDeltaSeconds;
  input_.BeginFrame();

  ApplyPendingScene();
  DeliverNativeMessages();
  // Follows scene loading and messages, so components they create can start before this frame's
  // physics and updates.
  lifecycle_.RunStarts();
  RunPhysics();
  RunUpdates();
  scheduler_.RunDue();
  if (renderer_) renderer_->Draw(*this);
  EndFrame();
}

// Game time is spent in fixed steps and the rest is carried over: a 0.05 s frame runs two steps
// and leaves 0.01 s, so the next such frame runs three. During the steps deltaTime reads as the
// fixed step, so hooks can use it as in Update; the frame's value is put back at the end.
void World::RunPhysics() {
  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  time_.deltaTime = Time::kFixedDeltaTime;
  for (int steps = 0; fixedAccumulator_ + Time::kWaitSlack >= Time::kFixedDeltaTime; ++steps) {
    // At time scale 3 a longest frame brings 1 s; twenty steps use 0.4 s and the other 0.6 s is
    // dropped here.
    if (steps == Time::kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0.0f;
      break;
    }
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    const std::vector<Component*>& components = objects_.components();
    // The count is taken up front, so components added by a hook wait for the next pass. Access
    // goes by index because such an addition can reallocate the vector, and a slot may be null.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = components[i];
      if (c && c->started_ && c->enabledHookRan_) c->FixedUpdate();
    }
    if (!physics_) continue;
    physics_->Simulate(Time::kFixedDeltaTime);
    for (const TriggerContact& contact : physics_->TakeTriggerEnters()) DispatchTrigger(contact);
  }
  time_.deltaTime = frameDelta;
}

void World::DispatchTrigger(const TriggerContact& contact) {
  // Asked for each contact just before delivery, since hooks run for an earlier contact may have
  // changed the answer; physics_ is tested again for the same reason.
  if (physics_ && !physics_->StillReports(contact)) return;
  GameObject* body = Resolve(contact.body);
  GameObject* trigger = Resolve(contact.trigger);
  if (!body || !trigger) return;
  // The trigger's components hear of the contact before the body's. Sizes are read anew on each
  // turn because a hook may add components, and only the enabled hook must have run, not the start
  // hook.
  for (size_t i = 0; i < trigger->components_.size(); ++i)
    if (trigger->components_[i]->enabledHookRan_) trigger->components_[i]->OnTriggerEnter(*body);
  for (size_t i = 0; i < body->components_.size(); ++i)
    if (body->components_[i]->enabledHookRan_) body->components_[i]->OnTriggerEnter(*trigger);
}

void World::RunUpdates() {
  const std::vector<Component*>& components = objects_.components();
  // Components added during this pass get their first Update in a later frame, as the count is
  // fixed here.
  const size_t count = components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components[i];
    if (c && c->started_ && c->enabledHookRan_) c->Update();
  }
}

void World::EndFrame() {
  // Destruction comes first: it leaves the orphans that the scheduler then drops and the empty
  // slots that compaction removes. Saving last catches preferences written by hooks during
  // destruction.
  lifecycle_.DestroyMarked();
  scheduler_.DropOrphans();
  objects_.CompactComponents();
  preferences_->SaveIfChanged();
}

void World::Pause(bool paused) {
  const std::vector<Component*>& components = objects_.components();
  // Asks for awoken_ only, so disabled components are told too; the size is read anew, so
  // components added by a hook are included.
  for (size_t i = 0; i < components.size(); ++i)
    if (Component* c = components[i]; c && c->awoken_) c->OnApplicationPause(paused);
  if (paused) preferences_->Flush();
}

void World::Quit() {
  const std::vector<Component*>& components = objects_.components();
  for (size_t i = 0; i < components.size(); ++i)
    if (Component* c = components[i]; c && c->awoken_) c->OnApplicationQuit();
  // Flushed after the hooks, so what they write on quitting is kept.
  preferences_->Flush();
}

}  // namespace engine
