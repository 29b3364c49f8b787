#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "services/houseads/app_info.h"

namespace dogsim {

class Image;
class Text;

/// The more-games slots: three apps picked at random from the scene's list,
/// one from each third of it, shown with icon and name. Tapping a slot's
/// icon (its button, when it has one) opens the app's store page.
class MoreGame : public Behaviour {
 public:
  // Set by the scene.
  std::vector<AppInfo> applist;
  std::vector<Ref<Image>> iconImage;
  std::vector<Ref<Text>> iconTitle;

  /// The chosen indices into `applist`, in display order.
  std::vector<int> currentApp;

  void Start() override;
  /// Opens "market://details?id=" with the store id of the app in slot `index`.
  void ClickMoreApp(int index);

  /// a in [0, t), b in [t, 2t), c in [2t, n) with t = n / 3; an empty range gives its lower bound.
  static std::vector<int> PickApps(int count);

 private:
  void ShowSlot(std::size_t slot);
  void WireSlots();
  const AppInfo* AppOf(std::size_t slot) const;
};

}  // namespace dogsim
