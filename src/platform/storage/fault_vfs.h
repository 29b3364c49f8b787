#pragma once

namespace dogsim {

/// The SQLite file layer that the store opens its files through: the
/// system's own, passing every call on, except that it fakes the fault of
/// the live InjectedStorageFault.
class FaultVfs {
 public:
  /// The name to open files with; the layer is registered on first use.
  static const char* name();
};

}  // namespace dogsim
