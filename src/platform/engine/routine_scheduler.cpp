#include "platform/engine/routine_scheduler.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/routine_frame_pool.h"
#include "platform/engine/time.h"

namespace dogsim {

void Routine::promise_type::unhandled_exception() { Log::error("A routine stopped on an unexpected error."); }

void* Routine::promise_type::operator new(std::size_t size) { return RoutineFramePool::take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  RoutineFramePool::give(frame, size);
}

bool Routine::Awaiter::await_suspend(Handle parent) {
  Behaviour* owner = parent.promise().owner;
  if (owner == nullptr) {
    child.destroy();
    return false;
  }
  RoutineScheduler& scheduler = Engine::current().routines();
  RoutineId id = scheduler.start(*owner, child, parent);
  if (!scheduler.isRunning(id)) return false;
  parent.promise().wait = {RoutineWait::Phase::Frame, [&scheduler, id] { return !scheduler.isRunning(id); }};
  return true;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (e->handle) e->handle.destroy();
  }
}

RoutineId RoutineScheduler::start(Behaviour& owner, Routine::Handle handle, Routine::Handle parent) {
  handle.promise().owner = &owner;
  std::unique_ptr<Entry> entry = takeSpareEntry();
  *entry = Entry{++lastId_, handle, Ref<Behaviour>(&owner), &owner};
  Entry& e = *entry;
  for (const auto& other : entries_) {
    if (parent && other->handle == parent) e.parentId = other->id;
  }
  entries_.push_back(std::move(entry));
  ++depth_;
  resume(e);
  --depth_;
  return RoutineId{e.id};
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e->id == id.value) e->stopped = true;
  }
  compact();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
  for (auto& e : entries_) {
    if (e->ownerKey == &owner) e->stopped = true;
  }
  compact();
}

void RoutineScheduler::stopOrphans() {
  // Children start after their parents, so one pass in order reaches grandchildren too.
  for (auto& e : entries_) {
    if (!e->stopped && e->parentId != 0 && !isRunning(RoutineId{e->parentId})) e->stopped = true;
  }
}

int RoutineScheduler::countOf(const Behaviour& owner) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
    return e->ownerKey == &owner && !e->stopped && e->handle && !e->handle.done();
  }));
}

bool RoutineScheduler::isRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
    return e->id == id.value && !e->stopped && e->handle && !e->handle.done();
  });
}

void RoutineScheduler::runFramePass() { runPass(RoutineWait::Phase::Frame); }

void RoutineScheduler::runEndOfFramePass() {
  inEndPass_ = true;
  runPass(RoutineWait::Phase::EndOfFrame);
  inEndPass_ = false;
}

void RoutineScheduler::runPass(RoutineWait::Phase phase) {
  ++depth_;
  // Routines started during the pass wait for the next one.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.running || !e.handle || e.handle.done()) continue;
    Behaviour* owner = e.owner.get();
    bool orphaned = e.parentId != 0 && !isRunning(RoutineId{e.parentId});
    if (owner == nullptr || !owner->gameObject().activeInHierarchy() || orphaned) {
      e.stopped = true;
      continue;
    }
    RoutineWait& wait = e.handle.promise().wait;
    if (wait.phase != phase) continue;
    if (wait.ready && !wait.ready()) continue;
    resume(e);
  }
  --depth_;
  compact();
}

bool RoutineScheduler::resume(Entry& entry) {
  entry.handle.promise().wait = {};
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  if (entry.handle.done()) entry.stopped = true;
  return !entry.stopped;
}

void RoutineScheduler::compact() {
  stopOrphans();
  if (depth_ > 0) return;
  // Finished entries are kept for the next routines to start, in order.
  auto kept = entries_.begin();
  for (auto& e : entries_) {
    if (!e->stopped || e->running) {
      std::swap(*kept++, e);
      continue;
    }
    if (e->handle) e->handle.destroy();
    e->handle = nullptr;
    e->owner.reset();
  }
  std::move(kept, entries_.end(), std::back_inserter(spareEntries_));
  entries_.erase(kept, entries_.end());
}

std::unique_ptr<RoutineScheduler::Entry> RoutineScheduler::takeSpareEntry() {
  if (spareEntries_.empty()) return std::make_unique<Entry>();
  std::unique_ptr<Entry> entry = std::move(spareEntries_.back());
  spareEntries_.pop_back();
  return entry;
}

namespace {

RoutineAwaitable waitFor(std::function<bool()> ready) {
  return RoutineAwaitable{{RoutineWait::Phase::Frame, std::move(ready)}};
}

}  // namespace

RoutineAwaitable WaitForSeconds(float seconds) {
  double end = Time::time() + seconds;
  return waitFor([end] { return Time::time() >= end; });
}

RoutineAwaitable WaitForSecondsRealtime(float seconds) {
  double end = Time::realtimeSinceStartup() + seconds;
  return waitFor([end] { return Time::realtimeSinceStartup() >= end; });
}

RoutineAwaitable NextFrame() {
  std::int64_t frame = Time::frameCount();
  return waitFor([frame] { return Time::frameCount() > frame; });
}

RoutineAwaitable EndOfFrame() {
  std::int64_t frame = Time::frameCount();
  bool fromEndPass = Engine::current().routines().inEndOfFramePass();
  return RoutineAwaitable{{RoutineWait::Phase::EndOfFrame,
                           [frame, fromEndPass] { return !fromEndPass || Time::frameCount() > frame; }}};
}

RoutineAwaitable WaitUntil(std::function<bool()> condition) { return waitFor(std::move(condition)); }

RoutineAwaitable WaitWhile(std::function<bool()> condition) {
  return waitFor([c = std::move(condition)] { return !c(); });
}

}  // namespace dogsim
