#pragma once

namespace dogsim {

/// What the incentive panels do with the banner ads as they open and close.
class PanelBanners {
 public:
  /// Opening a panel hides the banners.
  static void HideOnOpen();
  /// Closing one on the home screen brings the bottom banner back.
  static void ShowAtHomeOnClose();
  /// The daily challenges' way: in a map the panel brings the bottom banner
  /// and takes it away again; on the home screen the other way round.
  static void SwapForMap(bool opening);
};

}  // namespace dogsim
