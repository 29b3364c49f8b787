#include "platform/storage/save_transfer.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/save_file.h"
#include "platform/storage/sqlite_store.h"
#include "platform/storage/storage_fault.h"
#include "support/temp_dir.h"

namespace dogsim {
namespace {

namespace fs = std::filesystem;

const std::vector<SaveKeyRule> kCatalogue{
    {"Coins", SavedType::Int, 0, 1000},
    {"Volume", SavedType::Float, 0, 1},
    {"Note", SavedType::Text},
};

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

/// Every file of the folder with what it holds.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = contentOf(entry.path());
  }
  return files;
}

void storeIn(const fs::path& folder, const SavedValues& values) {
  std::unique_ptr<KeyValueStore> store = SqliteStore::openInFolder(folder);
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) store->setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store->setFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store->setString(key, *s);
  }
  store->flush();
}

SavedValues storedIn(const fs::path& file) {
  std::unique_ptr<SqliteStore> store = SqliteStore::open(file);
  return store ? store->values() : SavedValues{};
}

class SaveTransferTest : public ::testing::Test {
 protected:
  fs::path source() const { return from.path() / "source"; }
  fs::path target() const { return to.path() / "target"; }
  fs::path saveFile() const { return from.path() / "save.json"; }

  test::TempDir from;
  test::TempDir to;
  const SavedValues played{{"Coins", 420}, {"Volume", 0.3f}, {"Note", std::string("a dog's day")}};
};

TEST_F(SaveTransferTest, AnExportImportedIntoAnEmptyFolderHoldsTheSameValues) {
  storeIn(source(), played);
  const TransferOutcome exported = SaveTransfer::exportSave(source(), saveFile(), kCatalogue);
  ASSERT_TRUE(exported.done) << exported.message;
  const TransferOutcome imported = SaveTransfer::importSave(saveFile(), target(), kCatalogue);
  ASSERT_TRUE(imported.done) << imported.message;
  EXPECT_NE(imported.message.find("there was no save before"), std::string::npos);
  EXPECT_EQ(storedIn(target() / SqliteStore::kFileName), played);
  EXPECT_EQ(folderContents(target()).size(), 1u) << "nothing but the store is left behind";
}

TEST_F(SaveTransferTest, ImportKeepsTheOldSaveAsideUnchanged) {
  storeIn(source(), played);
  ASSERT_TRUE(SaveTransfer::exportSave(source(), saveFile(), kCatalogue).done);
  const SavedValues old{{"Coins", 7}};
  storeIn(target(), old);
  const TransferOutcome imported = SaveTransfer::importSave(saveFile(), target(), kCatalogue);
  ASSERT_TRUE(imported.done) << imported.message;
  EXPECT_EQ(storedIn(target() / SqliteStore::kFileName), played);
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(target())) {
    if (entry.path().filename().string().starts_with("prefs.sqlite3.before-import-"))
      aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(imported.message.find(aside[0].string()), std::string::npos) << imported.message;
  EXPECT_EQ(storedIn(aside[0]), old);
}

TEST_F(SaveTransferTest, ABadFileIsRefusedAndTheFolderStaysAsItWas) {
  storeIn(source(), played);
  ASSERT_TRUE(SaveTransfer::exportSave(source(), saveFile(), kCatalogue).done);
  const std::string good = contentOf(saveFile());
  struct Case {
    const char* name;
    std::string text;
  };
  std::string outOfRange = good;
  outOfRange.replace(outOfRange.find("420"), 3, "4200");
  const Case cases[] = {
      {"junk",
       "\x7f"
       "ELF\x02\x01 not a save"},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"cut by one byte", good.substr(0, good.size() - 3)},
      {"a value out of range", outOfRange},
      {"empty", ""},
  };
  storeIn(target(), {{"Coins", 7}});
  const auto before = folderContents(target());
  for (const Case& c : cases) {
    writeFile(saveFile(), c.text);
    const TransferOutcome outcome = SaveTransfer::importSave(saveFile(), target(), kCatalogue);
    EXPECT_FALSE(outcome.done) << c.name;
    EXPECT_NE(outcome.message.find("nothing was changed"), std::string::npos)
        << c.name << ": " << outcome.message;
    EXPECT_EQ(folderContents(target()), before) << c.name;
  }
}

TEST_F(SaveTransferTest, AnImportThatCannotBeWrittenOrSwappedInLeavesTheOldSave) {
  storeIn(source(), played);
  ASSERT_TRUE(SaveTransfer::exportSave(source(), saveFile(), kCatalogue).done);
  storeIn(target(), {{"Coins", 7}});
  const auto before = folderContents(target());
  for (StorageFault fault :
       {StorageFault::DiskFull, StorageFault::RenameFails, StorageFault::ReadOnlyFolder}) {
    TransferOutcome outcome;
    {
      InjectedStorageFault injected(fault);
      outcome = SaveTransfer::importSave(saveFile(), target(), kCatalogue);
    }
    EXPECT_FALSE(outcome.done) << static_cast<int>(fault);
    EXPECT_EQ(folderContents(target()), before) << static_cast<int>(fault) << ": " << outcome.message;
  }
}

TEST_F(SaveTransferTest, ExportLeavesOutKeysTheGameDoesNotKnow) {
  storeIn(source(), {{"Coins", 5}, {"Debug", 1}});
  ASSERT_TRUE(SaveTransfer::exportSave(source(), saveFile(), kCatalogue).done);
  const SaveFileReading reading = SaveFile::read(contentOf(saveFile()), kCatalogue);
  ASSERT_TRUE(reading.accepted()) << reading.refusal;
  EXPECT_EQ(reading.values, (SavedValues{{"Coins", 5}}));
}

TEST_F(SaveTransferTest, ExportIsRefusedWithoutASaveOrWithAValueNoImportTakes) {
  const TransferOutcome none = SaveTransfer::exportSave(source(), saveFile(), kCatalogue);
  EXPECT_FALSE(none.done);
  EXPECT_NE(none.message.find("there is no save in"), std::string::npos) << none.message;
  EXPECT_FALSE(fs::exists(source())) << "an export makes no folder";

  storeIn(source(), {{"Coins", 5000}});
  const TransferOutcome outOfRange = SaveTransfer::exportSave(source(), saveFile(), kCatalogue);
  EXPECT_FALSE(outOfRange.done);
  EXPECT_NE(outOfRange.message.find("'Coins' must lie between"), std::string::npos) << outOfRange.message;
  EXPECT_FALSE(fs::exists(saveFile()));
}

}  // namespace
}  // namespace dogsim
