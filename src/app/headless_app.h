#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/app_options.h"

namespace dogsim {

class DataFolderLock;
class Engine;
class ReplayRecorder;

/// The scene every run starts with.
inline constexpr const char* kFirstScene = "LoadScreen";

/// The exit code of a run whose data folder another copy of the game uses.
constexpr int kDataFolderInUseExitCode = 3;

/// False, with a message for the player on standard error, when another
/// copy of the game holds the lock on `folder`.
bool dataFolderFree(const DataFolderLock& lock, const std::filesystem::path& folder);

/// The engine of a run as the command line asks: the SQLite store in the
/// data folder, the clock, the seed, the game's content, and "LoadScreen"
/// (or the scene asked for) loaded.
std::unique_ptr<Engine> createGameEngine(const AppOptions& options, bool simulatedClock);

/// Starts recording the run when the command line asks (--record); null
/// when it does not. False, with a message on standard error, when it asks
/// and the recording cannot be written.
/// `window`: the run has a desktop window.
bool startRecording(const AppOptions& options, Engine& engine, bool window,
                    std::unique_ptr<ReplayRecorder>& recorder);
/// The scene the run starts in: --scene's, else the loading screen.
std::string firstSceneOf(const AppOptions& options);
/// Empty when the run's scene is registered (or none was asked for); else
/// the message that refuses it, with the list of scenes.
std::string unknownSceneMessage(Engine& engine, const AppOptions& options);

/// Runs frames of the fixed headless step, holding the data folder's lock,
/// until the frame count is reached or `stopRequested` says so; then quits
/// (the store is flushed). Returns the process exit code:
/// kDataFolderInUseExitCode when another copy holds the folder.
int runHeadless(const AppOptions& options, const std::function<bool()>& stopRequested);

}  // namespace dogsim
