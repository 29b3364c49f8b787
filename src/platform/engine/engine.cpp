#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/assert.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/transform.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/memory_store.h"

namespace dogsim {
namespace {

Engine* g_current = nullptr;

// Tolerance for the fixed-step accumulator, so a frame of exactly one step
// runs exactly one step despite float rounding.
constexpr double kFixedStepTolerance = 1e-7;

void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (int i = 0; i < root.transform().childCount(); ++i) {
    collectSubtree(root.transform().getChild(i)->gameObject(), out);
  }
}

std::vector<Component*> componentsOf(GameObject& object) {
  std::vector<Component*> out;
  for (const auto& c : object.components()) {
    if (c->alive()) out.push_back(c.get());
  }
  return out;
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  previous_ = g_current;
  g_current = this;
  store_ = std::move(options_.store);
  if (!store_) store_ = std::make_unique<MemoryStore>();
  clock_ = std::move(options_.clock);
  if (!clock_) clock_ = std::make_unique<ManualClock>();
  manualClock_ = dynamic_cast<ManualClock*>(clock_.get());
  Log::setEcho(options_.echoLog);
  Log::setSink([this](const LogLine& line) { log_.add(line); });
  Random::initState(options_.seed);
  RunStatics::resetAll();
  scenes_ = std::unique_ptr<SceneManager>(new SceneManager());
}

Engine::~Engine() {
  ++buildDepth_;  // nothing new wakes up while the run is torn down
  for (GameObject* root : scenes_->activeScene().rootObjects()) destroyNow(*root);
  for (GameObject* root : scenes_->keptScene().rootObjects()) destroyNow(*root);
  scenes_.reset();
  while (!modules_.empty()) modules_.pop_back();
  Log::setSink(nullptr);
  Log::setEcho(true);
  g_current = previous_;
}

Engine& Engine::current() {
  DOGSIM_ASSERT(g_current != nullptr, "Engine::current() with no engine running");
  return *g_current;
}
Engine* Engine::currentOrNull() { return g_current; }

void Engine::addModule(std::type_index type, std::unique_ptr<EngineModule> module) {
  EngineModule* raw = module.get();
  auto at =
      std::upper_bound(modules_.begin(), modules_.end(), raw->order(),
                       [](int order, const std::unique_ptr<EngineModule>& m) { return order < m->order(); });
  modules_.insert(at, std::move(module));
  modulesByType_[type] = raw;
}

void Engine::forEachModule(const std::function<void(EngineModule&)>& call) {
  for (std::size_t i = 0; i < modules_.size(); ++i) call(*modules_[i]);
}

void Engine::step(float realDeltaSeconds) {
  realDeltaSeconds = std::max(0.0f, realDeltaSeconds);
  time_.unscaledDeltaTime = realDeltaSeconds;
  time_.unscaledTime += realDeltaSeconds;
  time_.deltaTime = realDeltaSeconds * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  advanceClock(realDeltaSeconds);

  forEachModule([](EngineModule& m) { m.frameBegin(); });
  runPendingStarts();
  runFixedSteps();
  runPendingStarts();
  forEachFrameBehaviour(&Component::Update);
  routines_.runFramePass();
  forEachModule([](EngineModule& m) { m.afterUpdate(); });
  forEachFrameBehaviour(&Component::LateUpdate);
  forEachModule([](EngineModule& m) { m.afterLateUpdate(); });
  runDestroys();
  scenes_->advance(*this);
  runDestroys();
  forEachModule([](EngineModule& m) { m.render(); });
  // After drawing, so that a screen capture at the end of a frame reads the
  // frame just drawn rather than the one before it.
  routines_.runEndOfFramePass();
  runDestroys();
  compactFrameSlots();
}

void Engine::runFrames(int frames, float realDeltaSeconds) {
  for (int i = 0; i < frames; ++i) step(realDeltaSeconds);
}

void Engine::runFor(float seconds, float realDeltaSeconds) {
  double end = time_.unscaledTime + seconds - kFixedStepTolerance;
  while (time_.unscaledTime < end) step(realDeltaSeconds);
}

void Engine::advanceClock(float realDeltaSeconds) {
  if (options_.clockFollowsFrames && manualClock_ != nullptr) manualClock_->advanceSeconds(realDeltaSeconds);
}

void Engine::runFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  while (step > 0.0 && time_.fixedAccumulator + kFixedStepTolerance >= step) {
    time_.fixedAccumulator -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    forEachFrameBehaviour(&Component::FixedUpdate);
    forEachModule([&](EngineModule& m) { m.fixedStep(static_cast<float>(step)); });
    time_.inFixedStep = false;
  }
}

