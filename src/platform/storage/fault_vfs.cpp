/*
 * Wraps the default SQLite file layer in a second one that fakes disk faults. FaultVfs::name
 * registers the wrapper once; vfsOpen then places a FaultFile before the system layer's own file,
 * and SQLite calls the methods here, which pass each call to that inner file. Opening, deleting,
 * writing and growing the shared index first ask for the live fault and may answer with an error
 * instead. A faked failure leaves its errno in g_fakedErrno for vfsLastError.
 */
#include "platform/storage/fault_vfs.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sqlite3.h>

#include "platform/storage/storage_fault.h"

namespace dogsim {
namespace {

constexpr const char* kName = "dogsim-faults";

// One open file; the system layer's own file lies right behind it, in the
// same block that SQLite allocates.
struct FaultFile {
  // Must stay the first field: SQLite knows the file only as an sqlite3_file pointer, which
  // faultFile casts back to FaultFile.
  sqlite3_file base;
  sqlite3_file* real;
  // Shared-index regions that exist already: mapping them again needs no
  // disk space, so a full disk fails only the ones that grow the index.
  int mappedShmRegions;
};

// Set by registerLayer before SQLite can find the layer, so the methods use it without a null
// test.
sqlite3_vfs* g_system = nullptr;
// The system error of the last faked failure, which SQLite asks for right
// after the failure to explain it.
int g_fakedErrno = 0;

// Asked anew at each call, so a fault can begin or end while files are open.
bool faultIs(StorageFault fault) { return InjectedStorageFault::current() == fault; }

int faked(int result, int systemErrno) {
  g_fakedErrno = systemErrno;
  return result;
}

FaultFile* faultFile(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file); }
sqlite3_file* real(sqlite3_file* file) { return faultFile(file)->real; }
// Valid only after a successful vfsOpen, since the inner file has no methods before that.
const sqlite3_io_methods& realMethods(sqlite3_file* file) { return *real(file)->pMethods; }

// Closes the inner file only; the memory block of both belongs to SQLite.
int fileClose(sqlite3_file* f) { return realMethods(f).xClose(real(f)); }

int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return realMethods(f).xRead(real(f), buffer, amount, offset);
}

int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // Refuses every write, even one over existing bytes, and nothing reaches the file. Reads,
  // truncation and syncs still go through.
  if (faultIs(StorageFault::DiskFull)) return faked(SQLITE_FULL, ENOSPC);
  return realMethods(f).xWrite(real(f), buffer, amount, offset);
}

