#pragma once

#include <functional>

namespace dogsim {

/// Game classes keep a few values for the length of a run in static members.
/// Each registers a reset here; every new Engine runs all resets, so nothing
/// of one run (or one test) leaks into the next.
class RunStatics {
 public:
  using Reset = std::function<void()>;
  /// Engine defaults are restored before the game's resets run, so a game
  /// reset may build on them (name the game's layers, say).
  enum class Stage { EngineDefaults, Game };

  /// Registers a reset; meant for a namespace-scope registrar object.
  static void add(Reset reset, Stage stage = Stage::Game);
  static void resetAll();
};

/// Declared at namespace scope in a .cpp: `const RunStaticsRegistrar reg{[] {...}};`
/// Define the statics it resets in that same .cpp (not `inline` in the
/// header): any use of them then links the file, and with it the registrar.
struct RunStaticsRegistrar {
  explicit RunStaticsRegistrar(RunStatics::Reset reset, RunStatics::Stage stage = RunStatics::Stage::Game) {
    RunStatics::add(std::move(reset), stage);
  }
};

}  // namespace dogsim