void Engine::forEachFrameBehaviour(void (Component::*call)()) {
  const std::size_t count = frameSlots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = frameSlots_[i];
    if (c == nullptr || !c->started_ || !c->isActiveAndEnabled()) continue;
    (c->*call)();
  }
}

void Engine::runPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (const auto& ref : batch) {
      Component* c = ref.get();
      if (c == nullptr || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::componentAttached(Component& component) {
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->componentAdded(component);
  if (component.receivesFrameCalls()) {
    component.frameSlot_ = static_cast<int>(frameSlots_.size());
    frameSlots_.push_back(&component);
  }
  if (buildDepth_ > 0) {
    pendingAwake_.emplace_back(&component);
    return;
  }
  refresh(component);
}

void Engine::endBuild() {
  if (--buildDepth_ > 0) return;
  std::vector<Ref<Component>> batch;
  batch.swap(pendingAwake_);
  for (const auto& ref : batch) {
    if (Component* c = ref.get()) refresh(*c);
  }
}

bool Engine::isDying(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent_) {
    if (o->destroyPending_) return true;
  }
  return false;
}

void Engine::refresh(Component& c) {
  // Something made under an object that is being torn down never wakes up,
  // so it needs no OnDisable or OnDestroy when it goes with its parent.
  if (!c.alive() || c.gameObject().destroyPending() || (tearingDown_ > 0 && isDying(c.gameObject()))) return;
  bool activeInHierarchy = c.gameObject().activeInHierarchy();
  if (!c.awoken_) {
    if (!activeInHierarchy || buildDepth_ > 0) return;
    c.awoken_ = true;
    c.Awake();
    if (!c.alive()) return;
    activeInHierarchy = c.gameObject().activeInHierarchy();
  }
  bool wanted = activeInHierarchy && c.enabled_ && !c.destroyPending();
  if (wanted && !c.enableNotified_) {
    c.enableNotified_ = true;
    c.OnEnable();
    if (c.receivesFrameCalls() && !c.started_) pendingStarts_.emplace_back(&c);
  } else if (!wanted && c.enableNotified_) {
    c.enableNotified_ = false;
    c.OnDisable();
  }
  if (!activeInHierarchy && c.receivesFrameCalls()) routines_.stopAll(static_cast<Behaviour&>(c));
}

void Engine::activationChanged(GameObject& root) {
  // An OnEnable may switch other objects on or off, so each nesting depth
  // has its own lists; they keep their storage for the next change.
  if (activationDepth_ == activationLists_.size()) activationLists_.emplace_back();
  ActivationLists& lists = activationLists_[activationDepth_];
  ++activationDepth_;
  lists.objects.clear();
  lists.components.clear();
  collectSubtree(root, lists.objects);
  for (GameObject* o : lists.objects) {
    for (const auto& c : o->components()) {
      if (c->alive()) lists.components.emplace_back(c.get());
    }
  }
  for (const auto& ref : lists.components) {
    if (Component* c = ref.get()) refresh(*c);
  }
  lists.components.clear();
  --activationDepth_;
}

void Engine::componentEnabledChanged(Component& component) { refresh(component); }

void Engine::scheduleDestroy(Object& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back({Ref<Object>(&object), time_.time + delaySeconds});
    return;
  }
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroys_.emplace_back(&object);
}

