#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/engine/assert.h"
#include "platform/engine/object.h"

namespace dogsim {

/// A weak handle to a scene object or component: reads empty once the
/// target is destroyed, so a holder never reaches into a dead object.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a pointer
  Ref(T* target)          // NOLINT(google-explicit-constructor)
      : target_(target), token_(target ? target->lifeToken() : nullptr) {}
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : Ref(static_cast<T*>(other.get())) {}

  /// The target, or null when there is none or it was destroyed.
  T* get() const { return token_ && token_->alive ? target_ : nullptr; }
  T* operator->() const {
    DOGSIM_ASSERT(get() != nullptr, "dereferencing an empty Ref");
    return get();
  }
  T& operator*() const {
    DOGSIM_ASSERT(get() != nullptr, "dereferencing an empty Ref");
    return *get();
  }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    target_ = nullptr;
    token_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace dogsim
