#pragma once

#include <functional>
#include <string_view>

namespace dogsim {

/// How the daily incentives pay: coins through the outdoor HUD when a map
/// is running (so its coin boost applies), else straight to the coin store;
/// experience to the dog when its stats exist; design events when analytics
/// runs; and the doubled claim behind a rewarded video.
class RewardPayout {
 public:
  static void Coins(int amount, std::string_view itemType, std::string_view itemId);
  /// Adds experience when above 0 and the dog's stats exist.
  static void Experience(int amount);
  static void Design(std::string_view eventName, int value);
  /// Half the coins, a half going to the even neighbour (15 for 30, 40 for 80).
  static int ClaimExperience(int coins);
  /// With a rewarded video ready, shows it: `doubled` runs when the reward
  /// is earned, `single` when it closes. Without one, runs `single` at once.
  /// Each side is guarded by `stillClaimable`, so whichever report comes
  /// first, one claim pays once.
  static void ClaimDoubled(const std::function<bool()>& stillClaimable, const std::function<void()>& doubled,
                           const std::function<void()>& single);
};

}  // namespace dogsim
