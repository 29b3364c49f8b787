#include "platform/storage/data_folder.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, OnlyPlainFileNamesReachTheFolder) {
  TempDir temp;
  DataFolder folder(temp.path());
  for (const char* name : {"", ".", "..", ".hidden", "a/b", "../up", "a\\b", "/etc/passwd", "line\nbreak"}) {
    EXPECT_FALSE(DataFolder::isPlainName(name)) << name;
    EXPECT_TRUE(folder.pathOf(name).empty()) << name;
    FileOutcome written = folder.writeText(name, "x");
    EXPECT_FALSE(written.ok) << name;
    EXPECT_NE(written.error.find("is not a plain file name"), std::string::npos) << written.error;
  }
  EXPECT_TRUE(DataFolder::isPlainName("ad_full.json"));
  EXPECT_EQ(folder.pathOf("ad_full.json"), temp.path() / "ad_full.json");
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 0);
}

TEST(DataFolderTest, AWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  TempDir temp;
  DataFolder folder(temp.path() / "made-on-first-write");
  ASSERT_TRUE(folder.writeText("record.json", "{\"a\":1,\"long\":\"xxxxxxxx\"}").ok);
  ASSERT_TRUE(folder.writeText("record.json", "{}").ok);
  FileContents back = folder.read("record.json");
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.text(), "{}");
  EXPECT_TRUE(folder.exists("record.json"));
  EXPECT_FALSE(fs::exists(folder.pathOf("record.json").string() + ".part"));
}

TEST(DataFolderTest, AFailedWriteKeepsTheOldFile) {
  TempDir temp;
  DataFolder folder(temp.path());
  ASSERT_TRUE(folder.writeText("kept.json", "old").ok);
  // A folder in the temporary file's place makes the write fail part-way.
  fs::create_directory(temp.path() / "kept.json.part");
  FileOutcome failed = folder.writeText("kept.json", "new");
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("kept.json.part"), std::string::npos) << failed.error;
  EXPECT_EQ(folder.read("kept.json").text(), "old");
}

TEST(DataFolderTest, ReadsOfMissingOrOversizedFilesSayWhy) {
  TempDir temp;
  DataFolder folder(temp.path());
  FileContents missing = folder.read("none.json");
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.empty());
  EXPECT_FALSE(folder.exists("none.json"));
  ASSERT_TRUE(folder.writeText("big.bin", std::string(100, 'x')).ok);
  FileContents big = folder.read("big.bin", 99);
  EXPECT_FALSE(big.ok);
  EXPECT_NE(big.error.find("larger than 99 bytes"), std::string::npos) << big.error;
  EXPECT_TRUE(big.bytes.empty());
  EXPECT_TRUE(folder.read("big.bin", 100).ok);
}

TEST(DataFolderTest, ARunWithoutADataFolderWritesNothing) {
  TestEngine run;
  DataFolder folder = DataFolder::current();
  EXPECT_FALSE(folder.available());
  FileOutcome written = folder.writeText("x.json", "{}");
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.error, "no data folder in this run");
}

}  // namespace
}  // namespace dogsim::test
