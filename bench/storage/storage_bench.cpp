#include <string>

#include <benchmark/benchmark.h>

#include "platform/storage/sqlite_store.h"
#include "support/temp_dir.h"

namespace dogsim {
namespace {

void BM_StoreWrite(benchmark::State& state) {
  test::TempDir dir;
  auto store = SqliteStore::open(dir.path() / SqliteStore::kFileName);
  int value = 0;
  for (auto _ : state) store->setInt("HungerValue", ++value);
}
BENCHMARK(BM_StoreWrite);

void BM_StoreReadFromMemory(benchmark::State& state) {
  test::TempDir dir;
  auto store = SqliteStore::open(dir.path() / SqliteStore::kFileName);
  store->setInt("HungerValue", 80);
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("HungerValue", 0));
}
BENCHMARK(BM_StoreReadFromMemory);

void BM_StoreFlushAfterTenWrites(benchmark::State& state) {
  test::TempDir dir;
  auto store = SqliteStore::open(dir.path() / SqliteStore::kFileName);
  int value = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) store->setInt("Key" + std::to_string(i), ++value);
    store->flush();
  }
}
BENCHMARK(BM_StoreFlushAfterTenWrites);

// store: what the care save writes (three stats and the time of play) and
// the flush that follows it.
void BM_StoreCareSave(benchmark::State& state) {
  test::TempDir dir;
  auto store = SqliteStore::open(dir.path() / SqliteStore::kFileName);
  int value = 0;
  for (auto _ : state) {
    ++value;
    store->setInt("HungerValue", value % 100);
    store->setInt("SleepValue", (value + 30) % 100);
    store->setInt("HappyValue", (value + 60) % 100);
    store->setString("LastPlayTimestamp", std::to_string(638000000000000000LL + value));
    store->flush();
  }
}
BENCHMARK(BM_StoreCareSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dogsim