void Engine::runDestroys() {
  for (auto& d : delayedDestroys_) {
    if (d.dueTime <= time_.time) {
      if (Object* o = d.target.get()) scheduleDestroy(*o, 0.0f);
      d.target.reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.target.get() == nullptr; });
  while (!pendingDestroys_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(pendingDestroys_);
    for (const auto& ref : batch) {
      if (Object* o = ref.get()) destroyNow(*o);
    }
  }
}

void Engine::destroyNow(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    destroyGameObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    destroyComponentNow(*c);
  }
}

void Engine::tearDown(GameObject& object) {
  std::vector<GameObject*> objects;
  collectSubtree(object, objects);
  std::vector<Ref<Component>> all;
  for (GameObject* o : objects) {
    o->destroyPending_ = true;
    for (Component* c : componentsOf(*o)) all.emplace_back(c);
  }
  for (const auto& ref : all) {
    Component* c = ref.get();
    if (c == nullptr) continue;
    if (c->receivesFrameCalls()) routines_.stopAll(static_cast<Behaviour&>(*c));
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      c->OnDisable();
    }
  }
  for (const auto& ref : all) {
    Component* c = ref.get();
    if (c != nullptr && c->awoken_) c->OnDestroy();
  }
}

void Engine::destroyGameObjectNow(GameObject& object) {
  if (!object.alive()) return;
  ++tearingDown_;
  tearDown(object);
  --tearingDown_;
  // Callbacks above may have added objects under the dying one: take them too.
  std::vector<GameObject*> objects;
  collectSubtree(object, objects);
  for (GameObject* o : objects) {
    for (const auto& c : o->components_) {
      if (c->receivesFrameCalls()) routines_.stopAll(static_cast<Behaviour&>(*c));
      if (c->frameSlot_ >= 0) {
        frameSlots_[static_cast<std::size_t>(c->frameSlot_)] = nullptr;
        frameSlotsHaveGaps_ = true;
      }
      c->markDead();
    }
    o->markDead();
  }
  auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : object.scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &object; });
  if (it != siblings.end()) siblings.erase(it);
}

void Engine::destroyComponentNow(Component& c) {
  if (!c.alive()) return;
  if (!c.canBeDisabled()) {
    Log::error("Can't destroy Transform component of '" + c.gameObject().name() +
               "'. Destroy the game object instead.");
    return;
  }
  if (c.receivesFrameCalls()) routines_.stopAll(static_cast<Behaviour&>(c));
  if (c.enableNotified_) {
    c.enableNotified_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  if (c.frameSlot_ >= 0) {
    frameSlots_[static_cast<std::size_t>(c.frameSlot_)] = nullptr;
    frameSlotsHaveGaps_ = true;
  }
  c.markDead();
  auto& list = c.gameObject().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::compactFrameSlots() {
  if (!frameSlotsHaveGaps_) return;
  std::erase(frameSlots_, nullptr);
  for (std::size_t i = 0; i < frameSlots_.size(); ++i) frameSlots_[i]->frameSlot_ = static_cast<int>(i);
  frameSlotsHaveGaps_ = false;
}

void Engine::forEachLiveComponent(const std::function<void(Component&)>& visit) {
  std::vector<Ref<Component>> all;
  SceneManager::forEachLoadedRoot([&](GameObject& root) {
    std::vector<GameObject*> objects;
    collectSubtree(root, objects);
    for (GameObject* o : objects) {
      for (Component* c : componentsOf(*o)) {
        if (c->awoken_) all.emplace_back(c);
      }
    }
  });
  for (const auto& ref : all) {
    if (Component* c = ref.get()) visit(*c);
  }
}

void Engine::notifyPause(bool paused) {
  forEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::notifyFocus(bool focused) {
  forEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::quit() {
  if (quitSent_) return;
  quitSent_ = true;
  quitRequested_ = true;
  forEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
  store_->flush();
}

}  // namespace dogsim
