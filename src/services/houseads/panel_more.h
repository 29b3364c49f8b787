#pragma once

#include <string_view>

#include "platform/engine/behaviour.h"

namespace dogsim {

/// The more-games panel's controller. The buttons under the panel's
/// "AppButtons" are named after an app's store id and open that app's store
/// page; its "CloseButton" closes the panel.
class PanelMore : public Behaviour {
 public:
  void Start() override;

  /// Opens the store's web page of the app with the id `ButtonName`.
  void ClickMoreApp(std::string_view ButtonName);
  /// Asks the ad manager for the bottom banner and hides the panel.
  void CloseMoreApp();
};

}  // namespace dogsim
