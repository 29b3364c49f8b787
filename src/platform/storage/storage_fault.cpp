#include "platform/storage/storage_fault.h"

namespace dogsim {
namespace {

StorageFault g_fault = StorageFault::None;

}  // namespace

InjectedStorageFault::InjectedStorageFault(StorageFault fault) { g_fault = fault; }

InjectedStorageFault::~InjectedStorageFault() { g_fault = StorageFault::None; }

StorageFault InjectedStorageFault::current() { return g_fault; }

}  // namespace dogsim
