#include "app/save_probe.h"

#include "platform/storage/key_value_store.h"

namespace dogsim {

void SaveProbe::afterFrame(KeyValueStore& store) {
  // Counting on from the stored value keeps the counter rising over runs.
  if (count_ < 0) count_ = store.getInt(kKey, 0);
  ++count_;
  store.setInt(kKey, count_);
  if (store.persistsWrites()) {
    std::fprintf(out_, "saved %d\n", count_);
    std::fflush(out_);
  }
  if (count_ % kFlushFrames == 0) store.flush();
}

}  // namespace dogsim
