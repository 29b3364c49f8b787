/*
 * Moves a save from one data folder to another, by the command functions, by the real program and
 * from inside the running game, and checks that the home screen then shows the same values. A
 * short scripted play fills the first folder; the save file is exported from it and imported into
 * the second, which starts empty. Refused imports must leave the target folder byte for byte as it
 * was. Runs on a folder are kept in their own scopes, so one has quit before the next opens the
 * same store.
 */
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/headless_app.h"
#include "app/save_transfer_command.h"
#include "content/content.h"
#include "core/player_prefs_key.h"
#include "core/saved_key_catalogue.h"
#include "petcare/pet_care_manager.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/save_file.h"
#include "platform/storage/sqlite_store.h"
#include "screens/save_transfer_actions.h"
#include "support/ad_services_rig.h"
#include "support/game_process.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"

namespace dogsim {
namespace {

namespace fs = std::filesystem;

constexpr int kDogs = 4;

/// What the home screen shows of a save.
struct HomeValues {
  int coins = 0;
  int level = 0;
  float exp = 0.0f;
  int currentDog = 0;
  std::vector<int> dogStates;
  float hunger = 0.0f;
  float sleep = 0.0f;
  float happiness = 0.0f;

  // Floats are compared exactly. That works because the runs being compared open their folders in
  // the same way and go through the same two frames before the values are read.
  bool operator==(const HomeValues&) const = default;
};

/// A run of the game on a data folder's store at a fixed time.
class FolderRun {
 public:
  explicit FolderRun(const fs::path& folder) : t(optionsFor(folder)), rig(t) {
    registerContent(t.engine());
    t.engine().scenes().loadScene("GameScene");
    t.frames(2);
  }
  // Quits while the members are still alive; they are destroyed after this body has run.
  ~FolderRun() { t.engine().quit(); }
  // The UI driver is bound to this object's own engine, so a copy would drive the wrong one and
  // quit a second time.
  FolderRun(const FolderRun&) = delete;
  FolderRun& operator=(const FolderRun&) = delete;

  HomeValues home() const {
    const PetCareManager& care = *PetCareManager::Instance.get();
    // The values follow the order of the struct's fields. The empty braces stand for dogStates,
    // which the loop fills so that a dog's number is its index.
    HomeValues values{PlayerPrefsKey::GetGameCoins(),
                      PlayerPrefsKey::PlayerLevel(),
                      PlayerPrefsKey::PlayerCurrentExp(),
                      PlayerPrefs::getInt("CurrentDog", 0),
                      {},
                      care.hunger,
                      care.sleep,
                      care.happiness};
    for (int dog = 0; dog < kDogs; ++dog) {
      values.dogStates.push_back(PlayerPrefs::getInt(PlayerPrefsKey::StateDogKey(dog), 0));
    }
    return values;
  }

  test::TestEngine t;
  test::AdServicesRig rig;
  test::UiDriver ui{t.engine()};

 private:
  static EngineOptions optionsFor(const fs::path& folder) {
    EngineOptions options;
    // The store is opened on the folder itself, so what one run saves is there for the next run on
    // that folder.
    options.store = SqliteStore::openInFolder(folder);
    options.dataFolder = folder;
    return options;
  }
};

/// Plays on the home screen: a care action through its buttons, coins, a
/// level, a second dog bought and chosen, a few minutes of decay.
void playSomeOf(const fs::path& folder) {
  // A failed ASSERT in here leaves this helper and not the test that called it.
  FolderRun run(folder);
  ASSERT_TRUE(run.ui.click("PetCareHUD"));
  // Sets a known hunger before the feed, whatever the new save began with.
  PetCareManager::Instance.get()->hunger = 40.0f;
  ASSERT_TRUE(run.ui.click("FreeFeedBtn"));
  PlayerPrefsKey::AddGameCoins(155, "Gameplay", "Reward");
  PlayerPrefsKey::PlayerLevel(7);
  PlayerPrefsKey::PlayerCurrentExp(35.5f);
  PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(2), 2);
  PlayerPrefsKey::PlayerChange(2);
  // Time passes after the last change, so the stored care values are decayed ones and not round
  // starting numbers.
  run.t.seconds(180.0f, 0.1f);
}

// Each caller asks for one direction and leaves the other path empty.
int transfer(const fs::path& folder, const fs::path& exportTo, const fs::path& importFrom) {
  AppOptions options;
  options.dataDir = folder;
  options.exportSave = exportTo;
  options.importSave = importFrom;
  return runSaveTransfer(options);
}

// Maps each file name to its bytes, so comparing two results notices files added, removed or
// changed. Subfolders are not entered.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return files;
}

class SaveTransferFlow : public ::testing::Test {
 protected:
  fs::path file() const { return files.path() / "moving.json"; }

  test::TempDir played;
  test::TempDir empty;
  test::TempDir files;
};

TEST_F(SaveTransferFlow, ASaveMovedToAnEmptyFolderGivesTheSameHomeScreen) {
  playSomeOf(played.path());
  ASSERT_EQ(transfer(played.path(), file(), {}), 0);
  ASSERT_EQ(transfer(empty.path(), {}, file()), 0);

  HomeValues before;
  HomeValues after;
  {
    FolderRun run(played.path());
    before = run.home();
  }
  {
    FolderRun run(empty.path());
    after = run.home();
  }
  EXPECT_EQ(after, before);
  // A new save starts with 200 coins and the play adds 155.
  EXPECT_EQ(before.coins, 355);
  EXPECT_EQ(before.level, 7);
  EXPECT_EQ(before.currentDog, 2);
  EXPECT_EQ(before.dogStates[2], 2);
  EXPECT_LT(before.hunger, 75.0f) << "the fed hunger decayed for three minutes";
}