int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return realMethods(f).xTruncate(real(f), size); }
int fileSync(sqlite3_file* f, int flags) { return realMethods(f).xSync(real(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return realMethods(f).xFileSize(real(f), size); }
int fileLock(sqlite3_file* f, int level) { return realMethods(f).xLock(real(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return realMethods(f).xUnlock(real(f), level); }

int fileCheckReservedLock(sqlite3_file* f, int* reserved) {
  return realMethods(f).xCheckReservedLock(real(f), reserved);
}

int fileControl(sqlite3_file* f, int op, void* argument) {
  return realMethods(f).xFileControl(real(f), op, argument);
}

int fileSectorSize(sqlite3_file* f) { return realMethods(f).xSectorSize(real(f)); }
int fileDeviceCharacteristics(sqlite3_file* f) { return realMethods(f).xDeviceCharacteristics(real(f)); }

int shmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** mapped) {
  FaultFile* file = faultFile(f);
  // With one region mapped, asking for region 0 again passes, while region 1 with extend set fails
  // on a full disk. Without extend SQLite asks only for what exists, so nothing can grow.
  if (extend != 0 && region >= file->mappedShmRegions && faultIs(StorageFault::DiskFull)) {
    return faked(SQLITE_IOERR_SHMSIZE, ENOSPC);
  }
  int result = realMethods(f).xShmMap(real(f), region, regionSize, extend, mapped);
  // Success with a null pointer means the region does not exist yet, so it is not counted. Regions
  // count from 0, so mapping region 2 makes the count 3, and mapping region 0 again leaves it at
  // 3.
  if (result == SQLITE_OK && *mapped != nullptr) {
    file->mappedShmRegions = std::max(file->mappedShmRegions, region + 1);
  }
  return result;
}

int shmLock(sqlite3_file* f, int offset, int count, int flags) {
  return realMethods(f).xShmLock(real(f), offset, count, flags);
}

void shmBarrier(sqlite3_file* f) { realMethods(f).xShmBarrier(real(f)); }

int shmUnmap(sqlite3_file* f, int deleteFlag) {
  // The count belongs to the mapping, so the next mapping starts from none.
  faultFile(f)->mappedShmRegions = 0;
  return realMethods(f).xShmUnmap(real(f), deleteFlag);
}

int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** pages) {
  return realMethods(f).xFetch(real(f), offset, amount, pages);
}

int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* pages) {
  return realMethods(f).xUnfetch(real(f), offset, pages);
}

// The same methods at each structure version, so a file offers SQLite no
// more than the system layer's file does.
const std::array<sqlite3_io_methods, 3> kMethodsByVersion = [] {
  std::array<sqlite3_io_methods, 3> tables{};
  for (int version = 1; version <= 3; ++version) {
    // All three tables hold the full set of methods. SQLite goes by the version number: the
    // shared-memory methods need version 2, fetch and unfetch version 3.
    tables[static_cast<std::size_t>(version - 1)] = sqlite3_io_methods{version,
                                                                       fileClose,
                                                                       fileRead,
                                                                       fileWrite,
                                                                       fileTruncate,
                                                                       fileSync,
                                                                       fileSize,
                                                                       fileLock,
                                                                       fileUnlock,
                                                                       fileCheckReservedLock,
                                                                       fileControl,
                                                                       fileSectorSize,
                                                                       fileDeviceCharacteristics,
                                                                       shmMap,
                                                                       shmLock,
                                                                       shmBarrier,
                                                                       shmUnmap,
                                                                       fetch,
                                                                       unfetch};
  }
  return tables;
}();

// The fault's answer to opening `name`: SQLITE_OK when the open may go on.
int refusedOpen(const char* name, int flags) {
  // SQLite passes a null name for temporary files; those are opened whatever the fault.
  if (name == nullptr || faultIs(StorageFault::None)) return SQLITE_OK;
  std::error_code ec;
  const bool exists = std::filesystem::exists(name, ec);
  // In a read-only folder existing files still open; only making a new one is refused. Without the
  // create flag the system layer reports the missing file itself.
  if (faultIs(StorageFault::ReadOnlyFolder) && !exists && (flags & SQLITE_OPEN_CREATE) != 0) {
    return faked(SQLITE_CANTOPEN, EACCES);
  }
  if (faultIs(StorageFault::UnreadableFiles) && exists) return faked(SQLITE_CANTOPEN, EACCES);
  return SQLITE_OK;
}

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  FaultFile* file = faultFile(f);
  // SQLite closes a file after a failed open if its methods are set, so they must be null before
  // the first return.
  file->base.pMethods = nullptr;
  // Points just past this struct, into the extra room that registerLayer asks for through
  // szOsFile.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->mappedShmRegions = 0;
  if (int refused = refusedOpen(name, flags); refused != SQLITE_OK) return refused;
  int result = g_system->xOpen(g_system, name, file->real, flags, outFlags);
  if (result != SQLITE_OK) {
    // The inner open may fail and still leave methods set, which calls for a close. SQLite sees
    // only the null methods of the outer file and will not do it.
    if (file->real->pMethods != nullptr) file->real->pMethods->xClose(file->real);
    return result;
  }
  // An inner version above 3 is offered as 3, the highest table here; version 3 uses index 2.
  const int version = std::clamp(file->real->pMethods->iVersion, 1, 3);
  file->base.pMethods = &kMethodsByVersion[static_cast<std::size_t>(version - 1)];
  return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncFolder) {
  // Removing a file changes its folder, so the read-only fault covers deletion as well.
  if (faultIs(StorageFault::ReadOnlyFolder)) return faked(SQLITE_IOERR_DELETE, EACCES);
  return g_system->xDelete(g_system, name, syncFolder);
}

int vfsLastError(sqlite3_vfs*, int size, char* text) {
  // The test for a live fault keeps an old faked errno from explaining a real failure after the
  // fault has ended.
  if (!faultIs(StorageFault::None) && g_fakedErrno != 0) return g_fakedErrno;
  return g_system->xGetLastError(g_system, size, text);
}

void registerLayer() {
  // A null name asks for the default layer.
  g_system = sqlite3_vfs_find(nullptr);
  // Everything else (paths, time, randomness) is the system layer's own;
  // its methods read only the fields copied here.
  static sqlite3_vfs layer = *g_system;
  // SQLite allocates this many bytes per open file: the outer struct plus what the system layer
  // needs.
  layer.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_system->szOsFile;
  // The copy carries the system layer's link in SQLite's list; registering sets the right one.
  layer.pNext = nullptr;
  layer.zName = kName;
  layer.xOpen = vfsOpen;
  layer.xDelete = vfsDelete;
  layer.xGetLastError = vfsLastError;
  // The 0 keeps the system layer as the default, so only files opened by this layer's name meet
  // the faults. SQLite keeps the pointer, which is why the layer is static.
  sqlite3_vfs_register(&layer, 0);
}

}  // namespace

const char* FaultVfs::name() {
  // A static local is initialised once, even when several threads come here first together.
  static const bool registered = [] {
    registerLayer();
    return true;
  }();
  static_cast<void>(registered);
  return kName;
}

}  // namespace dogsim
