#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace dogsim {

class Behaviour;

/// Runs the routines of all behaviours: resumes each one whose wait is over,
/// in the order they were started, and drops those whose owner is gone.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes over the routine and runs it up to its first wait. A routine
  /// awaited by `parent` stops when its parent stops.
  RoutineId start(Behaviour& owner, Routine::Handle handle, Routine::Handle parent = {});
  void stop(RoutineId id);
  void stopAll(const Behaviour& owner);
  int countOf(const Behaviour& owner) const;
  bool isRunning(RoutineId id) const;

  /// The pass after Update, and the pass at the end of the frame.
  void runFramePass();
  void runEndOfFramePass();
  bool inEndOfFramePass() const { return inEndPass_; }

 private:
  struct Entry {
    std::uint64_t id;
    Routine::Handle handle;
    Ref<Behaviour> owner;
    const Behaviour* ownerKey;
    bool stopped = false;
    bool running = false;
    std::uint64_t parentId = 0;
  };

  void runPass(RoutineWait::Phase phase);
  /// Resumes one routine; false when it has finished.
  bool resume(Entry& entry);
  /// Stops every awaited routine whose parent no longer runs, since it may
  /// still use the parent's locals.
  void stopOrphans();
  void compact();
  std::unique_ptr<Entry> takeSpareEntry();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> spareEntries_;
  std::uint64_t lastId_ = 0;
  bool inEndPass_ = false;
  int depth_ = 0;
};

}  // namespace dogsim