TEST_F(SaveTransferFlow, EveryKeyThePlayStoresIsInTheCatalogue) {
  playSomeOf(played.path());
  const std::unique_ptr<SqliteStore> store = SqliteStore::open(played.path() / SqliteStore::kFileName);
  ASSERT_TRUE(store);
  // Guards the loop below, which would pass on an empty store without checking a key.
  ASSERT_GT(store->values().size(), 5u);
  for (const auto& [key, value] : store->values()) {
    // An empty answer means that the catalogue's rules accept both the key and its value.
    EXPECT_EQ(SaveFile::problemWith(key, value, SavedKeyCatalogue::rules()), "") << key;
  }
}

TEST_F(SaveTransferFlow, TheCommandLineMovesASaveAndRefusesJunkLeavingTheFolderAsItWas) {
  playSomeOf(played.path());
  // Runs the real program and hands its output back through the second argument, to be shown when
  // a check fails.
  const auto run = [](std::vector<std::string> arguments, std::string& said) {
    test::GameProcess game(arguments);
    said = game.readToEnd();
    return game.wait();
  };
  std::string said;
  ASSERT_EQ(run({"--export-save", file().string(), "--data-dir", played.path().string()}, said), 0) << said;
  EXPECT_NE(said.find("Save exported"), std::string::npos) << said;
  ASSERT_EQ(run({"--import-save", file().string(), "--data-dir", empty.path().string()}, said), 0) << said;
  // Taken after the good import, so the bad ones must leave a real save untouched and not merely
  // an empty folder.
  const auto imported = folderContents(empty.path());

  std::ifstream in(file(), std::ios::binary);
  // The good text is read into memory first, because the loop overwrites the same file with junk
  // and then with its first third.
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const std::string& bad : {std::string("junk\n"), good.substr(0, good.size() / 3)}) {
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << bad;
    EXPECT_EQ(run({"--import-save", file().string(), "--data-dir", empty.path().string()}, said), 1) << said;
    EXPECT_NE(said.find("Save import refused: it is not a save file"), std::string::npos) << said;
    EXPECT_EQ(folderContents(empty.path()), imported);
  }
}

TEST_F(SaveTransferFlow, FromTheGameASaveMovesToAnEmptyFolderAndIsPlayedAfterARestart) {
  playSomeOf(played.path());
  HomeValues before;
  {
    FolderRun run(played.path());
    before = run.home();
    const std::string said = SaveTransferActions::ExportSave();
    EXPECT_EQ(said, "Save exported to " + (played.path() / "dogsim-save.json").string() + ".");
  }
  // The game exports into its own data folder and imports from the same file name there, so the
  // file is carried across by hand.
  fs::copy_file(played.path() / "dogsim-save.json", empty.path() / "dogsim-save.json");
  {
    FolderRun run(empty.path());
    const HomeValues fresh = run.home();
    const std::string said = SaveTransferActions::ImportSave();
    EXPECT_TRUE(said.starts_with("Save imported.")) << said;
    EXPECT_NE(said.find("start it again"), std::string::npos) << said;
    run.t.frames(10);
    // The import takes effect at the next start. Until then the running game must keep its own
    // values, even after more frames.
    EXPECT_EQ(run.home().coins, fresh.coins) << "the running game goes on with what it had";
    EXPECT_EQ(run.home().level, fresh.level);
  }
  // A new run opens the folder again, and this time it must show the imported save.
  FolderRun restarted(empty.path());
  EXPECT_EQ(restarted.home(), before);
}

TEST_F(SaveTransferFlow, FromTheGameABadOrMissingSaveFileIsRefusedWithItsReason) {
  playSomeOf(played.path());
  {
    FolderRun run(played.path());
    ASSERT_TRUE(SaveTransferActions::ExportSave().starts_with("Save exported"));
  }
  std::ifstream in(played.path() / "dogsim-save.json", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* what;
    std::optional<std::string> content;
    const char* reason;
  };
  for (const Case& c : {Case{"junk", std::string("junk\n"), "it is not a save file"},
                        Case{"truncated", good.substr(0, good.size() / 2), "it is not a save file"},
                        Case{"missing", std::nullopt, "cannot be read"}}) {
    SCOPED_TRACE(c.what);
    const fs::path saveFile = empty.path() / "dogsim-save.json";
    // Clears what the case before left behind; removing a file that is not there is no error. The
    // missing case depends on this.
    fs::remove(saveFile);
    if (c.content) std::ofstream(saveFile, std::ios::binary) << *c.content;
    {
      FolderRun run(empty.path());
      // Listed once the game is running, since starting it may itself write to the folder. What is
      // left to compare is the effect of the refused import.
      const auto contents = folderContents(empty.path());
      const std::string said = SaveTransferActions::ImportSave();
      EXPECT_TRUE(said.starts_with("Save import refused: ")) << said;
      EXPECT_NE(said.find(c.reason), std::string::npos) << said;
      EXPECT_EQ(folderContents(empty.path()), contents);
    }
    FolderRun restarted(empty.path());
    // The 200 coins of a new save, seen after a restart because an import would not show before
    // one.
    EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 200) << "a fresh save still";
  }
}

TEST_F(SaveTransferFlow, NoImportWhileAGameRunsOnTheFolder) {
  playSomeOf(played.path());
  ASSERT_EQ(transfer(played.path(), file(), {}), 0);
  // Holds the folder's lock for the rest of the test, as a running game would.
  const DataFolderLock running(empty.path());
  EXPECT_EQ(transfer(empty.path(), {}, file()), kDataFolderInUseExitCode);
  // The refusal must come before the store is opened, or a database file would have been created
  // in the empty folder.
  EXPECT_FALSE(fs::exists(empty.path() / SqliteStore::kFileName));
}

}  // namespace
}  // namespace dogsim
